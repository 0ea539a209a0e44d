/*
 * Tests the row commands on a Cell_Matrix with 1-based rows and columns. Delete and insert shift
 * rows inside a fixed row count. Copy and paste go through the namespace-level Row_Clipboard, and
 * each paste outcome maps to the index of the message the window shows. Because Row_Clipboard
 * outlives every test, the fixture and the paste test clear it before use.
 */
#include <gtest/gtest.h>

#include "core/l10n/string_table.h"
#include "core/tables/row_ops.h"

using zvz::Cell_Matrix;
using zvz::Paste_Outcome;

namespace {

// Four rows of three columns, the third a check box; cell texts name their row ("a1", "b1", "Y").
class Row_Ops : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int r = 1; r <= 4; ++r) {
            M.Cell(r, 1) = "a" + std::to_string(r);
            M.Cell(r, 2) = "b" + std::to_string(r);
            M.Cell(r, 3) = r % 2 ? "Y" : "N";
        }
        // Row_Clipboard is global, so clearing it keeps a copy made by an earlier test from
        // reaching this one.
        zvz::Row_Clipboard.clear();
    }

    // Reads one column over every data row (rows 1 to 4 here) so a whole shift can be compared at
    // once.
    std::vector<std::string> Column(int c) const
    {
        std::vector<std::string> out;
        for (int r = 1; r <= M.Data_Rows(); ++r)
            out.push_back(M.Cell(r, c));
        return out;
    }

    Cell_Matrix M{4, 3, {false, false, true}};
};

using Texts = std::vector<std::string>;

TEST_F(Row_Ops, DeleteFirstRowMovesEveryRowUp)
{
    // Rows 2 to 4 move up one place and row 4 ends fully empty, check box included: "" rather than
    // "N".
    zvz::Delete_Row(1, M);
    EXPECT_EQ(Column(1), (Texts{"a2", "a3", "a4", ""}));
    EXPECT_EQ(Column(3), (Texts{"N", "Y", "N", ""}));
}

TEST_F(Row_Ops, DeleteLastRowOnlyEmptiesIt)
{
    zvz::Delete_Row(4, M);
    EXPECT_EQ(Column(2), (Texts{"b1", "b2", "b3", ""}));
}

TEST_F(Row_Ops, InsertFirstRowMovesEveryRowDownAndLosesTheLast)
{
    // The row count stays 4, so inserting pushes "a4" off the end instead of growing the grid.
    zvz::Insert_Row(1, M);
    EXPECT_EQ(Column(1), (Texts{"", "a1", "a2", "a3"}));
    EXPECT_EQ(Column(3), (Texts{"", "Y", "N", "Y"}));
}

TEST_F(Row_Ops, InsertLastRowEmptiesIt)
{
    zvz::Insert_Row(4, M);
    EXPECT_EQ(Column(2), (Texts{"b1", "b2", "b3", ""}));
}

TEST_F(Row_Ops, RowsOutsideTheGridChangeNothing)
{
    // 0 and 5 lie outside rows 1 to 4, so both calls are no-ops.
    zvz::Delete_Row(0, M);
    zvz::Insert_Row(5, M);
    EXPECT_EQ(Column(1), (Texts{"a1", "a2", "a3", "a4"}));
}

TEST_F(Row_Ops, CopyTakesEveryDataColumnInOrder)
{
    // The old content proves that Copy_Row replaces the clipboard rather than appending to it.
    zvz::Row_Clipboard = {"old"};
    zvz::Copy_Row(M, 2);
    EXPECT_EQ(zvz::Row_Clipboard, (Texts{"a2", "b2", "N"}));
}

// One paste scenario. Copied tells whether a copy was made, and Overwrite means the user already
// agreed to replace a used row. String_Index is the expected message index, with -1 where no
// message is shown.
struct Paste_Case {
    const char* Name;
    bool Copied;
    int Clipboard_Size; // texts put on the clipboard, "c1", "c2", ...
    Texts Target;       // the target row before pasting
    bool Overwrite;
    Paste_Outcome Outcome;
    int String_Index;
};

void PrintTo(const Paste_Case& c, std::ostream* os)
{
    *os << c.Name;
}

class Paste : public ::testing::TestWithParam<Paste_Case> {};

TEST_P(Paste, DecidesWhatTheWindowDoes)
{
    const Paste_Case& c = GetParam();
    // Two rows with a check box in column 3; only row 2 is prepared and pasted into.
    Cell_Matrix m(2, 3, {false, false, true});
    for (int col = 1; col <= 3; ++col)
        m.Cell(2, col) = c.Target[static_cast<std::size_t>(col - 1)];
    zvz::Row_Clipboard.clear();
    for (int i = 1; i <= c.Clipboard_Size; ++i)
        zvz::Row_Clipboard.push_back("c" + std::to_string(i));

    EXPECT_EQ(zvz::Paste_Row(m, 2, c.Copied, c.Overwrite), c.Outcome);
    // The outcome picks the message string; Pasted maps to an id whose index is -1.
    EXPECT_EQ(zvz::Index_Of(zvz::Paste_String_Index(c.Outcome)), c.String_Index);
    const Texts after = {m.Cell(2, 1), m.Cell(2, 2), m.Cell(2, 3)};
    // The target row changes only on Pasted; every refusal or question must leave it exactly as it
    // was.
    EXPECT_EQ(after, c.Outcome == Paste_Outcome::Pasted ? (Texts{"c1", "c2", "c3"}) : c.Target);
}

// A 2-text clipboard against 3 columns is Wrong_Size. "UsedRowAsks" holds "x" in a text column, so
// it needs confirmation. A set check box alone ("Y"), or cells holding only blanks, do not count
// as a used row.
INSTANTIATE_TEST_SUITE_P(
    Cases, Paste,
    ::testing::Values(Paste_Case{"NothingCopied", false, 3, {"", "", ""}, false, Paste_Outcome::Not_Copied, 1102},
                      Paste_Case{"NineColumnsIntoSeven", true, 2, {"", "", ""}, false, Paste_Outcome::Wrong_Size, 1101},
                      Paste_Case{"EmptyRow", true, 3, {"", "", ""}, false, Paste_Outcome::Pasted, -1},
                      Paste_Case{"UsedRowAsks", true, 3, {"", "x", "N"}, false, Paste_Outcome::Ask_Overwrite, 1100},
                      Paste_Case{"UsedRowAfterYes", true, 3, {"", "x", "N"}, true, Paste_Outcome::Pasted, -1},
                      Paste_Case{"OnlyCheckBoxes", true, 3, {"", "", "Y"}, false, Paste_Outcome::Pasted, -1},
                      Paste_Case{"OnlyBlanks", true, 3, {"   ", " ", ""}, false, Paste_Outcome::Pasted, -1}),
    [](const auto& info) { return std::string(info.param.Name); });

// Pins the English texts behind the three paste message indices as the window shows them.
TEST(Paste_Messages, ReadAsTheWindowShowsThem)
{
    EXPECT_EQ(zvz::Str(zvz::Paste_String_Index(Paste_Outcome::Not_Copied)),
              "Error!!! Copy a valid row before Paste it");
    EXPECT_EQ(zvz::Str(zvz::Paste_String_Index(Paste_Outcome::Wrong_Size)),
              "Error in the Copy values!!! Copy a valid row before Paste it");
    EXPECT_EQ(zvz::Str(zvz::Paste_String_Index(Paste_Outcome::Ask_Overwrite)),
              "Row Already used. Do you want to overwrite the values?");
}

} // namespace
