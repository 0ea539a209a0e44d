/*
 * Converts one table to CSV text and back. Export writes a header of the schema's attribute names,
 * then the rows down to Table_Length. Import decodes the bytes, takes the separator from the
 * header, maps each header name to a grid column and fills a new Cell_Matrix. That matrix replaces
 * `table` only after every record has passed, so any fault leaves `table` as it was.
 */
#include "core/editors/table_csv.h"

#include <algorithm>

#include "core/editors/table_file.h"
#include "core/l10n/string_table.h"
#include "core/tables/csv.h"
#include "core/tables/sheet_ops.h"

namespace zvz {
namespace {

// The header names its separator: the one of "," and ";" it uses more.
char Csv_Separator(std::string_view text)
{
    // The header runs to the first CR or LF; a tie goes to ",". For example, "a;b,c" has one of
    // each and gives ",".
    const std::string_view header = text.substr(0, text.find_first_of("\r\n"));
    return std::count(header.begin(), header.end(), ';') > std::count(header.begin(), header.end(), ',') ? ';' : ',';
}

bool Blank_Record(const std::vector<std::string>& record)
{
    return std::all_of(record.begin(), record.end(), [](const std::string& f) { return Is_Blank(f); });
}

std::string Line_Text(std::size_t record)
{
    return std::to_string(record + 1);
}

} // namespace

std::string Table_To_Csv(const Table_Schema& schema, const Cell_Matrix& table)
{
    Text_Rows rows(1);
    for (const Column_Schema& c : schema.Columns)
        rows[0].push_back(c.Attribute);
    const int length = Table_Length(schema, table);
    for (int r = 1; r <= length; ++r) {
        rows.emplace_back();
        // Every grid column is written, so cells come back to the same columns on import.
        for (int c = 1; c <= table.Data_Columns(); ++c)
            rows.back().push_back(table.Cell(r, c));
    }
    return Format_Delimited(rows, ',');
}

Check_Result Table_From_Csv(const Table_Schema& schema, std::string_view bytes, Cell_Matrix& table)
{
    const std::string text = Decode_Language_Text(bytes);
    Delimited_Parse parsed = Parse_Delimited(text, Csv_Separator(text));
    if (parsed.Unclosed_Quote_Line != 0)
        return {Text_Id::CSV_Unclosed_Quote, std::to_string(parsed.Unclosed_Quote_Line)};
    Text_Rows& records = parsed.Rows;
    // Trailing blank records are dropped so that empty lines at the end do not count as rows.
    // Blank records in the middle stay as blank rows.
    while (!records.empty() && Blank_Record(records.back()))
        records.pop_back();
    if (records.empty() || Blank_Record(records[0]))
        return {Text_Id::CSV_No_Header, {}};

    // Grid column of every CSV column.
    std::vector<int> column_of;
    std::string unknown;
    // Unknown names are gathered and reported together, but a repeated name ends the import at
    // once. Grid columns count from 1.
    for (const std::string& raw : records[0]) {
        const std::string name(Trim_Blanks(raw));
        auto found = std::find_if(schema.Columns.begin(), schema.Columns.end(),
                                  [&](const Column_Schema& c) { return name == c.Attribute; });
        if (found == schema.Columns.end()) {
            unknown += (unknown.empty() ? "" : ", ") + name;
            continue;
        }
        const int column = static_cast<int>(found - schema.Columns.begin()) + 1;
        if (std::find(column_of.begin(), column_of.end(), column) != column_of.end())
            return {Text_Id::CSV_Column_Twice, name};
        column_of.push_back(column);
    }
    if (!unknown.empty())
        return {Text_Id::CSV_Unknown_Columns, unknown};
    // The header is not a row; blank records inside the data still count toward the limit.
    const std::size_t rows = records.size() - 1;
    if (rows > static_cast<std::size_t>(table.Data_Rows()))
        return {Text_Id::CSV_Too_Many_Rows, std::to_string(rows) + " > " + std::to_string(table.Data_Rows())};

    // A new matrix starts blank, so columns missing from the CSV stay blank.
    Cell_Matrix result(table.Data_Rows(), table.Data_Columns(), schema.Check_Box_Columns());
    for (std::size_t r = 1; r < records.size(); ++r) {
        const std::vector<std::string>& record = records[r];
        for (std::size_t f = 0; f < record.size(); ++f) {
            // Fields past the header's columns are allowed only when blank.
            if (f >= column_of.size()) {
                if (!Is_Blank(record[f]))
                    return {Text_Id::CSV_Too_Many_Cells, Line_Text(r)};
                continue;
            }
            const int column = column_of[f];
            std::string value = record[f];
            // A box never touched stays so; any other text must read as ticked or not.
            if (result.Is_Check_Box(column) && !value.empty()) {
                auto box = Check_Box_Text(value);
                if (!box)
                    return {Text_Id::CSV_Check_Box_Value,
                            Line_Text(r) + ", " + schema.Columns[column - 1].Attribute + " = \"" + value + "\""};
                value = *box;
            }
            result.Cell(static_cast<int>(r), column) = std::move(value);
        }
    }
    table = std::move(result);
    return {};
}

} // namespace zvz
