// The three table files (SDO server, SDO client, PDO): every input is read as each of them,
// since they share one reader driven by the schema; then the checks of OK, the table
// lengths and the document the editor would save.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <sstream>

#include <pugixml.hpp>

#include "core/editors/project_verdict.h"
#include "core/editors/table_file.h"
#include "fuzz_support.h"

namespace {

void Read_As(const zvz::Table_File_Schema& schema, const std::string& path,
             std::initializer_list<zvz::DeviceNet_Sizes> bounds)
{
    zvz::Table_Pair tables;
    zvz::Table_Load_Result result = zvz::Load_Table_File(schema, path, tables);
    (void)zvz::Describe_Load_Problems(schema, path, result);
    (void)zvz::Table_File_Fault(schema, path, result, tables);
    for (int t = 0; t < 2; ++t) {
        (void)zvz::Table_Length(schema.Tables[t], tables[t]);
        (void)zvz::First_Row_Left_Out(schema.Tables[t], tables[t]);
    }
    for (const zvz::DeviceNet_Sizes& sizes : bounds) {
        zvz::Row_Check_Result check = zvz::Check_Tables(schema, tables, sizes);
        (void)check.Message();
    }

    pugi::xml_document doc;
    zvz::Build_Table_Xml(schema, tables, doc);
    std::ostringstream out;
    doc.save(out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string path = zvz::fuzz::Put_File("Table.xml", {reinterpret_cast<const char*>(data), size});
    // The bounds come from ParGen.xml, whose numbers are as free as the table's own: the
    // defaults, none at all, and any pair (taken from the input's first bytes).
    zvz::DeviceNet_Sizes odd;
    if (size >= 4) {
        odd.NB_IN = static_cast<std::int16_t>(data[0] | data[1] << 8);
        odd.NB_OUT = static_cast<std::int16_t>(data[2] | data[3] << 8);
    }
    const auto bounds = {zvz::DeviceNet_Sizes{}, zvz::DeviceNet_Sizes{0, 0}, odd};
    Read_As(zvz::SDO_Server_Schema(), path, bounds);
    Read_As(zvz::SDO_Client_Schema(), path, bounds);
    Read_As(zvz::PDO_Schema(), path, bounds);
    return 0;
}
