/*
 * Edits a Cell_Matrix in place, keeping its shape, and shares one process-wide row buffer between
 * Copy_Row and Paste_Row. Paste_Row returns an outcome instead of asking the user; the window
 * shows its Paste_String_Index text and, after a Yes, calls again with overwrite true.
 */
#include "core/tables/row_ops.h"

namespace zvz {

std::vector<std::string> Row_Clipboard;

void Delete_Row(int row, Cell_Matrix& table)
{
    if (!table.Has_Row(row))
        return;
    const int last = table.Data_Rows();
    // Runs downward, so each cell is overwritten only after its value has moved up: with 5 rows
    // and row 2, rows 3 to 5 go to 2 to 4 and row 5 is cleared.
    for (int k = row; k < last; ++k)
        for (int c = 1; c <= table.Data_Columns(); ++c)
            table.Cell(k, c) = std::move(table.Cell(k + 1, c));
    for (int c = 1; c <= table.Data_Columns(); ++c)
        table.Cell(last, c).clear();
}

void Insert_Row(int row, Cell_Matrix& table)
{
    if (!table.Has_Row(row))
        return;
    // Runs bottom-up so no value is overwritten before it has moved.
    for (int k = table.Data_Rows() - 1; k >= row; --k)
        for (int c = 1; c <= table.Data_Columns(); ++c)
            table.Cell(k + 1, c) = std::move(table.Cell(k, c));
    for (int c = 1; c <= table.Data_Columns(); ++c)
        table.Cell(row, c).clear();
}

void Copy_Row(const Cell_Matrix& table, int row)
{
    if (!table.Has_Row(row))
        return;
    Row_Clipboard.clear();
    for (int c = 1; c <= table.Data_Columns(); ++c)
        Row_Clipboard.push_back(table.Cell(row, c));
}

bool Row_Is_Used(const Cell_Matrix& table, int row)
{
    if (!table.Has_Row(row))
        return false;
    for (int c = 1; c <= table.Data_Columns(); ++c)
        if (!table.Is_Check_Box(c) && !Is_Blank(table.Cell(row, c)))
            return true;
    return false;
}

Text_Id Paste_String_Index(Paste_Outcome outcome)
{
    switch (outcome) {
    case Paste_Outcome::Not_Copied:
        return Text_Id::Paste_Not_Copied;
    case Paste_Outcome::Wrong_Size:
        return Text_Id::Paste_Wrong_Size;
    case Paste_Outcome::Ask_Overwrite:
        return Text_Id::Paste_Ask_Overwrite;
    case Paste_Outcome::Pasted:
        break;
    }
    return Text_Id::None;
}

Paste_Outcome Paste_Row(Cell_Matrix& table, int row, bool copied, bool overwrite)
{
    if (!copied)
        return Paste_Outcome::Not_Copied;
    // Size is checked before the row, so a clipboard from a table with another column count gives
    // Wrong_Size even for a row outside the grid.
    if (Row_Clipboard.size() != static_cast<std::size_t>(table.Data_Columns()))
        return Paste_Outcome::Wrong_Size;
    if (!table.Has_Row(row))
        return Paste_Outcome::Not_Copied;
    if (!overwrite && Row_Is_Used(table, row))
        return Paste_Outcome::Ask_Overwrite;
    for (int c = 1; c <= table.Data_Columns(); ++c)
        table.Cell(row, c) = Row_Clipboard[static_cast<std::size_t>(c - 1)];
    return Paste_Outcome::Pasted;
}

} // namespace zvz
