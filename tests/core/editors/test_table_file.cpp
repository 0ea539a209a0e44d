// Loading and saving the three table files.
#include <gtest/gtest.h>

#include "../support/temp_folder.h"
#include "core/common/project_xml.h"
#include "core/editors/table_file.h"

using zvz::Table_File_Schema;
using zvz::Table_Pair;

namespace {

// Builds the path of a fixture under the folder the build passes in ZVZ_FIXTURES, e.g.
// "SDO_Server_unclosed.xml" becomes ZVZ_FIXTURES + "/editors/SDO_Server_unclosed.xml".
std::string Fixture(const char* name)
{
    return std::string(ZVZ_FIXTURES) + "/editors/" + name;
}

// Renders tables to text the way a save does, through Build_Table_Xml and Project_Xml_Text, so
// loaded tables can be compared with the expected file bytes without touching the disk.
std::string Text_Of(const Table_File_Schema& s, const Table_Pair& tables)
{
    pugi::xml_document doc;
    zvz::Build_Table_Xml(s, tables, doc);
    return zvz::Project_Xml_Text(doc);
}

// Cell columns count from 1, so cells[0] lands in column 1; an empty vector writes nothing and
// leaves the row blank.
void Set_Row(zvz::Cell_Matrix& m, int row, const std::vector<std::string>& cells)
{
    for (std::size_t c = 0; c < cells.size(); ++c)
        m.Cell(row, static_cast<int>(c + 1)) = cells[c];
}

// One round-trip case: a row for each table of a schema and the exact bytes the saved file must
// hold.
struct Bytes_Case {
    const char* Name;
    // An accessor such as zvz::PDO_Schema, called inside the test to get the schema.
    const Table_File_Schema& (*Schema)();
    std::vector<std::string> First;  // row 1 of the first table; empty: no row
    std::vector<std::string> Second; // row 1 of the second table
    const char* File;
};

// Lets gtest print a failing case by its Name rather than by the raw bytes of the struct.
void PrintTo(const Bytes_Case& c, std::ostream* os)
{
    *os << c.Name;
}

class Table_File_Bytes : public ::testing::TestWithParam<Bytes_Case> {};

// The exact bytes of a small file, and the same bytes again after loading it.
TEST_P(Table_File_Bytes, WritesTheExactFileAndReadsItBack)
{
    const Bytes_Case& c = GetParam();
    const Table_File_Schema& s = c.Schema();
    Table_Pair tables = zvz::Make_Tables(s);
    Set_Row(tables[0], 1, c.First);
    Set_Row(tables[1], 1, c.Second);
    zvz::test::Temp_Folder dir;
    const std::string path = dir.Path(s.File_Name);
    // The saved bytes must match c.File exactly, which fixes the attribute order, writes blank
    // cells as empty attributes and puts the version comment after the root.
    ASSERT_TRUE(zvz::Save_Table_File(s, path, tables).Ok);
    std::string bytes;
    ASSERT_TRUE(zvz::Read_File(path, bytes).Ok);
    EXPECT_EQ(bytes, c.File);

    Table_Pair loaded;
    // Loading the saved file and rendering it again must give the same bytes, and an empty problem
    // text means the load found nothing to report.
    zvz::Table_Load_Result r = zvz::Load_Table_File(s, path, loaded);
    ASSERT_TRUE(r.Io.Ok) << r.Io.Error;
    EXPECT_EQ(zvz::Describe_Load_Problems(s, path, r), "");
    EXPECT_EQ(Text_Of(s, loaded), c.File);
}

// Cases are named by their Name field. SdoClient shows that a leading space (" 4") is kept and
// that "&" and "<" are escaped while ">" is not; the two PDO cases show an empty table written as
// a self-closing container.
INSTANTIATE_TEST_SUITE_P(
    Formats, Table_File_Bytes,
    ::testing::Values(
        Bytes_Case{"SdoServer",
                   zvz::SDO_Server_Schema,
                   {"0x2001", "0", "2", "10", "11"},
                   {},
                   "<DeviceNet_Master_to_SDO_CANopen><SDO_Read><row Index=\"0x2001\" SubIndex=\"0\" NByte=\"2\" "
                   "Address_B1=\"10\" Address_B2=\"11\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/></SDO_Read>"
                   "<SDO_Write/></DeviceNet_Master_to_SDO_CANopen><!--SW_VERSION = 2.002-->"},
        Bytes_Case{"SdoClient",
                   zvz::SDO_Client_Schema,
                   {"3", "0x6000", "1", "1", "100", "0", "xyz", "", "", "a & b"},
                   {" 4", "0x6200", "1", "2", "0", "Y", "2", "3", "", "", "<out>"},
                   "<DeviceNet_Master_to_SDO_CANopen><SDO_Read><row Device_ID=\"3\" Index=\"0x6000\" SubIndex=\"1\" "
                   "NByte=\"1\" Poll_Time=\"100\" Address_B1=\"0\" Address_B2=\"xyz\" Address_B3=\"\" Address_B4=\"\" "
                   "Mnemonic=\"a &amp; b\"/></SDO_Read><SDO_Write><row Device_ID=\" 4\" Index=\"0x6200\" "
                   "SubIndex=\"1\" NByte=\"2\" Poll_Time=\"0\" On_Change=\"Y\" Address_B1=\"2\" Address_B2=\"3\" "
                   "Address_B3=\"\" Address_B4=\"\" Mnemonic=\"&lt;out>\"/></SDO_Write>"
                   "</DeviceNet_Master_to_SDO_CANopen><!--SW_VERSION = 2.002-->"},
        Bytes_Case{"Pdo",
                   zvz::PDO_Schema,
                   {},
                   {"0x181", "2", "4", "5", "", "", "", "", "", "", "100", "Y"},
                   "<DeviceNet_Master_to_PDO><Receive_PDO/><Transmit_PDO><row COB-ID=\"0x181\" Dimension=\"2\" "
                   "Address_B1=\"4\" Address_B2=\"5\" Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" "
                   "Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" Send_Time=\"100\" On_Change=\"Y\" "
                   "Mnemonic=\"\"/></Transmit_PDO></DeviceNet_Master_to_PDO><!--SW_VERSION = 2.002-->"},
        Bytes_Case{"PdoEmpty",
                   zvz::PDO_Schema,
                   {},
                   {},
                   "<DeviceNet_Master_to_PDO><Receive_PDO/><Transmit_PDO/></DeviceNet_Master_to_PDO>"
                   "<!--SW_VERSION = 2.002-->"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Rows 1 to 3 are full, row 4 has a key of two spaces and row 6 has data again; the blank-looking
// key of row 4 ends the rows saved, so three are written. First_Row_Left_Out reports 6, not 4,
// although row 4 holds cells in columns 2 and 3; after reloading nothing is left out and it
// reports 0.
TEST(Table_File_Save, WritesOnlyTheRowsAboveTheFirstBlankKey)
{
    const Table_File_Schema& s = zvz::PDO_Schema();
    Table_Pair tables = zvz::Make_Tables(s);
    for (int r = 1; r <= 3; ++r)
        Set_Row(tables[0], r, {std::to_string(r), "1", "0", "", "", "", "", "", "", "", "0"});
    Set_Row(tables[0], 4, {"  ", "1", "0"});
    Set_Row(tables[0], 6, {"0x300", "1", "0"});
    pugi::xml_document doc;
    zvz::Build_Table_Xml(s, tables, doc);
    // Container_Rows counts the row elements of Receive_PDO in the built document.
    EXPECT_EQ(zvz::Container_Rows(doc.first_child().child("Receive_PDO")).size(), 3u);
    Table_Pair loaded;
    zvz::Tables_From_Xml(s, doc.first_child(), loaded);
    EXPECT_EQ(zvz::Table_Length(s.Tables[0], loaded[0]), 3);
    // Row 4 comes back blank because it was never written.
    EXPECT_TRUE(loaded[0].Cell(4, 2).empty());
    EXPECT_EQ(zvz::First_Row_Left_Out(s.Tables[0], tables[0]), 6);
    EXPECT_EQ(zvz::First_Row_Left_Out(s.Tables[0], loaded[0]), 0);
}

// In the second SDO client table column 6 is On_Change and column 11 is Mnemonic, by the attribute
// order of the SdoClient bytes case. Ticks alone, "N" or "Y", do not make rows 3 and 4 count as
// data left out; a Mnemonic in row 5 does.
TEST(Table_File_Save, TickedBoxesAloneAreNotDataLeftOut)
{
    const Table_File_Schema& s = zvz::SDO_Client_Schema();
    Table_Pair tables = zvz::Make_Tables(s);
    tables[1].Cell(3, 6) = "N";
    tables[1].Cell(4, 6) = "Y";
    EXPECT_EQ(zvz::First_Row_Left_Out(s.Tables[1], tables[1]), 0);
    tables[1].Cell(5, 11) = "note";
    EXPECT_EQ(zvz::First_Row_Left_Out(s.Tables[1], tables[1]), 5);
}

// A missing file is no error: Io.Ok stays true, File_Found is false, the stale cell is cleared,
// the table has 500 data rows and there is no problem text.
TEST(Table_File_Load, MissingFileGivesEmptyTables)
{
    zvz::test::Temp_Folder dir;
    Table_Pair tables = zvz::Make_Tables(zvz::SDO_Server_Schema());
    tables[0].Cell(1, 1) = "stale";
    zvz::Table_Load_Result r = zvz::Load_Table_File(zvz::SDO_Server_Schema(), dir.Path("none.xml"), tables);
    EXPECT_TRUE(r.Io.Ok);
    EXPECT_FALSE(r.File_Found);
    EXPECT_EQ(tables[0].Cell(1, 1), "");
    EXPECT_EQ(tables[0].Data_Rows(), 500);
    EXPECT_EQ(zvz::Describe_Load_Problems(zvz::SDO_Server_Schema(), dir.Path("none.xml"), r), "");
}

// A file that does not parse fails with an error naming the path; Describe_Load_Problems passes
// that error through unchanged, and the tables still come out as 500 blank rows.
TEST(Table_File_Load, MalformedFileNamesItselfAndLoadsNothing)
{
    const std::string path = Fixture("SDO_Server_unclosed.xml");
    Table_Pair tables;
    zvz::Table_Load_Result r = zvz::Load_Table_File(zvz::SDO_Server_Schema(), path, tables);
    EXPECT_FALSE(r.Io.Ok);
    EXPECT_NE(r.Io.Error.find(path), std::string::npos) << r.Io.Error;
    EXPECT_EQ(zvz::Describe_Load_Problems(zvz::SDO_Server_Schema(), path, r), r.Io.Error);
    EXPECT_EQ(tables[0].Data_Rows(), 500);
    EXPECT_EQ(tables[0].Cell(1, 1), "");
}

// An XML declaration before the root element does not stop the root from being found or its rows
// from loading.
TEST(Table_File_Load, DeclarationAheadOfTheRootIsSkipped)
{
    const std::string path = Fixture("PDO_declaration_first.xml");
    Table_Pair tables;
    zvz::Table_Load_Result r = zvz::Load_Table_File(zvz::PDO_Schema(), path, tables);
    EXPECT_TRUE(r.Io.Ok);
    EXPECT_TRUE(r.Root_Found);
    EXPECT_EQ(tables[0].Cell(1, 1), "0x181");
    EXPECT_EQ(zvz::Describe_Load_Problems(zvz::PDO_Schema(), path, r), "");
}

// With Receive_PDO absent only that table stays empty; the problem text quotes the missing
// container name and gives the path, and Transmit_PDO loads as usual.
TEST(Table_File_Load, MissingContainerLeavesItsTableEmpty)
{
    const std::string path = Fixture("PDO_no_receive.xml");
    Table_Pair tables;
    zvz::Table_Load_Result r = zvz::Load_Table_File(zvz::PDO_Schema(), path, tables);
    EXPECT_TRUE(r.Io.Ok);
    EXPECT_FALSE(r.Container_Found[0]);
    EXPECT_TRUE(r.Container_Found[1]);
    EXPECT_EQ(tables[1].Cell(1, 1), "0x201");
    EXPECT_EQ(tables[1].Cell(1, 3), "7");
    EXPECT_EQ(tables[1].Cell(1, 12), ""); // no On_Change attribute: not ticked
    const std::string problems = zvz::Describe_Load_Problems(zvz::PDO_Schema(), path, r);
    EXPECT_NE(problems.find("\"Receive_PDO\""), std::string::npos) << problems;
    EXPECT_NE(problems.find(path), std::string::npos) << problems;
}

// Every child node of a container takes one row, so the comment and the text node leave rows 2 and
// 3 blank and the element of another name fills row 4. Cells are matched by attribute name, and a
// column without an attribute stays blank. Table_Length stops at the first blank key (1),
// First_Row_Left_Out finds row 4, and the problem text names row 2, the first node that is not an
// element.
TEST(Table_File_Load, EveryChildNodeIsOneRowAndAttributesGoByName)
{
    const std::string path = Fixture("SDO_Client_odd_rows.xml");
    const Table_File_Schema& s = zvz::SDO_Client_Schema();
    Table_Pair tables;
    zvz::Table_Load_Result r = zvz::Load_Table_File(s, path, tables);
    ASSERT_TRUE(r.Io.Ok);
    EXPECT_EQ(tables[0].Cell(1, 1), "3");
    EXPECT_EQ(tables[0].Cell(1, 2), "0x2002");
    EXPECT_EQ(tables[0].Cell(1, 5), "50");
    EXPECT_EQ(tables[0].Cell(1, 6), "5");
    EXPECT_EQ(tables[0].Cell(1, 7), "");
    EXPECT_EQ(tables[0].Cell(1, 10), "first");
    EXPECT_EQ(tables[0].Cell(2, 1), "");  // the comment
    EXPECT_EQ(tables[0].Cell(3, 1), "");  // the text
    EXPECT_EQ(tables[0].Cell(4, 1), "4"); // an element of another name still is a row
    EXPECT_EQ(r.First_Non_Element_Row[0], 2);
    EXPECT_EQ(zvz::Table_Length(s.Tables[0], tables[0]), 1);
    EXPECT_EQ(zvz::First_Row_Left_Out(s.Tables[0], tables[0]), 4);
    EXPECT_NE(zvz::Describe_Load_Problems(s, path, r).find("row 2"), std::string::npos);
}

// The grid holds 500 rows, so the first 500 elements load (row 500 holds 0x2000 + 499, written as
// the decimal "8691") and the other 10000 - 500 = 9500 are counted for the first table; the empty
// SDO_Write counts 0.
TEST(Table_File_Load, TenThousandRowsLoadWhatFitsAndCountTheRest)
{
    const Table_File_Schema& s = zvz::SDO_Server_Schema();
    std::string bytes = "<DeviceNet_Master_to_SDO_CANopen><SDO_Read>";
    for (int i = 0; i < 10000; ++i)
        bytes += "<row Index=\"" + std::to_string(0x2000 + i) + "\" SubIndex=\"0\" NByte=\"1\" Address_B1=\"0\"/>";
    bytes += "</SDO_Read><SDO_Write/></DeviceNet_Master_to_SDO_CANopen>";
    zvz::test::Temp_Folder dir;
    Table_Pair tables;
    zvz::Table_Load_Result r = zvz::Load_Table_File(s, dir.Write(s.File_Name, bytes), tables);
    ASSERT_TRUE(r.Io.Ok);
    EXPECT_EQ(tables[0].Data_Rows(), 500);
    EXPECT_EQ(tables[0].Cell(500, 1), std::to_string(0x2000 + 499));
    EXPECT_EQ(r.Rows_Beyond_Grid[0], 9500);
    EXPECT_EQ(r.Rows_Beyond_Grid[1], 0);
    EXPECT_TRUE(zvz::Check_Tables(s, tables, {}).Ok());
}

// Each attribute is 100 * 1024 = 102400 characters. Cells go by attribute name, so Mnemonic lands
// in column 12 and Address_B2 in column 4 although Mnemonic comes first in the file; a save and a
// second load keep the long value whole.
TEST(Table_File_Load, HundredKilobyteAttributesSurviveARoundTrip)
{
    const Table_File_Schema& s = zvz::PDO_Schema();
    const std::string big(100 * 1024, 'm');
    const std::string bytes = "<DeviceNet_Master_to_PDO><Receive_PDO><row COB-ID=\"0x181\" Dimension=\"1\" "
                              "Address_B1=\"0\" TimeOut=\"0\" Mnemonic=\"" +
                              big + "\" Address_B2=\"" + big + "\"/></Receive_PDO></DeviceNet_Master_to_PDO>";
    zvz::test::Temp_Folder dir;
    Table_Pair tables;
    ASSERT_TRUE(zvz::Load_Table_File(s, dir.Write("in.xml", bytes), tables).Io.Ok);
    EXPECT_EQ(tables[0].Cell(1, 12), big);
    EXPECT_TRUE(zvz::Check_Tables(s, tables, {}).Ok());
    ASSERT_TRUE(zvz::Save_Table_File(s, dir.Path("out.xml"), tables).Ok);
    Table_Pair again;
    ASSERT_TRUE(zvz::Load_Table_File(s, dir.Path("out.xml"), again).Io.Ok);
    EXPECT_EQ(again[0].Cell(1, 4), big);
}

} // namespace
