#pragma once
// The spreadsheet chores of a table grid, without any widget: blocks of cells taken and
// put back (undo), the clipboard's tab-separated text, pasting a block, fill down and
// clearing. Cells are given as (row, column) pairs from 1, as the user selected them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/tables/cell_matrix.h"
#include "core/tables/csv.h"

namespace zvz {

using Cell_List = std::vector<std::pair<int, int>>;

// A rectangle of cells that changed: its top-left cell and its texts before and after.
struct Cell_Change {
    int Top = 1;
    int Left = 1;
    Text_Rows Before;
    Text_Rows After;

    int Bottom() const { return Top + static_cast<int>(Before.size()) - 1; }
    int Right() const { return Before.empty() ? Left - 1 : Left + static_cast<int>(Before.front().size()) - 1; }
};

// The smallest rectangle holding every cell that differs between two grids of one shape;
// nothing when they are equal.
std::optional<Cell_Change> Diff_Cells(const Cell_Matrix& before, const Cell_Matrix& after);

// Writes a block of texts with its top-left cell at (top, left); cells outside the grid are
// left out.
void Write_Block(Cell_Matrix& table, int top, int left, const Text_Rows& block);

// The texts of the rectangle around the cells; cells inside it that are not listed are empty.
Text_Rows Selected_Block(const Cell_Matrix& table, const Cell_List& cells);

// Clipboard text as a block: tab-separated, quoted or not, LF or CR LF. The empty lines at
// the end that spreadsheets add are dropped. A quote that never closes is taken as text.
Text_Rows Parse_Clipboard_Text(std::string_view text);

// A check-box cell's text for what a spreadsheet holds: Y/N, 1/0, true/false, x/blank in any
// case. Nothing for any other text.
std::optional<std::string> Check_Box_Text(std::string_view text);

struct Block_Paste {
    int Left_Out = 0;        // cells beyond the grid's rows or columns, or not a check-box value
    bool Overwrites = false; // a text cell holding data gets another value
};

// Pastes the block with its top-left cell at (row, column), going right and down.
Block_Paste Paste_Block(Cell_Matrix& table, int row, int column, const Text_Rows& block);

// In every column of the cells, the top listed cell's text goes into the listed cells below
// it; with `count_up` a number goes up by the rows between them, in its own notation.
void Fill_Down(Cell_Matrix& table, const Cell_List& cells, bool count_up);

// A number's text moved on by `step`, keeping its notation: prefix ("0x", "$", ...), digit
// count and letter case. Nothing when the text is no number or the result overflows.
std::optional<std::string> Step_Number(std::string_view text, std::int64_t step);

// Every listed cell back to the empty text.
void Clear_Cells(Cell_Matrix& table, const Cell_List& cells);

} // namespace zvz
