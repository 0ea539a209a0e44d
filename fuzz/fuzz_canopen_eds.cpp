// The CANopen EDS writer on a fuzzed project folder: the input is split at the separator
// line into PDO_CANopen.xml and SDO_Server_CANopen.xml; a file the input does not reach is missing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/eds/canopen_eds.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::array<const char*, 2> names = {"PDO_CANopen.xml", "SDO_Server_CANopen.xml"};
    auto parts = zvz::fuzz::Split_Files(data, size, names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i < parts.size())
            zvz::fuzz::Put_File(names[i], parts[i]);
        else
            zvz::fuzz::Remove_File(names[i]);
    }
    zvz::Eds_Time t{2024, 2, 29, 23, 59, 58};
    std::string text;
    (void)zvz::Build_CANopen_EDS(zvz::CANopen_Eds_Sources_Of(zvz::fuzz::Scratch_Dir().string()), t, text);
    return 0;
}
