// The spreadsheet chores of a grid: clipboard text, pasting a block, fill down, undo blocks.
#include <gtest/gtest.h>

#include "core/tables/sheet_ops.h"

namespace {

using zvz::Cell_Matrix;
using zvz::Text_Rows;

// Four text columns and a check box in column 3.
Cell_Matrix Grid(const Text_Rows& rows, int data_rows = 5)
{
    // Five data rows by default; Write_Block places the given rows from row 1, column 1.
    Cell_Matrix m(data_rows, 4, {false, false, true, false});
    zvz::Write_Block(m, 1, 1, rows);
    return m;
}

// Listing every cell makes Selected_Block return the whole grid as one full rectangle.
Text_Rows All(const Cell_Matrix& m)
{
    zvz::Cell_List cells;
    for (int r = 1; r <= m.Data_Rows(); ++r)
        for (int c = 1; c <= m.Data_Columns(); ++c)
            cells.emplace_back(r, c);
    return zvz::Selected_Block(m, cells);
}

TEST(Clipboard_Text, BlockAsLibreOfficeCalcPutsIt)
{
    // Quoted cells where a cell holds a line break, a tab or a quote, CR LF, and an empty line at the end.
    const std::string calc = "0x2000\t\"two\nlines\"\tY\r\n0x2001\t\"say \"\"hi\"\"\"\tN\r\n\t\"a\tb\"\t\r\n\r\n";
    // The quoted line break, tab and doubled quote are resolved. The final empty line adds no row,
    // so the result has 3 rows, and the third row starts with an empty field.
    EXPECT_EQ(zvz::Parse_Clipboard_Text(calc),
              (Text_Rows{{"0x2000", "two\nlines", "Y"}, {"0x2001", "say \"hi\"", "N"}, {"", "a\tb", ""}}));
}

TEST(Clipboard_Text, PlainTextFromAnEditor)
{
    // A trailing line feed does not add an empty row, and a lone word is one row of one cell.
    EXPECT_EQ(zvz::Parse_Clipboard_Text("a\tb\nc\td\n"), (Text_Rows{{"a", "b"}, {"c", "d"}}));
    EXPECT_EQ(zvz::Parse_Clipboard_Text("single"), (Text_Rows{{"single"}}));
    // A quote that never closes is text, not the start of a cell running to the end.
    EXPECT_EQ(zvz::Parse_Clipboard_Text("5\"\tx\n\"open\ty\r\nz\n"), (Text_Rows{{"5\"", "x"}, {"\"open", "y"}, {"z"}}));
}

TEST(Clipboard_Text, CopiedBlockPastesBackTheSame)
{
    const Cell_Matrix m = Grid({{"a\tb", "q\"", "Y", "x"}, {"", "l\r\nm", "", " s "}});
    zvz::Cell_List rectangle;
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 4; ++c)
            rectangle.emplace_back(r, c);
    // Selected_Block returns the bounding rectangle of the listed cells in any order. For cells
    // (2,4) and (1,2) that is rows 1-2 by columns 2-4, a 2 by 3 block, with unlisted cells empty.
    const Text_Rows block = zvz::Selected_Block(m, rectangle);
    EXPECT_EQ(block, (Text_Rows{{"a\tb", "q\"", "Y", "x"}, {"", "l\r\nm", "", " s "}}));
    // Tab-separated output quotes the tab, quote and CR LF cells, and Parse_Clipboard_Text undoes
    // exactly that.
    EXPECT_EQ(zvz::Parse_Clipboard_Text(zvz::Format_Delimited(block, '\t')), block);
    // Cells inside the rectangle that were not selected copy as empty.
    EXPECT_EQ(zvz::Selected_Block(m, {{2, 4}, {1, 2}}), (Text_Rows{{"q\"", "", ""}, {"", "", " s "}}));
}

struct Box_Case {
    const char* Text;
    const char* Expected; // nullptr: not a check-box value
};

void PrintTo(const Box_Case& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.Text);
}

class Check_Box_Text : public ::testing::TestWithParam<Box_Case> {};

// Check_Box_Text maps truth-like texts to "Y" or "N", ignoring case and surrounding blanks. An
// empty or blank text means "N", and anything else such as "maybe" or "2" gives no value.
TEST_P(Check_Box_Text, ReadsWhatSpreadsheetsWrite)
{
    const auto got = zvz::Check_Box_Text(GetParam().Text);
    if (GetParam().Expected)
        EXPECT_EQ(got, std::optional<std::string>(GetParam().Expected));
    else
        EXPECT_FALSE(got) << *got;
}

INSTANTIATE_TEST_SUITE_P(Cases, Check_Box_Text,
                         ::testing::Values(Box_Case{"Y", "Y"}, Box_Case{"y", "Y"}, Box_Case{"1", "Y"},
                                           Box_Case{"TRUE", "Y"}, Box_Case{"x", "Y"}, Box_Case{" X ", "Y"},
                                           Box_Case{"N", "N"}, Box_Case{"0", "N"}, Box_Case{"False", "N"},
                                           Box_Case{"", "N"}, Box_Case{"  ", "N"}, Box_Case{"maybe", nullptr},
                                           Box_Case{"2", nullptr}));

TEST(Paste_Block, GoesRightAndDownAndCountsWhatFallsOutside)
{
    Cell_Matrix m = Grid({}, 3);
    const zvz::Block_Paste r = zvz::Paste_Block(m, 2, 2, {{"a", "true", "c", "d"}, {"e", "x", "g"}, {"h"}});
    // Column 5 of row 2 and the whole third line are beyond the grid.
    EXPECT_EQ(r.Left_Out, 2);
    EXPECT_FALSE(r.Overwrites);
    EXPECT_EQ(All(m), (Text_Rows{{"", "", "", ""}, {"", "a", "Y", "c"}, {"", "e", "Y", "g"}}));
}

// Overwrites is set only when a pasted text differs from a non-empty text already in a
// non-check-box cell. Equal values, check boxes and empty rows below do not count.
TEST(Paste_Block, TellsWhenDataWouldBeOverwritten)
{
    const Cell_Matrix start = Grid({{"1", "2", "N", "4"}});
    Cell_Matrix same = start;
    EXPECT_FALSE(zvz::Paste_Block(same, 1, 1, {{"1", "2"}}).Overwrites) << "the same values";
    Cell_Matrix box = start;
    EXPECT_FALSE(zvz::Paste_Block(box, 1, 3, {{"Y"}}).Overwrites) << "a check box is no data";
    Cell_Matrix below = start;
    EXPECT_FALSE(zvz::Paste_Block(below, 2, 1, {{"9", "9"}}).Overwrites);
    Cell_Matrix over = start;
    EXPECT_TRUE(zvz::Paste_Block(over, 1, 2, {{"9"}}).Overwrites);
    // A cell that is not Y/N-like leaves the box as it was.
    Cell_Matrix bad = start;
    // "maybe" is no check-box value, so it counts as left out and the box keeps its "N".
    EXPECT_EQ(zvz::Paste_Block(bad, 1, 3, {{"maybe"}}).Left_Out, 1);
    EXPECT_EQ(bad.Cell(1, 3), "N");
}

struct Step_Case {
    const char* Text;
    std::int64_t Step;
    const char* Expected; // nullptr: no number
};

void PrintTo(const Step_Case& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.Text) << " step " << c.Step;
}

class Step_Number : public ::testing::TestWithParam<Step_Case> {};

// Step_Number adds the step but keeps the prefix (0x, 0X, $, x), the digit width with its leading
// zeros, a leading blank and a "+". A result of "0x200A" shows hex letters come out upper case.
// "-1" plus 2 gives "1" without a sign. Non-numbers, empty text and a sum past the int64 maximum
// give no value.
TEST_P(Step_Number, KeepsTheNotation)
{
    const auto got = zvz::Step_Number(GetParam().Text, GetParam().Step);
    if (GetParam().Expected)
        EXPECT_EQ(got, std::optional<std::string>(GetParam().Expected));
    else
        EXPECT_FALSE(got);
}

INSTANTIATE_TEST_SUITE_P(Cases, Step_Number,
                         ::testing::Values(Step_Case{"0x2000", 1, "0x2001"}, Step_Case{"0x2009", 1, "0x200A"},
                                           Step_Case{"0x200f", 1, "0x2010"}, Step_Case{"0x00fe", 3, "0x0101"},
                                           Step_Case{"0XFF", 1, "0X100"}, Step_Case{"$7F", 2, "$81"},
                                           Step_Case{"x10", 16, "x20"}, Step_Case{"9", 1, "10"},
                                           Step_Case{"007", 1, "008"}, Step_Case{" 12", 3, " 15"},
                                           Step_Case{"-1", 2, "1"}, Step_Case{"+5", 1, "+6"}, Step_Case{"0", 0, "0"},
                                           Step_Case{"Status", 1, nullptr}, Step_Case{"", 1, nullptr},
                                           Step_Case{"9223372036854775807", 1, nullptr}));

TEST(Fill_Down, CopiesOrCountsFromTheTopCellOfEachColumn)
{
    // Only the selected cells change. Row 2 of column 4 is left out of the selection, so its "x"
    // must survive both fills.
    const Cell_Matrix start = Grid({{"0x2000", "Pump", "Y", "7"}, {"", "", "", "x"}, {"", "", "", ""}});
    zvz::Cell_List cells;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            cells.emplace_back(r, c);
    cells.emplace_back(1, 4);
    cells.emplace_back(3, 4); // row 2 of column 4 is not selected

    Cell_Matrix copied = start;
    zvz::Fill_Down(copied, cells, false);
    EXPECT_EQ(All(copied), (Text_Rows{{"0x2000", "Pump", "Y", "7"},
                                      {"0x2000", "Pump", "Y", "x"},
                                      {"0x2000", "Pump", "Y", "7"},
                                      {"", "", "", ""},
                                      {"", "", "", ""}}));
    Cell_Matrix counted = start;
    // When counting, each cell gets the top value plus its row distance from the top cell. Column
    // 4 row 3 is therefore 7 + 2 = "9", although it is only the second selected cell. Texts that
    // are not numbers ("Pump") and check boxes are copied unchanged.
    zvz::Fill_Down(counted, cells, true);
    EXPECT_EQ(All(counted), (Text_Rows{{"0x2000", "Pump", "Y", "7"},
                                       {"0x2001", "Pump", "Y", "x"},
                                       {"0x2002", "Pump", "Y", "9"},
                                       {"", "", "", ""},
                                       {"", "", "", ""}}));
}

TEST(Diff_Cells, TakesTheRectangleThatChangedAndPutsItBack)
{
    const Cell_Matrix before = Grid({{"a", "b", "Y", "d"}, {"e", "f", "N", "h"}, {"i", "j", "", "l"}});
    // Identical grids give no change at all.
    EXPECT_FALSE(zvz::Diff_Cells(before, before));
    Cell_Matrix after = before;
    after.Cell(1, 2) = "B";
    after.Cell(3, 3) = "Y";
    // Changes at (1,2) and (3,3) give the bounding rectangle rows 1-3 by columns 2-3. Before and
    // After hold that whole rectangle, so writing Before back undoes the change and writing After
    // redoes it. Going from "" to "Y" in a check box counts as a change.
    const auto change = zvz::Diff_Cells(before, after);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->Top, 1);
    EXPECT_EQ(change->Left, 2);
    EXPECT_EQ(change->Bottom(), 3);
    EXPECT_EQ(change->Right(), 3);
    Cell_Matrix undone = after;
    zvz::Write_Block(undone, change->Top, change->Left, change->Before);
    EXPECT_EQ(All(undone), All(before));
    zvz::Write_Block(undone, change->Top, change->Left, change->After);
    EXPECT_EQ(All(undone), All(after));
}

} // namespace
