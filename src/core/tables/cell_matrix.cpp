/*
 * Trims cell texts and keeps a grid's cells in one row-major vector of Rows_ times Columns_ texts,
 * beside one check-box flag per column.
 */
#include "core/tables/cell_matrix.h"

#include <algorithm>

namespace zvz {

std::string_view Trim_Blanks(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n\v\f";
    // Most texts have no blank at either end: two tests instead of two searches.
    if (!text.empty() && blanks.find(text.front()) == std::string_view::npos &&
        blanks.find(text.back()) == std::string_view::npos)
        return text;
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    // A non-blank character exists here, so find_last_not_of cannot fail: for "  ab " first is 2
    // and last is 3, giving "ab".
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

Cell_Matrix::Cell_Matrix(int data_rows, int data_columns, std::vector<bool> check_box)
    : Rows_(std::max(data_rows, 0)), Columns_(std::max(data_columns, 0)), Check_Box_(std::move(check_box)),
      Cells_(static_cast<std::size_t>(Rows_) * static_cast<std::size_t>(Columns_))
{
    // Pads with text columns or cuts extra entries, so Is_Check_Box may index any column from 1 to
    // Columns_; negative sizes were already raised to 0.
    Check_Box_.resize(static_cast<std::size_t>(Columns_), false);
}

bool Cell_Matrix::Is_Check_Box(int column) const
{
    return column >= 1 && column <= Columns_ && Check_Box_[static_cast<std::size_t>(column - 1)];
}

void Cell_Matrix::Clear()
{
    for (std::string& c : Cells_)
        c.clear();
}

} // namespace zvz
