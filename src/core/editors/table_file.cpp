/*
 * Holds the load, save, length and check rules of table files. Tables_From_Xml fills new tables
 * from each container's rows, as far as the grid reaches, and records in Table_Load_Result what
 * did not fit; Describe_Load_Problems and Table_File_Fault turn that record into text. A table
 * ends at its first blank key cell, and Table_Length sets how many rows are saved, exported and
 * checked. Check_Tables runs each row's schema checks against the bound from the DeviceNet sizes
 * and stops at the first failure.
 */
#include "core/editors/table_file.h"

#include <algorithm>
#include <cstring>

#include "core/common/int_text.h"
#include "core/common/project_xml.h"
#include "core/editors/row_attributes.h"
#include "core/tables/row_ops.h"

namespace zvz {
namespace {

// Whether the check fails on `v`, the number in its column (-1 for a text that is none).
bool Failed(const Check_Schema& c, std::int64_t v, std::int64_t bound, std::int64_t count)
{
    // Range and Not_Between bounds are inclusive, and Byte_Count accepts only 1, 2 or 4. Address
    // applies only when the count reaches Nth, and then requires 0 to bound-1. For example, with
    // bound 8 the value 8 fails and 7 passes, and with count 1 and Nth 2 nothing fails.
    switch (c.Kind) {
    case Check_Kind::Range:
        return v < c.Min || v > c.Max;
    case Check_Kind::Not_Between:
        return std::any_of(c.Excluded.begin(), c.Excluded.end(),
                           [v](const auto& range) { return v >= range[0] && v <= range[1]; });
    case Check_Kind::Byte_Count:
        return v != 1 && v != 2 && v != 4;
    case Check_Kind::Address:
        return count >= c.Nth && (v < 0 || v > bound - 1);
    }
    // A kind not listed never fails.
    return false;
}

} // namespace

Table_Pair Make_Tables(const Table_File_Schema& schema)
{
    Table_Pair tables;
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const Table_Schema& s = schema.Tables[t];
        tables[t] = Cell_Matrix(s.Data_Rows, s.Column_Count(), s.Check_Box_Columns());
    }
    return tables;
}

Table_Load_Result Tables_From_Xml(const Table_File_Schema& schema, pugi::xml_node root, Table_Pair& tables,
                                  const Name_Runs* runs)
{
    Table_Load_Result result;
    tables = Make_Tables(schema);
    // Set here because a root was handed in; Load_Table_File replaces it with whether the file
    // exists.
    result.File_Found = true;
    result.Root_Found = bool(root);
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const Table_Schema& s = schema.Tables[t];
        Cell_Matrix& table = tables[t];
        const pugi::xml_node container = Find_Element(root, s.Container);
        result.Container_Found[t] = bool(container);
        const std::vector<pugi::xml_node> rows = Container_Rows(container);
        // Rows beyond the grid are counted, not read.
        const int shown = std::min(static_cast<int>(rows.size()), table.Data_Rows());
        result.Rows_Shown[t] = shown;
        result.Rows_Beyond_Grid[t] = static_cast<int>(rows.size()) - shown;
        Row_Attributes values;
        for (int r = 1; r <= shown; ++r) {
            const pugi::xml_node row = rows[static_cast<std::size_t>(r - 1)];
            const bool is_row = row.type() == pugi::node_element && std::strcmp(row.name(), "row") == 0;
            // Only the first such node is recorded; the node is still read like the rows around
            // it.
            if (!is_row && result.First_Non_Element_Row[t] == 0)
                result.First_Non_Element_Row[t] = r;
            values.Read(s, row, runs);
            // A column the row lacks gives nullptr, and its cell stays blank.
            for (int c = 1; c <= table.Data_Columns(); ++c)
                if (const char* text = values.Value(s.Columns[static_cast<std::size_t>(c - 1)].Id))
                    table.Cell(r, c).assign(text);
        }
    }
    return result;
}

Table_Load_Result Load_Table_File(const Table_File_Schema& schema, const std::string& path, Table_Pair& tables)
{
    Project_Xml_File file;
    Load_Project_Xml_File(path, file);
    return Load_Table_File(schema, file, tables);
}

Table_Load_Result Load_Table_File(const Table_File_Schema& schema, const Project_Xml_File& file, Table_Pair& tables)
{
    // The strict parse's name runs let rows that repeat the previous row's attribute names be read
    // by position.
    Table_Load_Result result = Tables_From_Xml(schema, file.Xml.Root(), tables, &file.Xml.Names);
    result.Io = file.Io;
    result.File_Found = file.Xml.Exists;
    return result;
}

std::string Describe_Load_Problems(const Table_File_Schema& schema, const std::string& path,
                                   const Table_Load_Result& result)
{
    if (!result.Io.Ok)
        return result.Io.Error;
    if (!result.File_Found)
        return {};
    if (!result.Root_Found)
        return "The file " + path + " does not begin with its root element \"" + schema.Root +
               "\"; its tables start empty.";
    std::string text;
    for (std::size_t t = 0; t < result.Container_Found.size(); ++t) {
        const std::string container = schema.Tables[t].Container;
        if (!result.Container_Found[t])
            text += "The file " + path + " has no \"" + container + "\" element; that table starts empty.\n";
        else if (result.First_Non_Element_Row[t] != 0)
            text += "The file " + path + ": row " + std::to_string(result.First_Non_Element_Row[t]) + " of \"" +
                    container + "\" is not a \"row\" element; its cells start blank.\n";
    }
    // Removes the newline after the last message.
    if (!text.empty())
        text.pop_back();
    return text;
}

int Table_Length(const Table_Schema& schema, const Cell_Matrix& table)
{
    int rows = 0;
    // Key_Column counts from 1. For example, keys "a", "b", "", "c" give 2.
    while (rows < table.Data_Rows() && !Is_Blank(table.Cell(rows + 1, schema.Key_Column)))
        ++rows;
    return rows;
}

int First_Row_Left_Out(const Table_Schema& schema, const Cell_Matrix& table)
{
    // The search starts at length+2, past the blank-key row that ends the table, and returns the
    // first used row after it, or 0 when there is none.
    for (int r = Table_Length(schema, table) + 2; r <= table.Data_Rows(); ++r)
        if (Row_Is_Used(table, r))
            return r;
    return 0;
}

void Build_Table_Xml(const Table_File_Schema& schema, const Table_Pair& tables, pugi::xml_document& doc)
{
    pugi::xml_node root = Start_Project_Xml(doc, schema.Root);
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const Table_Schema& s = schema.Tables[t];
        const Cell_Matrix& table = tables[t];
        pugi::xml_node container = root.append_child(s.Container);
        const int rows = Table_Length(s, table);
        // Neither the schema nor the grid is indexed past its own column count.
        const int columns = std::min(s.Column_Count(), table.Data_Columns());
        for (int r = 1; r <= rows; ++r) {
            pugi::xml_node row = container.append_child("row");
            for (int c = 1; c <= columns; ++c)
                row.append_attribute(s.Columns[c - 1].Attribute).set_value(table.Cell(r, c).c_str());
        }
    }
}

Io_Result Save_Table_File(const Table_File_Schema& schema, const std::string& path, const Table_Pair& tables)
{
    pugi::xml_document doc;
    Build_Table_Xml(schema, tables, doc);
    return Save_Project_Xml(doc, path);
}

std::int32_t Table_Bound(const Table_Schema& schema, const DeviceNet_Sizes& sizes)
{
    return schema.Bound == Bound_Source::DN_NB_IN ? sizes.NB_IN : sizes.NB_OUT;
}

Check_Result Check_Table_Row(const Table_Schema& schema, const Cell_Matrix& table, int row, std::int32_t bound)
{
    // In 64 bits, so that a size of -2147483648 in a hand-edited ParGen.xml cannot overflow.
    const std::int64_t limit = bound;
    // A count that is not a number reads as -1, which every Address check receives whichever
    // column it tests.
    const std::int64_t count = Int_Text_Or(table.Cell(row, schema.Count_Column), -1);
    // Checks of one column follow each other: its text is read once for all of them.
    int read_column = schema.Count_Column;
    std::int64_t value = count;
    for (const Check_Schema& c : schema.Checks) {
        if (c.Column != read_column) {
            read_column = c.Column;
            value = Int_Text_Or(table.Cell(row, c.Column), -1);
        }
        if (!Failed(c, value, limit, count))
            continue;
        const char* attribute = schema.Columns[static_cast<std::size_t>(c.Column - 1)].Attribute;
        // An Address failure quotes the highest allowed value: a bound of 8 gives "7".
        if (c.Kind == Check_Kind::Address)
            return {c.String_Index, std::to_string(limit - 1), c.Column, attribute};
        return {c.String_Index, {}, c.Column, attribute};
    }
    return {};
}

Row_Check_Result Check_Tables(const Table_File_Schema& schema, const Table_Pair& tables, const DeviceNet_Sizes& sizes)
{
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const Table_Schema& s = schema.Tables[t];
        const int rows = Table_Length(s, tables[t]);
        for (int r = 1; r <= rows; ++r) {
            Check_Result c = Check_Table_Row(s, tables[t], r, Table_Bound(s, sizes));
            if (!c.Ok())
                return {std::move(c), static_cast<int>(t), r, schema.Texts.Row_Error};
        }
    }
    return {};
}

} // namespace zvz
