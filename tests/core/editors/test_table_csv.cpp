// Tables as CSV files: reading what spreadsheets write, and the table command over whole
// project folders (round trips byte for byte, refused imports leave the files alone).
#include <gtest/gtest.h>

#include <cstdlib>

#include "../support/cli.h"
#include "../support/temp_folder.h"
#include "core/editors/table_csv.h"
#include "core/editors/table_file.h"

namespace {

using zvz::Cell_Matrix;

// The SDO client write table: Device_ID .. Poll_Time, On_Change (a box), four addresses, Mnemonic.
const zvz::Table_Schema& Client_Write()
{
    // Tables[1] is the write table: eleven columns, with On_Change at column 6 and Mnemonic at 11.
    return zvz::SDO_Client_Schema().Tables[1];
}

Cell_Matrix Empty_Client_Write()
{
    // A fresh empty grid of the write table's shape, taken out of a new pair.
    return zvz::Make_Tables(zvz::SDO_Client_Schema())[1];
}

TEST(Table_Csv, SemicolonFileWithBomAndColumnsInAnotherOrder)
{
    // As a German spreadsheet saves "CSV (UTF-8)": byte-order mark, ";" and decimal commas in text.
    const std::string csv = "\xEF\xBB\xBFMnemonic;Index;Device_ID;On_Change;NByte\r\n"
                            "\"Drehzahl; Soll\";0x6040;2;x;2\r\n"
                            "Grüße 1,5;0x6041;3;;4\r\n";
    Cell_Matrix table = Empty_Client_Write();
    // Columns are matched by header name, not by position. The ';' separator and the leading
    // byte-order mark must both be handled, or Mnemonic would not match.
    const zvz::Check_Result r = zvz::Table_From_Csv(Client_Write(), csv, table);
    ASSERT_TRUE(r.Ok()) << r.Message();
    EXPECT_EQ(table.Cell(1, 1), "2");
    EXPECT_EQ(table.Cell(1, 2), "0x6040");
    EXPECT_EQ(table.Cell(1, 4), "2");
    // The box cell's "x" is stored as "Y".
    EXPECT_EQ(table.Cell(1, 6), "Y");
    EXPECT_EQ(table.Cell(1, 11), "Drehzahl; Soll");
    EXPECT_EQ(table.Cell(2, 6), "") << "an empty box cell stays never touched";
    EXPECT_EQ(table.Cell(2, 11), "Grüße 1,5");
    EXPECT_EQ(table.Cell(2, 5), "") << "a missing column is blank";
    // Two data rows were read, so the table's length is 2.
    EXPECT_EQ(zvz::Table_Length(Client_Write(), table), 2);
}

TEST(Table_Csv, WindowsTextIsReadAsWindows1252)
{
    // "Motor ÜS – 5 €" in Windows-1252, "," separator, LF line ends.
    const std::string csv = "Device_ID,Index,Mnemonic\n1,0x2000,Motor \xDCS \x96 5 \x80\n";
    Cell_Matrix table = Empty_Client_Write();
    ASSERT_TRUE(zvz::Table_From_Csv(Client_Write(), csv, table).Ok());
    EXPECT_EQ(table.Cell(1, 11), "Motor ÜS – 5 €");
}

TEST(Table_Csv, ExportedTableReadsBackCellForCell)
{
    Cell_Matrix table = Empty_Client_Write();
    // Mnemonics with separators, quotes, a line break, edge spaces and a non-ASCII character, all
    // of which must survive quoting unchanged.
    const std::vector<std::string> tricky = {"a,b", "say \"hi\"", "two\r\nlines", " padded ", "x;y", "€"};
    for (int r = 1; r <= static_cast<int>(tricky.size()); ++r) {
        // Every other cell gets a distinct number, r * 100 + c, e.g. 305 for row 3, column 5.
        for (int c = 1; c <= table.Data_Columns(); ++c)
            table.Cell(r, c) = std::to_string(r * 100 + c);
        // On_Change cycles through Y, N and blank for rows 1, 2 and 3.
        table.Cell(r, 6) = r % 3 == 0 ? "" : r % 3 == 1 ? "Y" : "N";
        table.Cell(r, 11) = tricky[static_cast<std::size_t>(r - 1)];
    }
    const std::string csv = zvz::Table_To_Csv(Client_Write(), table);
    // The header is the schema's attribute names in column order, ended by CRLF.
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
              "Device_ID,Index,SubIndex,NByte,Poll_Time,On_Change,Address_B1,Address_B2,Address_B3,Address_B4,"
              "Mnemonic");
    Cell_Matrix back = Empty_Client_Write();
    ASSERT_TRUE(zvz::Table_From_Csv(Client_Write(), csv, back).Ok());
    // Compares the whole grid, so rows beyond the six written must also come back empty.
    for (int r = 1; r <= table.Data_Rows(); ++r)
        for (int c = 1; c <= table.Data_Columns(); ++c)
            ASSERT_EQ(back.Cell(r, c), table.Cell(r, c)) << "row " << r << " column " << c;
}

// A CSV that Table_From_Csv must refuse, with the expected string index and the suffix that
// details the fault.
struct Refused_Case {
    const char* Name;
    std::string Csv;
    int String_Index;
    const char* Suffix;
};

void PrintTo(const Refused_Case& c, std::ostream* os)
{
    *os << c.Name;
}

// A header of just Index followed by rows copies of 0x2000, used to test the row limit.
std::string Index_Lines(int rows)
{
    std::string csv = "Index\r\n";
    for (int r = 0; r < rows; ++r)
        csv += "0x2000\r\n";
    return csv;
}

class Table_Csv_Refused : public ::testing::TestWithParam<Refused_Case> {};

TEST_P(Table_Csv_Refused, NamesTheFaultAndLeavesTheTable)
{
    const Refused_Case& c = GetParam();
    Cell_Matrix table = Empty_Client_Write();
    // A marker: a refused import must leave it in place and add no row.
    table.Cell(1, 1) = "kept";
    const zvz::Check_Result r = zvz::Table_From_Csv(Client_Write(), c.Csv, table);
    EXPECT_EQ(zvz::Index_Of(r.String_Index), c.String_Index);
    EXPECT_EQ(r.Suffix, c.Suffix);
    EXPECT_EQ(table.Cell(1, 1), "kept");
    EXPECT_EQ(table.Cell(2, 1), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Table_Csv_Refused,
    ::testing::Values(
        Refused_Case{"Empty", "\r\n\r\n", 1363, ""},
        Refused_Case{"UnknownColumns", "Index,Colour,Device_ID,Size\r\n1,2,3,4\r\n", 1364, "Colour, Size"},
        Refused_Case{"ColumnTwice", "Index;Mnemonic;Index\r\n", 1365, "Index"},
        Refused_Case{"MoreCellsThanNames", "Index,Device_ID\r\n1,2\r\n1,2,3\r\n", 1367, "3"},
        Refused_Case{"UnclosedQuote", "Index,Mnemonic\r\n1,ok\r\n2,\"never\r\n", 1368, "3"},
        Refused_Case{"BoxValue", "Index,On_Change\r\n1,Y\r\n2,maybe\r\n", 1369, "3, On_Change = \"maybe\""},
        Refused_Case{"TooManyRows", Index_Lines(257), 1366, "257 > 256"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The table command as the real program, over a copy of a project folder.
zvz::test::Cli_Run Table_Command(const std::string& args)
{
    // Runs the program's table subcommand. The result carries the exit code and the stderr text.
    return zvz::test::Run_Cli("table " + args);
}

// A read failure fails the test without stopping it, and whatever was read is returned.
std::string Read(const std::string& path)
{
    std::string bytes;
    EXPECT_TRUE(zvz::Read_File(path, bytes).Ok) << path;
    return bytes;
}

// A project whose six tables hold the example's rows and rows with texts that need quoting.
class Table_Command_Project : public ::testing::Test {
protected:
    // Copies the example project's four files, then rewrites each table file so both tables hold
    // row 1 plus four copies of it. Each copy has its last column replaced by a text that needs
    // quoting or care in CSV.
    void SetUp() override
    {
        const std::string example = std::string(ZVZ_FIXTURES) + "/compiler/example/";
        for (const char* name : {"ParGen.xml", "SDO_Server_CANopen.xml", "SDO_Client_CANopen.xml", "PDO_CANopen.xml"})
            Dir.Write(name, Read(example + name));
        const std::vector<std::string> tricky = {"a,b; c", "say \"hi\"", "Grüße €", " padded "};
        for (const zvz::Table_File_Schema* schema :
             {&zvz::SDO_Server_Schema(), &zvz::SDO_Client_Schema(), &zvz::PDO_Schema()}) {
            zvz::Table_Pair tables;
            zvz::Load_Table_File(*schema, Dir.Path(schema->File_Name), tables);
            for (std::size_t t = 0; t < 2; ++t) {
                const int columns = tables[t].Data_Columns();
                for (int r = 2; r <= 1 + static_cast<int>(tricky.size()); ++r) {
                    for (int c = 1; c <= columns; ++c)
                        tables[t].Cell(r, c) = tables[t].Cell(1, c);
                    tables[t].Cell(r, columns) = tricky[static_cast<std::size_t>(r - 2)];
                }
            }
            // Saved first, so every test starts from files this program wrote.
            ASSERT_TRUE(zvz::Save_Table_File(*schema, Dir.Path(schema->File_Name), tables).Ok);
        }
    }

    // Single quotes keep the folder path as one argument on the command line.
    std::string Project() const { return "'" + Dir.Dir() + "'"; }

    zvz::test::Temp_Folder Dir;
};

TEST_F(Table_Command_Project, ExportThenImportWritesTheSameFileForEveryTable)
{
    const std::pair<const char*, const char*> tables[] = {{"sdo-server-read", "SDO_Server_CANopen.xml"},
                                                          {"sdo-server-write", "SDO_Server_CANopen.xml"},
                                                          {"sdo-client-read", "SDO_Client_CANopen.xml"},
                                                          {"sdo-client-write", "SDO_Client_CANopen.xml"},
                                                          {"pdo-receive", "PDO_CANopen.xml"},
                                                          {"pdo-transmit", "PDO_CANopen.xml"}};
    for (const auto& [table, file] : tables) {
        const std::string before = Read(Dir.Path(file));
        const std::string csv = Dir.Path(std::string(table) + ".csv");
        ASSERT_EQ(Table_Command("export " + Project() + " " + table + " -o '" + csv + "'").Exit, 0) << table;
        // CSV quoting doubles inner quotes, so say "hi" is written as "say ""hi""".
        EXPECT_NE(Read(csv).find("\"say \"\"hi\"\"\""), std::string::npos) << table;
        const zvz::test::Cli_Run run = Table_Command("import " + Project() + " " + table + " '" + csv + "'");
        ASSERT_EQ(run.Exit, 0) << table << ": " << run.Err;
        // Importing what was just exported must rewrite the file byte for byte, the other table of
        // the file included.
        EXPECT_EQ(Read(Dir.Path(file)), before) << table;
    }
}

TEST_F(Table_Command_Project, ImportReplacesOneTableAndKeepsTheOther)
{
    // Server write columns given by name with ';' separators. Columns the header leaves out stay
    // blank.
    const std::string csv = Dir.Write("in.csv", "Index;SubIndex;NByte;Address_B1;Address_B2;Mnemonic\r\n"
                                                "0x2100;1;2;0;1;Neu\r\n");
    ASSERT_EQ(Table_Command("import " + Project() + " sdo-server-write '" + csv + "'").Exit, 0);
    zvz::Table_Pair tables;
    zvz::Load_Table_File(zvz::SDO_Server_Schema(), Dir.Path("SDO_Server_CANopen.xml"), tables);
    EXPECT_EQ(zvz::Table_Length(zvz::SDO_Server_Schema().Tables[1], tables[1]), 1);
    // Column 8 of the server table is Mnemonic.
    EXPECT_EQ(tables[1].Cell(1, 8), "Neu");
    // The read table keeps the five rows SetUp wrote.
    EXPECT_EQ(zvz::Table_Length(zvz::SDO_Server_Schema().Tables[0], tables[0]), 5);
}

struct Refused_Import {
    const char* Name;
    std::string Csv;
    const char* Message; // a part of the message on stderr
};

void PrintTo(const Refused_Import& c, std::ostream* os)
{
    *os << c.Name;
}

// The project fixture plus a parameter, so every refused CSV starts from the same files.
class Table_Command_Refused : public Table_Command_Project, public ::testing::WithParamInterface<Refused_Import> {};

TEST_P(Table_Command_Refused, WritesNothing)
{
    const std::string before = Read(Dir.Path("SDO_Server_CANopen.xml"));
    const std::string csv = Dir.Write("in.csv", GetParam().Csv);
    const zvz::test::Cli_Run run = Table_Command("import " + Project() + " sdo-server-read '" + csv + "'");
    EXPECT_EQ(run.Exit, 1);
    EXPECT_NE(run.Err.find(GetParam().Message), std::string::npos) << run.Err;
    EXPECT_EQ(Read(Dir.Path("SDO_Server_CANopen.xml")), before);
    // The folder holds the four project files and in.csv. Any further entry is a leftover of the
    // import.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir.Dir()), {}), 5) << "no temporary file left";
}

// FailingRow's message puts the container, row, column and value before the check's own text.
// RowsAfterABlankKey is refused because a data row follows one with a blank Index.
INSTANTIATE_TEST_SUITE_P(
    Cases, Table_Command_Refused,
    ::testing::Values(
        // Row 2's second address is beyond the DeviceNet input size of 16.
        Refused_Import{"FailingRow",
                       "Index,SubIndex,NByte,Address_B1,Address_B2\r\n0x2000,0,1,0\r\n0x2001,0,2,3,16\r\n",
                       "\"SDO_Read\" row 2, Address_B2 = \"16\": Error row 2"},
        Refused_Import{"UnknownColumn", "Index,Colour\r\n", "in.csv: Unknown columns in the CSV file: Colour"},
        Refused_Import{"RowsAfterABlankKey",
                       "Index,SubIndex,NByte,Address_B1\r\n0x2000,0,1,0\r\n,,,\r\n0x2001,0,1,1\r\n",
                       "row 3 of \"SDO_Read\" lies below a row with a blank Index"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Exit code 2 marks usage errors: no subcommand, an unknown table name, import without a CSV path,
// or an unknown option. A project folder that doesn't exist gives 1.
TEST_F(Table_Command_Project, UsageErrors)
{
    EXPECT_EQ(Table_Command("").Exit, 2);
    EXPECT_EQ(Table_Command("export " + Project() + " sdo-sever-read").Exit, 2);
    EXPECT_EQ(Table_Command("import " + Project() + " pdo-receive").Exit, 2);
    EXPECT_EQ(Table_Command("export " + Project() + " pdo-receive -x").Exit, 2);
    EXPECT_EQ(Table_Command("export /no/such/folder pdo-receive").Exit, 1);
}

} // namespace
