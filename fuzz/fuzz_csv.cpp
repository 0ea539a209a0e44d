// CSV and clipboard text: any bytes with each separator; what is read writes back and reads
// again the same, and each table's import either fills the table or leaves it untouched.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/editors/table_csv.h"
#include "core/editors/table_file.h"
#include "core/tables/csv.h"
#include "core/tables/sheet_ops.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (char separator : {',', ';', '\t'}) {
        const zvz::Delimited_Parse parsed = zvz::Parse_Delimited(text, separator);
        for (const auto& record : parsed.Rows)
            if (record.empty())
                std::abort();
        const zvz::Delimited_Parse again =
            zvz::Parse_Delimited(zvz::Format_Delimited(parsed.Rows, separator), separator);
        if (again.Rows != parsed.Rows || again.Unclosed_Quote_Line != 0)
            std::abort();
    }
    (void)zvz::Parse_Clipboard_Text(text);

    for (const zvz::Table_File_Schema* schema : {&zvz::SDO_Client_Schema(), &zvz::PDO_Schema()}) {
        const zvz::Table_Schema& table_schema = schema->Tables[1];
        zvz::Cell_Matrix table = zvz::Make_Tables(*schema)[1];
        table.Cell(1, 1) = "untouched";
        const zvz::Check_Result r = zvz::Table_From_Csv(table_schema, text, table);
        if (!r.Ok() && table.Cell(1, 1) != "untouched")
            std::abort();
        if (r.Ok()) {
            // What was read exports and reads back cell for cell, as far as the table goes.
            zvz::Cell_Matrix back = zvz::Make_Tables(*schema)[1];
            if (!zvz::Table_From_Csv(table_schema, zvz::Table_To_Csv(table_schema, table), back).Ok())
                std::abort();
            const int rows = zvz::Table_Length(table_schema, table);
            for (int row = 1; row <= rows; ++row)
                for (int c = 1; c <= table.Data_Columns(); ++c)
                    if (back.Cell(row, c) != table.Cell(row, c))
                        std::abort();
        }
    }
    return 0;
}
