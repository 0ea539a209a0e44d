#pragma once
// The row chores every table editor shares: delete, insert, copy and paste a row of a
// grid. The grid keeps its row count: deleting and inserting move values, not rows.
#include <string>
#include <vector>

#include "core/l10n/text_ids.h"
#include "core/tables/cell_matrix.h"

namespace zvz {

// The copied row, one text per data column in column order; shared by every table of every
// window. Only Copy_Row changes it.
extern std::vector<std::string> Row_Clipboard;

// Rows below `row` move up by one; the last row becomes empty.
void Delete_Row(int row, Cell_Matrix& table);

// Rows from `row` down move down by one (the last row's values are lost); `row` becomes empty.
void Insert_Row(int row, Cell_Matrix& table);

// Replaces Row_Clipboard with the texts of every data column of `row`.
void Copy_Row(const Cell_Matrix& table, int row);

// A row is in use when a text column holds something other than blanks; check-box columns
// do not count, since an unticked box is no data the user would lose.
bool Row_Is_Used(const Cell_Matrix& table, int row);

enum class Paste_Outcome {
    Not_Copied,    // Paste_Not_Copied: the window's copy flag is false
    Wrong_Size,    // Paste_Wrong_Size: the clipboard does not fit this table's columns
    Ask_Overwrite, // Paste_Ask_Overwrite: the row is used; paste again with overwrite once the user says Yes
    Pasted,
};

// The text the window shows for an outcome; None for Pasted.
Text_Id Paste_String_Index(Paste_Outcome outcome);

// Pastes Row_Clipboard into `row`, check-box columns included. Over a used row it pastes only
// when `overwrite` is true, so the window asks first and calls again after a Yes.
Paste_Outcome Paste_Row(Cell_Matrix& table, int row, bool copied, bool overwrite = false);

} // namespace zvz
