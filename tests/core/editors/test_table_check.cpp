// The checks of the three table editors' OK, one table of cases per file.
#include <gtest/gtest.h>

#include "core/editors/table_file.h"
#include "core/l10n/string_table.h"

using zvz::Table_File_Schema;
using Cells = std::vector<std::string>;

namespace {

// One check case. String_Index is the expected Index_Of of the first failing check's string. When
// it is -1, every row must pass, and Suffix, Row and Table are not compared.
struct Table_Case {
    const char* Name;
    const Table_File_Schema& (*Schema)();
    int Table;
    std::vector<Cells> Rows; // from row 1; shorter rows leave the rest blank
    int String_Index;        // -1: every row passes
    // Text the failing check appends to its message, e.g. "19", the highest byte address when
    // DN_NB_IN is 20.
    const char* Suffix = "";
    // 1-based row the first failure is reported on.
    int Row = 1;
    // With these defaults, byte addresses 0..19 pass where DN_NB_IN bounds the table and 0..9
    // where DN_NB_OUT does.
    zvz::DeviceNet_Sizes Sizes{20, 10}; // DN_NB_IN, DN_NB_OUT
};

void PrintTo(const Table_Case& c, std::ostream* os)
{
    *os << c.Name;
}

// Builds empty tables for the case's schema and writes each given cell, 1-based, into the case's
// table. The other table of the pair is left empty, and cells not given stay as Make_Tables left
// them.
zvz::Table_Pair Fill(const Table_Case& c)
{
    zvz::Table_Pair tables = zvz::Make_Tables(c.Schema());
    zvz::Cell_Matrix& m = tables[static_cast<std::size_t>(c.Table)];
    for (std::size_t r = 0; r < c.Rows.size(); ++r)
        for (std::size_t col = 0; col < c.Rows[r].size(); ++col)
            m.Cell(static_cast<int>(r + 1), static_cast<int>(col + 1)) = c.Rows[r][col];
    return tables;
}

class Table_Check : public ::testing::TestWithParam<Table_Case> {};

// Check_Tables reports only the first failing check, and its string index tells which check that
// was.
TEST_P(Table_Check, ReportsTheFirstFailingCheck)
{
    const Table_Case& c = GetParam();
    zvz::Row_Check_Result r = zvz::Check_Tables(c.Schema(), Fill(c), c.Sizes);
    // Compared for passing cases too, where Index_Of must give back -1.
    EXPECT_EQ(zvz::Index_Of(r.Check.String_Index), c.String_Index);
    // Suffix, row and table only carry meaning once a check has failed.
    if (c.String_Index >= 0) {
        EXPECT_EQ(r.Check.Suffix, c.Suffix);
        EXPECT_EQ(r.Row, c.Row);
        EXPECT_EQ(r.Table, c.Table);
    }
}

// The name becomes a gtest name suffix, so each must be unique within its suite.
std::string Case_Name(const ::testing::TestParamInfo<Table_Case>& info)
{
    return info.param.Name;
}

// The SDO server: DN_NB_IN bounds the read table, DN_NB_OUT the write table.
const Cells Server_Ok = {"0x2000", "0", "4", "0", "1", "2", "9", "Speed"};
// A pointer to the schema getter, the form Table_Case::Schema stores and Table_Message compares.
const auto Server = zvz::SDO_Server_Schema;

// Returns a copy of row with one cell replaced. column is 1-based like the grid, so
// With(Server_Ok, 4, "19") sets Address Byte1, the fourth cell.
Cells With(Cells row, std::size_t column, const char* text)
{
    row[column - 1] = text;
    return row;
}

INSTANTIATE_TEST_SUITE_P(
    SDO_Server, Table_Check,
    ::testing::Values(
        Table_Case{"ValidRow", Server, 0, {Server_Ok}, -1}, Table_Case{"ValidWrite", Server, 1, {Server_Ok}, -1},
        Table_Case{"IndexLowest", Server, 0, {With(Server_Ok, 1, "8192")}, -1},
        Table_Case{"IndexHighestDollar", Server, 0, {With(Server_Ok, 1, "$7FFF")}, -1},
        Table_Case{"IndexBelow", Server, 0, {With(Server_Ok, 1, "0x1FFF")}, 749},
        Table_Case{"IndexAbove", Server, 0, {With(Server_Ok, 1, "0x8000")}, 749},
        Table_Case{"IndexAboveWrite", Server, 1, {With(Server_Ok, 1, "0x8000")}, 757},
        Table_Case{"IndexNotANumber", Server, 0, {With(Server_Ok, 1, "abc")}, 749},
        Table_Case{"IndexLeadingSpace", Server, 0, {With(Server_Ok, 1, "  0x2000")}, -1},
        Table_Case{"IndexTrailingSpace", Server, 0, {With(Server_Ok, 1, "0x2000 ")}, 749},
        Table_Case{"Excluded7000", Server, 0, {With(Server_Ok, 1, "0x7000")}, 750},
        Table_Case{"Excluded701D", Server, 0, {With(Server_Ok, 1, "0x701D")}, 750},
        Table_Case{"Excluded7050Write", Server, 1, {With(Server_Ok, 1, "0x7050")}, 758},
        Table_Case{"Excluded706D", Server, 0, {With(Server_Ok, 1, "28781")}, 750},
        Table_Case{"Allowed701E", Server, 0, {With(Server_Ok, 1, "0x701E")}, -1},
        Table_Case{"Allowed704F", Server, 1, {With(Server_Ok, 1, "0x704F")}, -1},
        Table_Case{"Allowed706E", Server, 0, {With(Server_Ok, 1, "0x706E")}, -1},
        Table_Case{"OnlyIndex", Server, 0, {{"0x2000"}}, 751},
        Table_Case{"SubIndexLeadingSpace", Server, 0, {With(Server_Ok, 2, " 5")}, -1},
        Table_Case{"SubIndexTrailingSpace", Server, 0, {With(Server_Ok, 2, "5 ")}, 751},
        Table_Case{"SubIndex256", Server, 1, {With(Server_Ok, 2, "0x100")}, 759},
        Table_Case{"NByte3", Server, 0, {With(Server_Ok, 3, "3")}, 752},
        Table_Case{"NByte1JunkInByte2", Server, 0, {{"0x2000", "0", "1", "0", "xyz"}}, -1},
        Table_Case{"NByte2BlankByte3", Server, 0, {{"0x2000", "0", "2", "0", "1"}}, -1},
        Table_Case{"NByte4BlankByte3", Server, 0, {{"0x2000", "0", "4", "0", "1"}}, 755, "19"},
        Table_Case{"ReadByte1Last", Server, 0, {With(Server_Ok, 4, "19")}, -1},
        Table_Case{"ReadByte1BoundByIn", Server, 0, {With(Server_Ok, 4, "20")}, 753, "19"},
        Table_Case{"WriteByte1BoundByOut", Server, 1, {With(Server_Ok, 4, "10")}, 761, "9"},
        Table_Case{"WriteByte4BoundByOut", Server, 1, {With(Server_Ok, 7, "10")}, 764, "9"},
        Table_Case{"ByteNegative", Server, 0, {With(Server_Ok, 6, "-1")}, 755, "19"},
        Table_Case{"SizeZero", Server, 0, {With(Server_Ok, 4, "0")}, 753, "-1", 1, {0, 455}},
        Table_Case{
            "HugeSizeDoesNotOverflow", Server, 0, {With(Server_Ok, 4, "x")}, 753, "-2147483649", 1, {INT32_MIN, 455}},
        Table_Case{"SameObjectTwice", Server, 0, {Server_Ok, Server_Ok}, -1},
        Table_Case{"SecondRowFails", Server, 0, {Server_Ok, With(Server_Ok, 3, "0")}, 752, "", 2},
        Table_Case{"BlankKeyEndsTable", Server, 0, {Server_Ok, With(Server_Ok, 1, "   "), {"junk", "junk"}}, -1},
        Table_Case{"EmptyKeyEndsTable", Server, 0, {{"", "junk"}, {"junk"}}, -1}),
    Case_Name);

// The SDO client: DN_NB_OUT bounds the read table, DN_NB_IN the write table.
const Cells Read_Ok = {"5", "0x6000", "1", "2", "100", "0", "1", "", "", "temperature"};
// Unlike the read row, the write row has an On_Change box at cell 6, so its addresses start one
// cell later.
const Cells Write_Ok = {"5", "0x6000", "1", "2", "0", "Y", "0", "1", "", "", "command"};
const auto Client = zvz::SDO_Client_Schema;

// Device_ID must be 1..127 and Index 0x1000..0xFFFF, with no excluded range, so 0x7000 passes.
// SubIndex must stay below 256. Poll_Time must be 1..100000000 in the read table, but 0 is allowed
// in the write table. Byte bounds are the server's swapped: read addresses stop at DN_NB_OUT - 1
// (9), write ones at DN_NB_IN - 1 (19). On_Change is not checked, and a blank Device_ID ends the
// table.
INSTANTIATE_TEST_SUITE_P(
    SDO_Client, Table_Check,
    ::testing::Values(Table_Case{"ValidRead", Client, 0, {Read_Ok}, -1},
                      Table_Case{"ValidWrite", Client, 1, {Write_Ok}, -1},
                      Table_Case{"Id1", Client, 0, {With(Read_Ok, 1, "1")}, -1},
                      Table_Case{"Id127", Client, 1, {With(Write_Ok, 1, "127")}, -1},
                      Table_Case{"Id0", Client, 0, {With(Read_Ok, 1, "0")}, 861},
                      Table_Case{"Id128Write", Client, 1, {With(Write_Ok, 1, "128")}, 870},
                      Table_Case{"Index0FFF", Client, 0, {With(Read_Ok, 2, "0x0FFF")}, 862},
                      Table_Case{"Index1000", Client, 0, {With(Read_Ok, 2, "$1000")}, -1},
                      Table_Case{"IndexFFFF", Client, 1, {With(Write_Ok, 2, "0xffff")}, -1},
                      Table_Case{"Index10000", Client, 1, {With(Write_Ok, 2, "0x10000")}, 871},
                      Table_Case{"PdoRangeAccepted", Client, 0, {With(Read_Ok, 2, "0x7000")}, -1},
                      Table_Case{"SubIndex", Client, 0, {With(Read_Ok, 3, "256")}, 863},
                      Table_Case{"NByte3", Client, 1, {With(Write_Ok, 4, "3")}, 873},
                      Table_Case{"ReadPoll0", Client, 0, {With(Read_Ok, 5, "0")}, 865},
                      Table_Case{"WritePoll0", Client, 1, {With(Write_Ok, 5, "0")}, -1},
                      Table_Case{"ReadPollAboveMax", Client, 0, {With(Read_Ok, 5, "100000001")}, 865},
                      Table_Case{"WritePollMax", Client, 1, {With(Write_Ok, 5, "100000000")}, -1},
                      Table_Case{"WritePollAboveMax", Client, 1, {With(Write_Ok, 5, "100000001")}, 874},
                      Table_Case{"ReadByte1Last", Client, 0, {With(Read_Ok, 6, "9")}, -1},
                      Table_Case{"ReadByte1BoundByOut", Client, 0, {With(Read_Ok, 6, "10")}, 866, "9"},
                      Table_Case{"WriteByte1Last", Client, 1, {With(Write_Ok, 7, "19")}, -1},
                      Table_Case{"WriteByte1BoundByIn", Client, 1, {With(Write_Ok, 7, "20")}, 875, "19"},
                      Table_Case{"ReadNByte4BlankByte3", Client, 0, {With(Read_Ok, 4, "4")}, 868, "9"},
                      Table_Case{"WriteNByte4BlankByte3", Client, 1, {With(Write_Ok, 4, "4")}, 877, "19"},
                      Table_Case{"OnChangeNotChecked", Client, 1, {With(Write_Ok, 6, "junk")}, -1},
                      Table_Case{"BlankIdEndsTable", Client, 0, {{" ", "0", "0", "0", "0", "x"}, Read_Ok}, -1}),
    Case_Name);

// The PDO tables: DN_NB_OUT bounds the receive table, DN_NB_IN the transmit table.
const Cells Receive_Ok = {"0x181", "2", "4", "5", "", "", "", "", "", "", "0", "inputs"};
// Cell 1 is the COB-ID and cell 2 the dimension. Cells 3 to 10 hold up to eight byte addresses and
// cell 11 the time. The transmit row adds the On_Change box at cell 12.
const Cells Transmit_Ok = {"0x201", "2", "4", "5", "", "", "", "", "", "", "100", "Y", ""};
const auto Pdo = zvz::PDO_Schema;

// The COB-ID must be 0..0x7FF and the dimension 1..8, with leading spaces allowed. Only the
// addresses the dimension asks for are checked, so junk beyond them passes, yet a needed blank
// address fails. An address fails before a blank time later in the row. The receive time is
// required and may be at most 100000000. On_Change may be N or blank. The empty fourth row ends
// the table, so "bad" in row 5 is never checked.
INSTANTIATE_TEST_SUITE_P(
    PDO, Table_Check,
    ::testing::Values(
        Table_Case{"ValidReceive", Pdo, 0, {Receive_Ok}, -1}, Table_Case{"ValidTransmit", Pdo, 1, {Transmit_Ok}, -1},
        Table_Case{"CobId0", Pdo, 0, {With(Receive_Ok, 1, "0")}, -1},
        Table_Case{"CobId7FF", Pdo, 1, {With(Transmit_Ok, 1, "0x7FF")}, -1},
        Table_Case{"CobId800", Pdo, 0, {With(Receive_Ok, 1, "0x800")}, 969},
        Table_Case{"CobIdMinus1", Pdo, 1, {With(Transmit_Ok, 1, "-1")}, 980},
        Table_Case{"CobIdNotANumber", Pdo, 0, {With(Receive_Ok, 1, "abc")}, 969},
        Table_Case{"OnlyCobId", Pdo, 1, {{"0x181"}}, 981},
        Table_Case{"Dimension0", Pdo, 0, {With(Receive_Ok, 2, "0")}, 970},
        Table_Case{"Dimension9", Pdo, 0, {With(Receive_Ok, 2, "9")}, 970},
        Table_Case{"DimensionLeadingSpace", Pdo, 0, {With(Receive_Ok, 2, " 2")}, -1},
        Table_Case{"DimensionTrailingSpace", Pdo, 0, {With(Receive_Ok, 2, "2 ")}, 970},
        Table_Case{"JunkBeyondDimension", Pdo, 0, {With(Receive_Ok, 5, "xyz")}, -1},
        Table_Case{"ReceiveByte1Last", Pdo, 0, {With(Receive_Ok, 3, "9")}, -1},
        Table_Case{"ReceiveByte1BoundByOut", Pdo, 0, {With(Receive_Ok, 3, "10")}, 971, "9"},
        Table_Case{"TransmitByte1Last", Pdo, 1, {With(Transmit_Ok, 3, "19")}, -1},
        Table_Case{"TransmitByte1BoundByIn", Pdo, 1, {With(Transmit_Ok, 3, "20")}, 982, "19"},
        Table_Case{
            "Dimension8BlankByte8", Pdo, 0, {{"0x181", "8", "0", "1", "2", "3", "4", "5", "6", "", "0"}}, 978, "9"},
        Table_Case{"AddressBeforeTime", Pdo, 1, {With(With(Transmit_Ok, 4, "99"), 11, "")}, 983, "19"},
        Table_Case{"ReceiveTimeMax", Pdo, 0, {With(Receive_Ok, 11, "100000000")}, -1},
        Table_Case{"ReceiveTimeAboveMax", Pdo, 0, {With(Receive_Ok, 11, "100000001")}, 979},
        Table_Case{"ReceiveTimeBlank", Pdo, 0, {With(Receive_Ok, 11, "")}, 979},
        Table_Case{"TransmitTimeAboveMax", Pdo, 1, {With(Transmit_Ok, 11, "100000001")}, 990},
        Table_Case{"OnChangeNotTicked", Pdo, 1, {With(Transmit_Ok, 12, "N"), With(Transmit_Ok, 12, "")}, -1},
        Table_Case{"SizeZero", Pdo, 0, {Receive_Ok}, 971, "-1", 1, {455, 0}},
        Table_Case{"FourthRowAfterThreeIgnored", Pdo, 0, {Receive_Ok, Receive_Ok, Receive_Ok, {}, {"bad"}}, -1}),
    Case_Name);

// Table 0 fails at row 5 on its blank dimension (970), while table 1's row 1 holds an out-of-range
// COB-ID. The report names table 0, because the first table is checked through before the second.
TEST(Table_Check_Order, FirstTableBeforeSecond)
{
    const Table_File_Schema& s = zvz::PDO_Schema();
    zvz::Table_Pair tables = zvz::Make_Tables(s);
    // Row 5 gets only a COB-ID and every other cell blank, so its dimension check fails. The loop
    // below fills rows 1 to 4 afterwards.
    for (int c = 1; c <= 12; ++c)
        tables[0].Cell(5, c) = c == 1 ? "0x181" : "";
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 12; ++c)
            tables[0].Cell(r, c) = Receive_Ok[static_cast<std::size_t>(c - 1)];
    // 0x999 is above 0x7FF, a failure the check must never reach.
    tables[1].Cell(1, 1) = "0x999";
    // {} takes DeviceNet_Sizes' own defaults.
    zvz::Row_Check_Result r = zvz::Check_Tables(s, tables, {});
    EXPECT_EQ(r.Table, 0);
    EXPECT_EQ(r.Row, 5);
    EXPECT_EQ(zvz::Index_Of(r.Check.String_Index), 970);
}

// Text goes into Column of the last of Row valid rows. Message is the full text Check_Tables must
// produce for it.
struct Message_Case {
    const Table_File_Schema& (*Schema)();
    int Table;
    int Row;
    int Column;
    const char* Text;
    zvz::DeviceNet_Sizes Sizes;
    const char* Message;
};

// PrintToString quotes Text, so an empty or padded value stays visible in the test name.
void PrintTo(const Message_Case& c, std::ostream* os)
{
    *os << c.Schema().File_Name << " table " << c.Table << " row " << c.Row << " column " << c.Column << " = "
        << ::testing::PrintToString(c.Text);
}

class Table_Message : public ::testing::TestWithParam<Message_Case> {};

// The error box's text once the string table holds its English texts.
TEST_P(Table_Message, ReadsAsTheWindowShowsIt)
{
    const Message_Case& c = GetParam();
    Table_Case t{"", c.Schema, c.Table, {}, -1};
    // Picks the table's valid row by comparing the case's getter pointer with Server and Client;
    // anything else is taken as the PDO schema.
    const Cells& ok = c.Schema == Server   ? Server_Ok
                      : c.Schema == Client ? (c.Table == 0 ? Read_Ok : Write_Ok)
                                           : (c.Table == 0 ? Receive_Ok : Transmit_Ok);
    // Rows 1 to Row all start valid, then only the last gets Text, so the failure falls on exactly
    // Row.
    t.Rows.assign(static_cast<std::size_t>(c.Row), ok);
    t.Rows.back() = With(ok, static_cast<std::size_t>(c.Column), c.Text);
    EXPECT_EQ(zvz::Check_Tables(c.Schema(), Fill(t), c.Sizes).Message(), c.Message);
}

// Each message joins the row number, the tab name in brackets and the check's text with its
// suffix. The last case shows that a DN_NB_OUT of 0 gives the bound -1 as is.
INSTANTIATE_TEST_SUITE_P(
    Texts, Table_Message,
    ::testing::Values(
        Message_Case{
            Server, 0, 3, 5, "455", {455, 455}, "Error row 3!! [SDO in Read] Address Byte2 must be between 0 and 454"},
        Message_Case{
            Server, 0, 1, 4, "10", {10, 455}, "Error row 1!! [SDO in Read] Address Byte1 must be between 0 and 9"},
        Message_Case{Server,
                     1,
                     1,
                     1,
                     "0x7000",
                     {455, 455},
                     "Error row 1!! [SDO in Write] Index must be different from 0x7000 to 0x701D and from 0x7050 to "
                     "0x706D"},
        Message_Case{
            Client, 0, 2, 5, "0", {455, 455}, "Error row 2!! [SDO Read] Poll Time must be between 1 and 100000000"},
        Message_Case{Pdo, 0, 1, 3, "10", {20, 10}, "Error row 1!! [Receive PDO] Address Byte1 must be between 0 and 9"},
        Message_Case{
            Pdo, 1, 1, 3, "20", {20, 10}, "Error row 1!! [Transmit PDO] Address Byte1 must be between 0 and 19"},
        Message_Case{
            Pdo, 0, 1, 3, "0", {455, 0}, "Error row 1!! [Receive PDO] Address Byte1 must be between 0 and -1"}));

// Every text id a schema uses must resolve to a real entry: tab, number title, column titles and
// hints, and check messages. Str returning a single space is taken as a missing entry.
TEST(Table_Schemas, EveryTitleHintAndMessageIsInTheStringTable)
{
    for (const Table_File_Schema* s : {&zvz::SDO_Server_Schema(), &zvz::SDO_Client_Schema(), &zvz::PDO_Schema()}) {
        for (const zvz::Table_Schema& t : s->Tables) {
            std::vector<zvz::Text_Id> used = {t.Tab_Index, t.Number_Title_Index};
            for (const zvz::Column_Schema& c : t.Columns) {
                used.push_back(c.Title_Index);
                used.push_back(c.Hint_Index);
            }
            for (const zvz::Check_Schema& c : t.Checks) {
                used.push_back(c.String_Index);
                // A check's Column is 1-based. It must name a column the table has.
                EXPECT_TRUE(c.Column >= 1 && c.Column <= t.Column_Count()) << t.Container;
            }
            for (zvz::Text_Id id : used)
                EXPECT_NE(zvz::Str(id), " ") << s->File_Name << " " << t.Container << " string " << zvz::Index_Of(id);
        }
    }
}

} // namespace
