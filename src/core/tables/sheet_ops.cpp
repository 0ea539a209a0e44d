/*
 * Edits a Cell_Matrix the way a spreadsheet would, writing straight into the grid's texts.
 * Diff_Cells keeps only the changed rectangle of an edit, whose Before or After Write_Block can
 * put back for undo or redo. Clipboard text becomes a block through Parse_Clipboard_Text for
 * Paste_Block, which maps spreadsheet truth values to check-box texts with Check_Box_Text.
 * Fill_Down counts numbers up through Step_Number.
 */
#include "core/tables/sheet_ops.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "core/common/int_text.h"

namespace zvz {
namespace {

// The cast to unsigned char keeps std::tolower away from negative char values, which it does not
// accept.
std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

Text_Rows Read_Block(const Cell_Matrix& table, int top, int left, int bottom, int right)
{
    Text_Rows block;
    for (int r = top; r <= bottom; ++r) {
        block.emplace_back();
        for (int c = left; c <= right; ++c)
            block.back().push_back(table.Cell(r, c));
    }
    return block;
}

} // namespace

std::optional<Cell_Change> Diff_Cells(const Cell_Matrix& before, const Cell_Matrix& after)
{
    // Starting top and left past the grid and bottom and right at 0 lets the first differing cell
    // set all four; bottom still 0 afterwards means nothing differs, since rows start at 1.
    int top = before.Data_Rows() + 1, left = before.Data_Columns() + 1, bottom = 0, right = 0;
    for (int r = 1; r <= before.Data_Rows(); ++r)
        for (int c = 1; c <= before.Data_Columns(); ++c)
            if (before.Cell(r, c) != after.Cell(r, c)) {
                top = std::min(top, r);
                left = std::min(left, c);
                bottom = std::max(bottom, r);
                right = std::max(right, c);
            }
    if (bottom == 0)
        return std::nullopt;
    return Cell_Change{top, left, Read_Block(before, top, left, bottom, right),
                       Read_Block(after, top, left, bottom, right)};
}

void Write_Block(Cell_Matrix& table, int top, int left, const Text_Rows& block)
{
    for (std::size_t r = 0; r < block.size(); ++r)
        for (std::size_t c = 0; c < block[r].size(); ++c) {
            const int row = top + static_cast<int>(r), column = left + static_cast<int>(c);
            if (table.Has_Row(row) && column >= 1 && column <= table.Data_Columns())
                table.Cell(row, column) = block[r][c];
        }
}

Text_Rows Selected_Block(const Cell_Matrix& table, const Cell_List& cells)
{
    if (cells.empty())
        return {};
    // For cells (2,3) and (4,1) the block is 3 rows by 3 columns: both listed texts are copied and
    // the seven other positions stay empty.
    int top = cells[0].first, left = cells[0].second, bottom = top, right = left;
    for (auto [r, c] : cells) {
        top = std::min(top, r);
        left = std::min(left, c);
        bottom = std::max(bottom, r);
        right = std::max(right, c);
    }
    Text_Rows block(static_cast<std::size_t>(bottom - top + 1),
                    std::vector<std::string>(static_cast<std::size_t>(right - left + 1)));
    for (auto [r, c] : cells)
        block[static_cast<std::size_t>(r - top)][static_cast<std::size_t>(c - left)] = table.Cell(r, c);
    return block;
}

Text_Rows Parse_Clipboard_Text(std::string_view text)
{
    Delimited_Parse parsed = Parse_Delimited(text, '\t');
    if (parsed.Unclosed_Quote_Line != 0) {
        // Not spreadsheet quoting after all: every line as it stands.
        parsed.Rows.clear();
        std::size_t start = 0;
        while (start < text.size()) {
            // Lines end at CR LF, LF or CR and fields at every tab, quotes kept as text; a final
            // line break adds no row.
            std::size_t end = text.find_first_of("\r\n", start);
            const std::string_view line = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
            parsed.Rows.emplace_back();
            std::size_t from = 0;
            for (std::size_t tab; (tab = line.find('\t', from)) != std::string_view::npos; from = tab + 1)
                parsed.Rows.back().emplace_back(line.substr(from, tab - from));
            parsed.Rows.back().emplace_back(line.substr(from));
            if (end == std::string_view::npos)
                break;
            start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        }
    }
    // Trailing rows of one empty field are dropped, so "a\tb\n\n" gives a single row.
    while (!parsed.Rows.empty() && parsed.Rows.back().size() == 1 && parsed.Rows.back()[0].empty())
        parsed.Rows.pop_back();
    return std::move(parsed.Rows);
}

std::optional<std::string> Check_Box_Text(std::string_view text)
{
    const std::string word = Lower(Trim_Blanks(text));
    if (word == "y" || word == "1" || word == "true" || word == "x" || word == "yes")
        return "Y";
    // A blank cell counts as unticked, so pasting blanks clears boxes instead of leaving them out.
    if (word == "n" || word == "0" || word == "false" || word.empty() || word == "no")
        return "N";
    return std::nullopt;
}

Block_Paste Paste_Block(Cell_Matrix& table, int row, int column, const Text_Rows& block)
{
    Block_Paste result;
    for (std::size_t r = 0; r < block.size(); ++r)
        for (std::size_t c = 0; c < block[r].size(); ++c) {
            const int target_row = row + static_cast<int>(r), target_column = column + static_cast<int>(c);
            // Each position off the grid adds one to Left_Out, and the rest still pastes.
            if (!table.Has_Row(target_row) || target_column > table.Data_Columns()) {
                ++result.Left_Out;
                continue;
            }
            std::string& cell = table.Cell(target_row, target_column);
            if (table.Is_Check_Box(target_column)) {
                auto box = Check_Box_Text(block[r][c]);
                if (box)
                    cell = *box;
                else
                    ++result.Left_Out;
                continue;
            }
            // Pasting onto blanks or the same text again does not set Overwrites; check-box cells
            // never do.
            if (!Is_Blank(cell) && cell != block[r][c])
                result.Overwrites = true;
            cell = block[r][c];
        }
    return result;
}

std::optional<std::string> Step_Number(std::string_view text, std::int64_t step)
{
    const auto value = Int_Text_64(text);
    if (!value)
        return std::nullopt;
    std::int64_t next = 0;
    // INT64_MIN is refused as well, since its magnitude cannot be negated in int64 further down.
    if (__builtin_add_overflow(*value, step, &next) || next == INT64_MIN)
        return std::nullopt;
    // Split the text into leading blanks, sign, prefix and digits.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const std::string blanks(text.substr(0, i));
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = i;
    bool hex = false;
    // A prefix counts only when at least one character follows it.
    for (std::string_view p : {"0x", "0X", "$", "x", "X"})
        if (text.substr(i, p.size()) == p && text.size() > i + p.size()) {
            hex = true;
            digits = i + p.size();
            break;
        }
    const std::string prefix(text.substr(i, digits - i));
    const std::string_view old_digits = text.substr(digits);
    const bool lower = std::any_of(old_digits.begin(), old_digits.end(),
                                   [](char c) { return std::islower(static_cast<unsigned char>(c)); });
    // Digits are built from the low end. If "0x0F" reads as 15, a step of 1 gives 16, written "10"
    // in upper-case hex, so the result is "0x10".
    std::uint64_t magnitude = next < 0 ? static_cast<std::uint64_t>(-next) : static_cast<std::uint64_t>(next);
    std::string out_digits;
    do {
        const int d = static_cast<int>(magnitude % (hex ? 16 : 10));
        out_digits.insert(out_digits.begin(), static_cast<char>(d < 10 ? '0' + d : (lower ? 'a' : 'A') + d - 10));
        magnitude /= hex ? 16 : 10;
    } while (magnitude > 0);
    // Pads back to the old digit count, so "007" stepped by 3 gives "010" if it reads as 7.
    if (out_digits.size() < old_digits.size())
        out_digits.insert(0, old_digits.size() - out_digits.size(), '0');
    const bool plus = text.size() > blanks.size() && text[blanks.size()] == '+';
    return blanks + (next < 0 ? "-" : plus ? "+" : "") + prefix + out_digits;
}

void Fill_Down(Cell_Matrix& table, const Cell_List& cells, bool count_up)
{
    // std::map keeps the columns in order; sorting each column's rows makes the smallest listed
    // row the source, whatever the selection order.
    std::map<int, std::vector<int>> rows_of_column;
    for (auto [r, c] : cells)
        rows_of_column[c].push_back(r);
    for (auto& [column, rows] : rows_of_column) {
        std::sort(rows.begin(), rows.end());
        // A copy, since cells below are written meanwhile. With rows 3, 5 and 6 listed and "10" at
        // row 3, steps 2 and 3 give "12" and "13".
        const std::string top = table.Cell(rows.front(), column);
        for (std::size_t k = 1; k < rows.size(); ++k) {
            std::optional<std::string> stepped;
            if (count_up)
                stepped = Step_Number(top, rows[k] - rows.front());
            // Without count_up, or when stepping fails, the top text is copied unchanged.
            table.Cell(rows[k], column) = stepped ? *stepped : top;
        }
    }
}

void Clear_Cells(Cell_Matrix& table, const Cell_List& cells)
{
    for (auto [r, c] : cells)
        table.Cell(r, c).clear();
}

} // namespace zvz
