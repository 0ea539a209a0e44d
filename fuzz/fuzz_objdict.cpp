// The EDS / DCF reader on fuzzed text, then everything the object browser and the command
// line derive from what it read: the listing, every SDO pick and the device's PDOs.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/objdict/eds_reader.h"
#include "core/objdict/object_list.h"
#include "core/objdict/object_pick.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zvz::Object_Dictionary dict;
    // Half the runs with a node ID, so that $NODEID formulas are resolved too.
    const std::optional<int> node_id = size % 2 ? std::optional<int>(1 + static_cast<int>(size % 127)) : std::nullopt;
    if (!zvz::Read_Object_Dictionary(text, "fuzz.eds", dict, node_id).Ok)
        return 0;
    (void)zvz::Object_List_Json(dict).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    (void)zvz::Object_List_Text(dict);
    for (const zvz::Od_Object& o : dict.Objects)
        for (const zvz::Od_Entry& e : o.Entries) {
            (void)zvz::Pick_SDO_Object(dict, e, false);
            (void)zvz::Pick_SDO_Object(dict, e, true);
        }
    (void)zvz::Device_PDOs(dict, true);
    (void)zvz::Device_PDOs(dict, false);
    return 0;
}
