#pragma once
// A table of a table file as a CSV file: a header line of the attribute names, then one line
// per table row. Export and import give back the same cells, so a table exported, edited in
// a spreadsheet and imported again keeps whatever was not changed.
#include <string>
#include <string_view>

#include "core/editors/check_result.h"
#include "core/editors/table_schema.h"
#include "core/tables/cell_matrix.h"

namespace zvz {

// The rows of the table (down to the first blank key cell), separated by ",", UTF-8 without
// a byte-order mark, every line ended with CR LF.
std::string Table_To_Csv(const Table_Schema& schema, const Cell_Matrix& table);

// Reads a CSV file's bytes into `table` (all of it replaced) when the file fits the table:
// separator "," or ";" as the header line uses it; UTF-8 with or without a byte-order mark,
// or Windows-1252; columns matched by name in any order, missing ones left blank. On a
// fault `table` stays as it was and the result names the fault (line, column, value).
Check_Result Table_From_Csv(const Table_Schema& schema, std::string_view bytes, Cell_Matrix& table);

} // namespace zvz
