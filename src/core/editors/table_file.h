#pragma once
// Loading, saving and validating a table file (SDO server, SDO client, PDO) over a pair of
// cell matrices, one per tab, as its schema describes.
#include <array>
#include <string>

#include <pugixml.hpp>

#include "core/common/file_io.h"
#include "core/common/project_xml.h"
#include "core/editors/check_result.h"
#include "core/editors/par_gen.h"
#include "core/editors/table_schema.h"
#include "core/tables/cell_matrix.h"

namespace zvz {

using Table_Pair = std::array<Cell_Matrix, 2>;

// Two empty grids shaped as the schema's tables.
Table_Pair Make_Tables(const Table_File_Schema& schema);

struct Table_Load_Result {
    Io_Result Io; // a malformed file: names the file
    bool File_Found = false;
    bool Root_Found = false;                    // the document's first node is an element
    std::array<bool, 2> Container_Found{};      // false when the file has no such container
    std::array<int, 2> Rows_Shown{};            // rows of the file that fit the grid
    std::array<int, 2> Rows_Beyond_Grid{};      // rows of the file that did not fit the grid
    std::array<int, 2> First_Non_Element_Row{}; // a node that is not a "row" element, or 0; a
                                                // node that is no element gives blank cells
};

// Plain English lines naming the file for what loading had to work around: a malformed
// file, a missing container, a row that is not an element. Empty when the file was sound.
// Rows beyond the grid are left to the window's own warning.
std::string Describe_Load_Problems(const Table_File_Schema& schema, const std::string& path,
                                   const Table_Load_Result& result);

// Fills the grids (emptied first) from a file root; rows beyond a grid are only counted,
// a missing attribute gives a blank cell, nothing is validated.
// `runs`: what the strict parse of the document learnt of its rows' names, or nullptr.
Table_Load_Result Tables_From_Xml(const Table_File_Schema& schema, pugi::xml_node root, Table_Pair& tables,
                                  const Name_Runs* runs = nullptr);

// The same from the file. A missing file gives empty tables; a malformed one gives empty
// tables and an error naming the file.
Table_Load_Result Load_Table_File(const Table_File_Schema& schema, const std::string& path, Table_Pair& tables);
Table_Load_Result Load_Table_File(const Table_File_Schema& schema, const Project_Xml_File& file, Table_Pair& tables);

// The rows a table consists of: those above the first row whose key cell is blank.
int Table_Length(const Table_Schema& schema, const Cell_Matrix& table);

// The first row below the table (after its blank key row) that holds data, or 0. Saving
// would drop it, so the window asks first.
int First_Row_Left_Out(const Table_Schema& schema, const Cell_Matrix& table);

// Rebuilds the document whole: the root, the version comment and both containers, always
// both and in order, with one "row" element per table row holding the cells as typed.
void Build_Table_Xml(const Table_File_Schema& schema, const Table_Pair& tables, pugi::xml_document& doc);

Io_Result Save_Table_File(const Table_File_Schema& schema, const std::string& path, const Table_Pair& tables);

// The bound of a table's address columns (they run from 0 to bound - 1).
std::int32_t Table_Bound(const Table_Schema& schema, const DeviceNet_Sizes& sizes);

// The checks of one row, in order; the first failure.
Check_Result Check_Table_Row(const Table_Schema& schema, const Cell_Matrix& table, int row, std::int32_t bound);

// The checks of OK: the first tab's table, then the second's; the first failing row.
Row_Check_Result Check_Tables(const Table_File_Schema& schema, const Table_Pair& tables, const DeviceNet_Sizes& sizes);

} // namespace zvz
