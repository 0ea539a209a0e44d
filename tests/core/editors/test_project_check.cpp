// The whole-project check over small projects with planted faults, and its command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "../support/cli.h"
#include "../support/temp_folder.h"
#include "core/editors/project_check.h"

namespace {

using namespace zvz;

// One finding as a line: severity, code, file, table, row, column, and for an overlap its
// byte and rows.
std::string Line(const Finding& f)
{
    // The severity word comes first and the fields follow separated by spaces. A ParGen.xml
    // finding has an empty table name, which leaves two spaces in a row, as the expected lines
    // show.
    std::string s = std::string(f.Level == Severity::Error ? "error " : "warning ") + f.Code + " " + f.Where.File() +
                    " " + f.Where.Table() + " " + std::to_string(f.Where.Row) + " " + f.Column_Name;
    // Only overlap findings carry an area, a byte and the list of rows claiming that byte. The
    // rows are printed in the order Rows holds them.
    if (f.Code == "overlap") {
        s += " " + f.Area + " byte " + std::to_string(f.Byte) + ":";
        for (const Row_Ref& r : f.Rows)
            s += " " + r.Table() + "/" + std::to_string(r.Row);
    }
    return s;
}

// Rows of the three table files, as the editors write them (unlisted cells blank).
std::string Server(const std::string& read, const std::string& write)
{
    // Wraps read rows and write rows in the two sections the SDO tables use. Either argument may
    // be empty to leave that section without rows.
    return "<DeviceNet_Master_to_SDO_CANopen><SDO_Read>" + read + "</SDO_Read><SDO_Write>" + write +
           "</SDO_Write></DeviceNet_Master_to_SDO_CANopen>";
}
// addresses is raw attribute text such as Address_B1="5". The fixed mnemonic "m" lets the map
// tests check Mnemonic_Of.
std::string Server_Row(const char* index, const char* sub, const char* bytes, const std::string& addresses)
{
    return std::string("<row Index=\"") + index + "\" SubIndex=\"" + sub + "\" NByte=\"" + bytes + "\" " + addresses +
           " Mnemonic=\"m\"/>";
}
std::string Client(const std::string& read, const std::string& write)
{
    return "<DeviceNet_Master_to_SDO_CANopen><SDO_Read>" + read + "</SDO_Read><SDO_Write>" + write +
           "</SDO_Write></DeviceNet_Master_to_SDO_CANopen>";
}
std::string Client_Row(const char* device, const char* index, const char* bytes, const std::string& addresses)
{
    // SubIndex is always 0 and Poll_Time always 100 here, so only device, index, size and
    // addresses vary between client rows.
    return std::string("<row Device_ID=\"") + device + "\" Index=\"" + index + "\" SubIndex=\"0\" NByte=\"" + bytes +
           "\" Poll_Time=\"100\" " + addresses + " Mnemonic=\"c\"/>";
}
std::string Pdo(const std::string& receive, const std::string& transmit)
{
    return "<DeviceNet_Master_to_PDO><Receive_PDO>" + receive + "</Receive_PDO><Transmit_PDO>" + transmit +
           "</Transmit_PDO></DeviceNet_Master_to_PDO>";
}
std::string Receive_Row(const char* cob_id, const char* dimension, const std::string& addresses)
{
    // Receive rows carry mnemonic "r" and transmit rows "t", so the map tests can tell PDO uses
    // apart from SDO ones.
    return std::string("<row COB-ID=\"") + cob_id + "\" Dimension=\"" + dimension + "\" " + addresses +
           " TimeOut=\"0\" Mnemonic=\"r\"/>";
}
std::string Transmit_Row(const char* cob_id, const char* dimension, const std::string& addresses)
{
    return std::string("<row COB-ID=\"") + cob_id + "\" Dimension=\"" + dimension + "\" " + addresses +
           " Send_Time=\"0\" Mnemonic=\"t\"/>";
}

// Files are name and content pairs written into a fresh folder. Findings is the full expected
// output of Line, in order.
struct Check_Case {
    const char* Name;
    std::vector<std::pair<const char*, std::string>> Files;
    std::vector<std::string> Findings;
};

void PrintTo(const Check_Case& c, std::ostream* os)
{
    *os << c.Name;
}

class Whole_Project_Check : public ::testing::TestWithParam<Check_Case> {};

// The whole list is compared in order, so an extra, missing or reordered finding fails the case.
TEST_P(Whole_Project_Check, FindsExactlyThePlantedFaults)
{
    const Check_Case& c = GetParam();
    test::Temp_Folder dir;
    for (const auto& [name, bytes] : c.Files)
        dir.Write(name, bytes);
    const Project_Check result = Check_Project(dir.Dir());
    std::vector<std::string> lines;
    for (const Finding& f : result.Findings)
        lines.push_back(Line(f));
    EXPECT_EQ(lines, c.Findings);
}

const char* const S = "SDO_Server_CANopen.xml";
const char* const C = "SDO_Client_CANopen.xml";
const char* const P = "PDO_CANopen.xml";

// The overlap cases show the finding placed on the later row, naming every row that claims the
// byte. Bytes beyond a row's NByte are ignored, and bytes several taking rows read are no
// conflict. Duplicate keys compare by value: 8192 equals 0x2000, so server read row 4 repeats row
// 2. Client row 3 (device 2, index 4096) repeats row 1, but row 2 with device 3 does not. The
// server write row 0x2000/1 is not flagged against the identical read row.
INSTANTIATE_TEST_SUITE_P(
    Projects, Whole_Project_Check,
    ::testing::Values(
        Check_Case{"EmptyFolder", {}, {}},
        Check_Case{"TwoRowsFillOneByte",
                   {{S, Server("", Server_Row("0x2000", "1", "1", "Address_B1=\"5\""))},
                    {P, Pdo(Receive_Row("0x201", "1", "Address_B1=\"5\""), "")}},
                   {"error overlap PDO_CANopen.xml Receive_PDO 1 Address_B1 DN_NB_OUT byte 5: SDO_Write/1 "
                    "Receive_PDO/1"}},
        Check_Case{"OneRowTwice",
                   {{P, Pdo(Receive_Row("0x201", "3", "Address_B1=\"7\" Address_B2=\"8\" Address_B3=\"7\""), "")}},
                   {"error overlap PDO_CANopen.xml Receive_PDO 1 Address_B3 DN_NB_OUT byte 7: Receive_PDO/1"}},
        // Only the bytes within N Byte count: Address_B2 of a one-byte row is not used.
        Check_Case{"AcrossTablesWithinNByte",
                   {{S, Server("", Server_Row("0x2000", "1", "1", "Address_B1=\"1\" Address_B2=\"0\""))},
                    {C, Client(Client_Row("2", "0x1000", "2", "Address_B1=\"0\" Address_B2=\"1\""), "")}},
                   {"error overlap SDO_Client_CANopen.xml SDO_Read 1 Address_B2 DN_NB_OUT byte 1: SDO_Write/1 "
                    "SDO_Read/1"}},
        Check_Case{"SharedTakingBytesAreNoConflict",
                   {{S, Server(Server_Row("0x2000", "1", "1", "Address_B1=\"3\""), "")},
                    {C, Client("", Client_Row("2", "0x1000", "1", "Address_B1=\"3\""))},
                    {P, Pdo("", Transmit_Row("0x181", "2", "Address_B1=\"3\" Address_B2=\"3\""))}},
                   {}},
        Check_Case{
            "CobIds",
            {{P, Pdo(Receive_Row("0x201", "1", "Address_B1=\"0\"") + Receive_Row("0x201", "1", "Address_B1=\"1\"") +
                         Receive_Row("0x181", "1", "Address_B1=\"2\""),
                     Transmit_Row("0x181", "1", "Address_B1=\"0\"") + Transmit_Row("385", "1", "Address_B1=\"1\"") +
                         Transmit_Row("0x182", "1", "Address_B1=\"2\""))}},
            {"warning cob-id PDO_CANopen.xml Receive_PDO 2 COB-ID",
             "warning cob-id PDO_CANopen.xml Transmit_PDO 1 COB-ID",
             "error cob-id PDO_CANopen.xml Transmit_PDO 2 COB-ID",
             "warning cob-id PDO_CANopen.xml Transmit_PDO 2 COB-ID"}},
        Check_Case{"SubIndex0AndDuplicates",
                   {{S, Server(Server_Row("0x2000", "0", "4",
                                          "Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"2\" "
                                          "Address_B4=\"3\"") +
                                   Server_Row("0x2000", "1", "1", "Address_B1=\"4\"") +
                                   Server_Row("0x2001", "0", "2", "Address_B1=\"5\" Address_B2=\"6\"") +
                                   Server_Row("8192", "1", "1", "Address_B1=\"7\""),
                               Server_Row("0x2000", "1", "1", "Address_B1=\"0\""))},
                    {C, Client(Client_Row("2", "0x1000", "1", "Address_B1=\"10\"") +
                                   Client_Row("3", "0x1000", "1", "Address_B1=\"11\"") +
                                   Client_Row("2", "4096", "1", "Address_B1=\"12\""),
                               "")}},
                   {"warning sub0 SDO_Server_CANopen.xml SDO_Read 1 NByte",
                    "warning duplicate SDO_Server_CANopen.xml SDO_Read 4 SubIndex",
                    "warning duplicate SDO_Client_CANopen.xml SDO_Read 3 SubIndex"}},
        // Every failing row in the order check meets them, ParGen.xml first with one finding per
        // element; a damaged file; rows the editor would drop.
        Check_Case{"RowsFilesAndDroppedRows",
                   {{"ParGen.xml", "<Par_Gen><CAN_ID_DEV>0</CAN_ID_DEV><DN_ID>64</DN_ID></Par_Gen>"},
                    {S, Server(Server_Row("0x1000", "1", "1", "Address_B1=\"0\"") + "<row/>" +
                                   Server_Row("0x2000", "1", "3", "Address_B1=\"0\""),
                               Server_Row("0x2000", "1", "1", "Address_B1=\"455\""))},
                    {C, "<R><SDO_Read></R>"},
                    {P, "<DeviceNet_Master_to_PDO><Receive_PDO/></DeviceNet_Master_to_PDO>"}},
                   {"error row ParGen.xml  0 CAN_ID_DEV", "error row ParGen.xml  0 DN_ID",
                    "error file SDO_Server_CANopen.xml SDO_Read 2 Index",
                    "error row SDO_Server_CANopen.xml SDO_Read 1 Index",
                    "error row SDO_Server_CANopen.xml SDO_Write 1 Address_B1", "error file SDO_Client_CANopen.xml  0 ",
                    "error file PDO_CANopen.xml Transmit_PDO 0 "}}),
    [](const auto& info) { return std::string(info.param.Name); });

// SDO_Read and Transmit_PDO bytes land in DN_NB_IN, while SDO_Write and Receive_PDO bytes land in
// DN_NB_OUT. Both areas take their sizes from ParGen.xml. Byte 4 is read by two rows, so it is
// shared. Output byte 9 is written by two rows, so it conflicts.
TEST(Whole_Project_Check_Map, ColoursEveryUsedByteAndMarksSharedAndConflictingOnes)
{
    test::Temp_Folder dir;
    dir.Write("ParGen.xml", "<Par_Gen><DN_NB_IN>20</DN_NB_IN><DN_NB_OUT>10</DN_NB_OUT></Par_Gen>");
    dir.Write(S, Server(Server_Row("0x2000", "1", "2", "Address_B1=\"3\" Address_B2=\"4\""),
                        Server_Row("0x2000", "2", "1", "Address_B1=\"9\"")));
    dir.Write(P, Pdo(Receive_Row("0x201", "1", "Address_B1=\"9\""), Transmit_Row("0x181", "1", "Address_B1=\"4\"")));
    const Project_Check result = Check_Project(dir.Dir());
    const Data_Area& in = result.Areas[0];
    const Data_Area& out = result.Areas[1];
    EXPECT_EQ(in.Name, "DN_NB_IN");
    EXPECT_EQ(in.Size, 20);
    EXPECT_EQ(out.Size, 10);
    EXPECT_EQ(in.Uses_Of(3).size(), 1u);
    EXPECT_TRUE(in.Shared(4));
    EXPECT_FALSE(in.Conflict(4));
    EXPECT_TRUE(out.Conflict(9));
    EXPECT_FALSE(out.Shared(9));
    EXPECT_TRUE(in.Uses_Of(0).empty());
    const Byte_Use& use = in.Uses_Of(3)[0];
    // The table index 0 means the server's SDO_Read, and rows are numbered from 1. Column numbers
    // are the schema's own, and the server's Address_B1 is 4.
    EXPECT_EQ(use.Where, (Row_Ref{&SDO_Server_Schema(), 0, 1}));
    EXPECT_EQ(use.Column, 4);
    EXPECT_EQ(in.Mnemonic_Of(use), "m");
}

// The uses of each byte in one list by byte: a byte's uses keep the order in which the files
// and rows name it, and a row's bytes share its one mnemonic.
TEST(Whole_Project_Check_Map, ListsEachBytesUsesInTheOrderTheTablesNameThem)
{
    // The server file is scanned before the PDO file, and within a table rows go in order. So the
    // uses of byte 5 list both server rows before the transmit row.
    test::Temp_Folder dir;
    dir.Write("ParGen.xml", "<Par_Gen><DN_NB_IN>20</DN_NB_IN><DN_NB_OUT>10</DN_NB_OUT></Par_Gen>");
    dir.Write(S, Server(Server_Row("0x2000", "1", "2", "Address_B1=\"5\" Address_B2=\"2\"") +
                            Server_Row("0x2000", "2", "1", "Address_B1=\"5\""),
                        ""));
    dir.Write(P, Pdo("", Transmit_Row("0x181", "2", "Address_B1=\"2\" Address_B2=\"5\"")));
    const Project_Check result = Check_Project(dir.Dir());
    const Data_Area& in = result.Areas[0];
    const Row_Ref first{&SDO_Server_Schema(), 0, 1};
    const Row_Ref second{&SDO_Server_Schema(), 0, 2};
    const Row_Ref transmit{&PDO_Schema(), 1, 1};
    struct Use {
        Row_Ref Where;
        int Column;
        std::string Mnemonic;
        bool operator==(const Use&) const = default;
    };
    const auto uses_of = [&](int byte) {
        std::vector<Use> uses;
        for (const Byte_Use& u : in.Uses_Of(byte))
            uses.push_back({u.Where, u.Column, in.Mnemonic_Of(u)});
        return uses;
    };
    EXPECT_EQ(uses_of(2), (std::vector<Use>{{first, 5, "m"}, {transmit, 3, "t"}}));
    EXPECT_EQ(uses_of(5), (std::vector<Use>{{first, 4, "m"}, {second, 4, "m"}, {transmit, 4, "t"}}));
    // Every byte other than 2 and 5 must have an empty use list, across the whole area size of 20.
    for (int b = 0; b < in.Size; ++b)
        EXPECT_EQ(in.Uses_Of(b).empty(), b != 2 && b != 5) << b;
    // Bytes 2 and 5 are both claimed first by the same server row, so their uses must carry the
    // same mnemonic value.
    EXPECT_EQ(in.Uses_Of(2)[0].Mnemonic, in.Uses_Of(5)[0].Mnemonic) << "one row, one mnemonic";
    // Byte 5 is read by three rows, so it counts as shared. Byte 3 has no use, so it does not.
    EXPECT_TRUE(in.Shared(5));
    EXPECT_FALSE(in.Shared(3));
}

// %n is replaced by the nth argument, counting from 1. A marker past the argument list, or a
// percent sign with no digit after it, stays as literal text.
TEST(Whole_Project_Check_Text, FormatsNumberedArguments)
{
    EXPECT_EQ(Format_Text("%2 of %1, 100%", {"a", "b"}), "b of a, 100%");
    EXPECT_EQ(Format_Text("%3%", {"a"}), "%3%");
}

struct Format_Case {
    const char* Name;
    const char* Text;
    std::vector<std::string_view> Args;
    const char* Expected;
};

void PrintTo(const Format_Case& c, std::ostream* os)
{
    *os << c.Name;
}

class Format_Text_Runs : public ::testing::TestWithParam<Format_Case> {};

// The text around and between the markers is copied in runs: every byte of it must arrive,
// once, in its place.
TEST_P(Format_Text_Runs, CopiesTheTextAroundEachArgument)
{
    const Format_Case& c = GetParam();
    EXPECT_EQ(Format_Text(c.Text, std::span<const std::string_view>(c.Args)), c.Expected);
}

// "%%1" gives "%a" because the first percent sign is plain text, not an escape. Argument text is
// not scanned again, so an inserted "%2" stays as it is. %0 is never a marker.
INSTANTIATE_TEST_SUITE_P(
    Cases, Format_Text_Runs,
    ::testing::Values(Format_Case{"NoMarker", "plain text", {"a"}, "plain text"},
                      Format_Case{"OnlyAMarker", "%1", {"abc"}, "abc"},
                      Format_Case{"MarkersSideBySide", "%1%2%1", {"x", "yz"}, "xyzx"},
                      Format_Case{"PercentBeforeAMarker", "%%1", {"a"}, "%a"},
                      Format_Case{"PercentAtTheEnd", "row %1 %", {"7"}, "row 7 %"},
                      Format_Case{"MarkerBeyondTheArguments", "%1 and %2 and %9", {"a"}, "a and %2 and %9"},
                      Format_Case{"PercentZeroIsText", "%0%1", {"a"}, "%0a"},
                      Format_Case{"ArgumentHoldingAMarker", "[%1] %2", {"%2", "b"}, "[%2] b"},
                      Format_Case{"EmptyArgument", "<%1>", {""}, "<>"},
                      Format_Case{"NoArguments", "%1 left", {}, "%1 left"}, Format_Case{"EmptyText", "", {"a"}, ""}),
    [](const ::testing::TestParamInfo<Format_Case>& i) { return std::string(i.param.Name); });

// ---- The command line ----

using test::Cli_Run;
using test::Run_Cli;

// ZVZ_FIXTURES is defined outside these files and gives the folder holding the fixture project and
// its golden JSON.
const std::string Fixture = std::string(ZVZ_FIXTURES) + "/check/conflicts";

// The JSON report keeps its shape: compared whole with the golden file, the project folder
// aside. Each finding has the same keys in the same order.
TEST(Check_All_Command, JsonMatchesTheGoldenFile)
{
    // Findings make the command exit with 1 and leave stderr empty, with the report on stdout.
    const Cli_Run run = Run_Cli("check --all --json " + Fixture);
    EXPECT_EQ(run.Exit, 1) << run.Err;
    EXPECT_EQ(run.Err, "");
    auto report = nlohmann::ordered_json::parse(run.Out);
    EXPECT_EQ(report["project"], Fixture);
    // The absolute fixture path varies by machine, so it is replaced with a fixed name before the
    // comparison.
    report["project"] = "conflicts";
    // Two-space indentation plus a final newline matches the layout of the golden file.
    std::string text = report.dump(2) + "\n";
    // Messages name files by the path the command was given.
    for (std::size_t at; (at = text.find(Fixture)) != std::string::npos;)
        text.replace(at, Fixture.size(), "conflicts");
    std::string golden;
    ASSERT_TRUE(Read_File(std::string(ZVZ_FIXTURES) + "/check/conflicts.json", golden).Ok);
    EXPECT_EQ(text, golden) << text;

    // ordered_json keeps the keys in the order they were read, so this check sees their real
    // order. Overlap findings append area, byte and rows after the common seven keys.
    const std::vector<std::string> keys = {"severity", "code", "file", "table", "row", "column", "message"};
    for (const auto& f : report["findings"]) {
        std::vector<std::string> have;
        for (const auto& [key, value] : f.items())
            have.push_back(key);
        std::vector<std::string> want = keys;
        if (f["code"] == "overlap")
            want.insert(want.end(), {"area", "byte", "rows"});
        EXPECT_EQ(have, want);
    }
}

// Plain lines, one per finding; the first row finding is the message check prints.
TEST(Check_All_Command, PlainLinesAndTheFirstRowFindingIsChecksMessage)
{
    const Cli_Run all = Run_Cli("check --all " + Fixture);
    EXPECT_EQ(all.Exit, 1);
    const Project_Check result = Check_Project(Fixture);
    ASSERT_FALSE(result.Findings.empty());
    // Plain output is tab-separated, unlike the space-separated Line format above, and ends with
    // the finding's message.
    const std::string first = all.Out.substr(0, all.Out.find('\n'));
    const Finding& f = result.Findings[0];
    EXPECT_EQ(first, std::string(f.Level == Severity::Error ? "error" : "warning") + "\t" + f.Where.File() + "\t" +
                         f.Where.Table() + "\t" + std::to_string(f.Where.Row) + "\t" + f.Column_Name + "\t" +
                         f.Message);
    // Exactly one newline per finding, so no header or summary line is printed.
    EXPECT_EQ(std::count(all.Out.begin(), all.Out.end(), '\n'), static_cast<long>(result.Findings.size()));

    // Without --all the command prints only the message of the first finding whose code is "row",
    // to stderr, skipping any earlier file or overlap findings.
    const Cli_Run check = Run_Cli("check " + Fixture);
    const auto row =
        std::find_if(result.Findings.begin(), result.Findings.end(), [](const Finding& x) { return x.Code == "row"; });
    ASSERT_NE(row, result.Findings.end());
    EXPECT_EQ(check.Err, row->Message + "\n");
}

TEST(Check_All_Command, SoundProjectSaysOkAndUsageErrorsExit2)
{
    // An empty folder has no findings. It prints OK in plain form and an empty findings array in
    // JSON, exiting 0 both times.
    test::Temp_Folder dir;
    const Cli_Run ok = Run_Cli("check --all " + dir.Dir());
    EXPECT_EQ(ok.Exit, 0);
    EXPECT_EQ(ok.Out, "OK\n");
    const Cli_Run json = Run_Cli("check --all --json " + dir.Dir());
    EXPECT_EQ(json.Exit, 0);
    EXPECT_EQ(nlohmann::json::parse(json.Out)["findings"].size(), 0u);
    // A missing folder argument, an unknown option, and --json without --all are usage errors and
    // exit 2. A folder that does not exist exits 1 instead, as a finding rather than a usage
    // error.
    EXPECT_EQ(Run_Cli("check --all").Exit, 2);
    EXPECT_EQ(Run_Cli("check --all --xml " + dir.Dir()).Exit, 2);
    EXPECT_EQ(Run_Cli("check --json " + dir.Dir()).Exit, 2);
    EXPECT_EQ(Run_Cli("check --all " + dir.Path("nowhere")).Exit, 1);
}

} // namespace
