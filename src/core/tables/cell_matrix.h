#pragma once
// The data cells of one table grid, without any widget: rows 1..Data_Rows and columns
// 1..Data_Columns, every cell a text. The title row and the row-number column belong to the
// window, so they are not stored. Check-box columns hold "Y", "N" or "" (never touched).
#include <string>
#include <string_view>
#include <vector>

namespace zvz {

// The text without the blanks (spaces, tabs, line breaks) at either end.
std::string_view Trim_Blanks(std::string_view text);

// True when the text holds nothing but blanks, so a cell typed as "   " counts as empty.
inline bool Is_Blank(std::string_view text)
{
    return Trim_Blanks(text).empty();
}

class Cell_Matrix {
public:
    Cell_Matrix() = default;
    // check_box[c - 1] tells whether column c is a check-box column; missing entries are text.
    Cell_Matrix(int data_rows, int data_columns, std::vector<bool> check_box = {});

    int Data_Rows() const { return Rows_; }
    int Data_Columns() const { return Columns_; }
    bool Is_Check_Box(int column) const;

    // 1-based row and column; the caller keeps them inside the grid.
    const std::string& Cell(int row, int column) const { return Cells_[Offset(row, column)]; }
    std::string& Cell(int row, int column) { return Cells_[Offset(row, column)]; }

    bool Has_Row(int row) const { return row >= 1 && row <= Rows_; }

    // Every cell back to the empty text.
    void Clear();

    bool operator==(const Cell_Matrix&) const = default;

private:
    std::size_t Offset(int row, int column) const
    {
        return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(Columns_) +
               static_cast<std::size_t>(column - 1);
    }

    int Rows_ = 0;
    int Columns_ = 0;
    std::vector<bool> Check_Box_;
    std::vector<std::string> Cells_;
};

} // namespace zvz
