// Rows read by position: a row the strict parse found to repeat the attribute names of the row
// before it is read without comparing names. Whatever the file, every row must read as it does
// by name, and a duplicate name must never slip through.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "../support/temp_folder.h"
#include "core/common/project_xml.h"
#include "core/editors/row_attributes.h"
#include "core/editors/table_file.h"

namespace zvz {
namespace {

struct Position_Case {
    const char* Name;
    std::string Rows;       // the rows of SDO_Read
    std::vector<bool> Same; // for each row: found to repeat the names of the node before it
};

void PrintTo(const Position_Case& c, std::ostream* os)
{
    *os << c.Name;
}

std::string Server_File(const std::string& read_rows)
{
    return "<DeviceNet_Master_to_SDO_CANopen><SDO_Read>" + read_rows +
           "</SDO_Read><SDO_Write/></DeviceNet_Master_to_SDO_CANopen><!--SW_VERSION = 2.002-->";
}

std::vector<std::optional<std::string>> Values_Of(const Table_Schema& table, const Row_Attributes& values)
{
    std::vector<std::optional<std::string>> out;
    for (const Column_Schema& c : table.Columns) {
        const char* v = values.Value(c.Id);
        out.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
    return out;
}

class Row_Positions : public ::testing::TestWithParam<Position_Case> {};

// The strict parse tells which rows repeat the names before them; each row then reads the same
// by position as by name.
TEST_P(Row_Positions, ReadsEveryRowAsByName)
{
    const Position_Case& c = GetParam();
    std::string bytes = Server_File(c.Rows);
    pugi::xml_document doc;
    Name_Runs runs;
    ASSERT_TRUE(Parse_Project_Xml("SDO_Server_CANopen.xml", bytes, doc, &runs).Ok);
    const Table_Schema& table = SDO_Server_Schema().Tables[0];
    const std::vector<pugi::xml_node> rows = Container_Rows(Document_Root(doc).child(table.Container));
    ASSERT_EQ(rows.size(), c.Same.size());
    Row_Attributes by_runs;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::size_t hint = 0;
        const Name_Runs::Node* kept = runs.Find(rows[r], hint);
        ASSERT_NE(kept, nullptr) << "row " << r + 1;
        EXPECT_EQ(kept->Same_As_Before, c.Same[r]) << "row " << r + 1;
        by_runs.Read(table, rows[r], &runs);
        Row_Attributes by_name;
        by_name.Read(table, rows[r]);
        EXPECT_EQ(Values_Of(table, by_runs), Values_Of(table, by_name)) << "row " << r + 1;
    }
}

const std::string Row_A = R"(<row Index="1" SubIndex="2" NByte="4" Address_B1="5" Mnemonic="a"/>)";
const std::string Row_B = R"(<row Index="7" SubIndex="8" NByte="1" Address_B1="9" Mnemonic="b"/>)";

INSTANTIATE_TEST_SUITE_P(
    Cases, Row_Positions,
    ::testing::Values(
        Position_Case{"SameNames", Row_A + Row_B + Row_A, {false, true, true}},
        Position_Case{"OrderDiffersFromTheRowBefore",
                      Row_A + R"(<row SubIndex="3" Index="2" NByte="4" Address_B1="5" Mnemonic="c"/>)" + Row_B,
                      {false, false, false}},
        Position_Case{"FewerNames", Row_A + R"(<row Index="3" SubIndex="4"/>)" + Row_B, {false, false, false}},
        Position_Case{"OneNameMore",
                      Row_A + R"(<row Index="3" SubIndex="4" NByte="4" Address_B1="5" Mnemonic="c" )"
                              R"(Address_B2="6"/>)",
                      {false, false}},
        Position_Case{"UnknownNamePassedOver",
                      R"(<row Index="1" Other="x" Mnemonic="a"/><row Index="2" Other="y" Mnemonic="b"/>)",
                      {false, true}},
        Position_Case{"RowWithoutAttributes", R"(<row/><row/>)" + Row_A, {false, false, false}},
        Position_Case{"CommentBetween", Row_A + "<!--c-->" + Row_B, {false, false, false}},
        Position_Case{"ElementInsideTheRowBefore",
                      R"(<row Index="1" SubIndex="2" NByte="4" Address_B1="5" Mnemonic="a"><x/></row>)" + Row_B,
                      {false, false}},
        Position_Case{"OtherElementName",
                      Row_A + R"(<rox Index="7" SubIndex="8" NByte="1" Address_B1="9" )"
                              R"(Mnemonic="b"/>)",
                      {false, true}}),
    [](const ::testing::TestParamInfo<Position_Case>& info) { return std::string(info.param.Name); });

// Rows asked for in another order than the file's (the second container first, backwards, a
// row twice) read as by name: what the parse kept is found for each row wherever the reading
// left off, and a row is read by position only after the very row whose names it repeats.
TEST(Row_Positions_Order, ReadsInAnyOrderAsByName)
{
    const std::string swapped = R"(<row SubIndex="3" Index="2" NByte="4" Address_B1="5" Mnemonic="c"/>)";
    std::string bytes = "<DeviceNet_Master_to_SDO_CANopen><SDO_Write>" + Row_A + Row_B + Row_A +
                        "</SDO_Write><SDO_Read>" + Row_B + swapped + Row_A +
                        R"(<row Index="&lt;3&gt;" SubIndex="4"/>)" + "</SDO_Read></DeviceNet_Master_to_SDO_CANopen>";
    pugi::xml_document doc;
    Name_Runs runs;
    ASSERT_TRUE(Parse_Project_Xml("SDO_Server_CANopen.xml", bytes, doc, &runs).Ok);
    const Table_Schema& table = SDO_Server_Schema().Tables[0];
    const pugi::xml_node root = Document_Root(doc);
    const std::vector<pugi::xml_node> read = Container_Rows(root.child("SDO_Read"));
    const std::vector<pugi::xml_node> write = Container_Rows(root.child("SDO_Write"));
    ASSERT_EQ(read.size(), 4u);
    ASSERT_EQ(write.size(), 3u);
    // The swapped row, then a row that repeats the names of the row before it in the file.
    const pugi::xml_node order[] = {read[1], write[1], read[0], write[2], write[1], read[3], read[2], read[3], read[3]};
    Row_Attributes by_runs;
    for (std::size_t k = 0; k < std::size(order); ++k) {
        by_runs.Read(table, order[k], &runs);
        Row_Attributes by_name;
        by_name.Read(table, order[k]);
        EXPECT_EQ(Values_Of(table, by_runs), Values_Of(table, by_name)) << "read " << k + 1;
    }
    EXPECT_STREQ(by_runs.Value(Column::Index), "<3>");
}

// A row that repeats the names of the row before and then names one of them again: the strict
// load refuses the file, whichever name comes twice.
struct Repeat_Case {
    const char* Name;
    const char* Repeated_Row;
    const char* Twice;
};

void PrintTo(const Repeat_Case& c, std::ostream* os)
{
    *os << c.Name;
}

class Row_Positions_Repeat : public ::testing::TestWithParam<Repeat_Case> {};

TEST_P(Row_Positions_Repeat, RefusesTheFile)
{
    const Repeat_Case& c = GetParam();
    test::Temp_Folder dir;
    const std::string path = dir.Write("SDO_Server_CANopen.xml", Server_File(Row_A + Row_B + c.Repeated_Row));
    Table_Pair tables;
    const Table_Load_Result r = Load_Table_File(SDO_Server_Schema(), path, tables);
    ASSERT_FALSE(r.Io.Ok);
    EXPECT_NE(r.Io.Error.find(std::string("the attribute \"") + c.Twice + "\" twice"), std::string::npos) << r.Io.Error;
    EXPECT_TRUE(tables[0].Cell(1, 1).empty()) << "nothing of a refused file reaches the grid";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Row_Positions_Repeat,
    ::testing::Values(
        Repeat_Case{"LastNameAgain",
                    R"(<row Index="1" SubIndex="2" NByte="4" Address_B1="5" Mnemonic="a" Mnemonic="z"/>)", "Mnemonic"},
        Repeat_Case{"FirstNameAgainAtTheEnd",
                    R"(<row Index="1" SubIndex="2" NByte="4" Address_B1="5" Mnemonic="a" Index="9"/>)", "Index"},
        Repeat_Case{"InPlaceOfAName", R"(<row Index="1" SubIndex="2" NByte="4" Index="5" Mnemonic="a"/>)", "Index"}),
    [](const ::testing::TestParamInfo<Repeat_Case>& info) { return std::string(info.param.Name); });

// The grid from a file whose rows take turns between two orders of the same names: each cell
// holds its own attribute, not the one at the same place in the row before.
TEST(Row_Positions_Load, AlternatingOrdersFillEachCellFromItsOwnName)
{
    test::Temp_Folder dir;
    std::string rows;
    for (int r = 1; r <= 6; ++r) {
        const std::string n = std::to_string(r);
        rows += r % 3 == 0
                    ? "<row Mnemonic=\"m" + n + "\" NByte=\"" + n + "\" SubIndex=\"" + n + "\" Index=\"" + n + "\"/>"
                    : "<row Index=\"" + n + "\" SubIndex=\"" + n + "\" NByte=\"" + n + "\" Mnemonic=\"m" + n + "\"/>";
    }
    const std::string path = dir.Write("SDO_Server_CANopen.xml", Server_File(rows));
    Table_Pair tables;
    ASSERT_TRUE(Load_Table_File(SDO_Server_Schema(), path, tables).Io.Ok);
    const Table_Schema& s = SDO_Server_Schema().Tables[0];
    for (int r = 1; r <= 6; ++r) {
        const std::string n = std::to_string(r);
        EXPECT_EQ(tables[0].Cell(r, s.Position(Column::Index)), n) << r;
        EXPECT_EQ(tables[0].Cell(r, s.Position(Column::Sub_Index)), n) << r;
        EXPECT_EQ(tables[0].Cell(r, s.Position(Column::Byte_Count)), n) << r;
        EXPECT_EQ(tables[0].Cell(r, s.Position(Column::Mnemonic)), "m" + n) << r;
    }
}

} // namespace
} // namespace zvz
