// zivizazida-cli check, run as the real program on project folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

#include "../support/cli.h"
#include "../support/temp_folder.h"
#include "core/editors/par_gen.h"
#include "core/common/project_xml.h"
#include "core/editors/table_file.h"

namespace {

using zvz::test::Cli_Run;
using zvz::test::Run_Cli;
using zvz::test::Shell_Quote;

// Sets DN_NB_IN to 20 and DN_NB_OUT to 10. Client read addresses are then limited to 0..9, and
// transmit PDO addresses to 0..19.
const std::string Sizes_20_10 = "<Par_Gen><DN_NB_IN>20</DN_NB_IN><DN_NB_OUT>10</DN_NB_OUT></Par_Gen>";

// Files are written by name with the given bytes. Status is the expected exit code. Names_File,
// when set, is a file whose full path must appear on stderr.
struct Project_Case {
    const char* Name;
    std::vector<std::pair<const char*, std::string>> Files;
    int Status;
    const char* Stderr; // the whole message; nullptr: only checked to name the file below
    const char* Names_File = nullptr;
};

void PrintTo(const Project_Case& c, std::ostream* os)
{
    *os << c.Name;
}

class Check_Command : public ::testing::TestWithParam<Project_Case> {};

// Writes the case's files into an empty folder and runs check on it. Exit 0 must print exactly
// "OK\n" with nothing on stderr. Otherwise, when Stderr is set, stderr must start with that
// message followed by " (the file ", and stdout must stay empty.
TEST_P(Check_Command, PrintsTheFirstMessageAsTheWindowWould)
{
    const Project_Case& c = GetParam();
    zvz::test::Temp_Folder dir;
    for (const auto& [name, bytes] : c.Files)
        dir.Write(name, bytes);
    const Cli_Run run = Run_Cli("check " + Shell_Quote(dir.Dir()));
    EXPECT_EQ(run.Exit, c.Status) << run.Err;
    if (c.Status == 0) {
        EXPECT_EQ(run.Out, "OK\n");
        EXPECT_EQ(run.Err, "");
    } else if (c.Stderr) {
        // The window's message, then where the value is.
        EXPECT_EQ(run.Err.rfind(std::string(c.Stderr) + " (the file ", 0), 0u) << run.Err;
        EXPECT_EQ(run.Out, "");
    }
    if (c.Names_File) {
        EXPECT_NE(run.Err.find(dir.Path(c.Names_File)), std::string::npos) << run.Err;
    }
}

// Only the first error is reported. ParGen is checked before the tables, and the server file
// before the client file. ServerRow3 fails on its third row because Address_B2 is 455, one past
// 454. The malformed cases only check that the file is named.
INSTANTIATE_TEST_SUITE_P(
    Projects, Check_Command,
    ::testing::Values(
        Project_Case{"EmptyFolder", {}, 0, nullptr},
        Project_Case{"BadNodeId",
                     {{"ParGen.xml", "<Par_Gen><CAN_ID_DEV>0</CAN_ID_DEV></Par_Gen>"}},
                     1,
                     "Error CANopen!! ID Device must be between 1 and 127"},
        Project_Case{"ParGenBeforeTables",
                     {{"ParGen.xml", "<Par_Gen><DN_ID>64</DN_ID></Par_Gen>"},
                      {"SDO_Server_CANopen.xml", "<R><SDO_Read><row Index=\"1\"/></SDO_Read></R>"}},
                     1,
                     "Error DeviceNet Slave!! ID Device must be between 0 and 63"},
        Project_Case{"ServerRow3",
                     {{"SDO_Server_CANopen.xml",
                       "<R><SDO_Read><row Index=\"0x2000\" SubIndex=\"0\" NByte=\"1\" Address_B1=\"0\"/>"
                       "<row Index=\"0x2000\" SubIndex=\"1\" NByte=\"1\" Address_B1=\"0\"/>"
                       "<row Index=\"0x2000\" SubIndex=\"2\" NByte=\"2\" Address_B1=\"0\" Address_B2=\"455\"/>"
                       "</SDO_Read><SDO_Write/></R>"}},
                     1,
                     "Error row 3!! [SDO in Read] Address Byte2 must be between 0 and 454"},
        Project_Case{"ServerBeforeClient",
                     {{"SDO_Server_CANopen.xml", "<R><SDO_Read/><SDO_Write><row Index=\"0x7000\"/></SDO_Write></R>"},
                      {"SDO_Client_CANopen.xml", "<R><SDO_Read><row Device_ID=\"0\"/></SDO_Read><SDO_Write/></R>"}},
                     1,
                     "Error row 1!! [SDO in Write] Index must be different from 0x7000 to 0x701D and from 0x7050 "
                     "to 0x706D"},
        Project_Case{
            "ClientCrossedSizes",
            {{"ParGen.xml", Sizes_20_10},
             {"SDO_Client_CANopen.xml", "<R><SDO_Read><row Device_ID=\"1\" Index=\"0x1000\" SubIndex=\"0\" NByte=\"1\" "
                                        "Poll_Time=\"1\" Address_B1=\"10\"/></SDO_Read><SDO_Write/></R>"}},
            1,
            "Error row 1!! [SDO Read] Address Byte1 must be between 0 and 9"},
        Project_Case{
            "PdoCrossedSizes",
            {{"ParGen.xml", Sizes_20_10},
             {"PDO_CANopen.xml", "<R><Receive_PDO><row COB-ID=\"1\" Dimension=\"1\" Address_B1=\"9\" TimeOut=\"0\"/>"
                                 "</Receive_PDO><Transmit_PDO><row COB-ID=\"1\" Dimension=\"1\" Address_B1=\"20\" "
                                 "Send_Time=\"0\"/></Transmit_PDO></R>"}},
            1,
            "Error row 1!! [Transmit PDO] Address Byte1 must be between 0 and 19"},
        Project_Case{"MalformedParGen", {{"ParGen.xml", "<Par_Gen>"}}, 1, nullptr, "ParGen.xml"},
        Project_Case{"MalformedClient",
                     {{"SDO_Client_CANopen.xml", "<R><SDO_Read></R>"}},
                     1,
                     nullptr,
                     "SDO_Client_CANopen.xml"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Giving no folder or two folders is a usage error with exit 2.
TEST(Check_Command_Usage, WrongArgumentsExit2)
{
    EXPECT_EQ(Run_Cli("check").Exit, 2);
    EXPECT_EQ(Run_Cli("check a b").Exit, 2);
}

// A missing folder exits 1 and is named on stderr.
TEST(Check_Command_Usage, MissingFolderExits1)
{
    zvz::test::Temp_Folder dir;
    const Cli_Run run = Run_Cli("check " + Shell_Quote(dir.Path("nowhere")));
    EXPECT_EQ(run.Exit, 1);
    EXPECT_NE(run.Err.find("nowhere"), std::string::npos);
}

// The bundled example is valid and in exactly the shape the writers produce.
TEST(Example_Project, PassesCheckAndIsWrittenByOurWriters)
{
    // The bundled example is found relative to the fixtures folder.
    const std::string dir = std::string(ZVZ_FIXTURES) + "/../../examples/Plant_A";
    const Cli_Run run = Run_Cli("check " + Shell_Quote(dir));
    EXPECT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(run.Out, "OK\n");

    std::string bytes;
    zvz::Par_Gen p;
    // Round trip for ParGen: loading the file and rebuilding its XML must give text equal to the
    // file's bytes.
    ASSERT_TRUE(zvz::Load_Par_Gen(zvz::Path_Join(dir, "ParGen.xml"), p).Ok);
    pugi::xml_document doc;
    zvz::Build_Par_Gen_Xml(p, doc);
    ASSERT_TRUE(zvz::Read_File(zvz::Path_Join(dir, "ParGen.xml"), bytes).Ok);
    EXPECT_EQ(zvz::Project_Xml_Text(doc), bytes);

    // For each table schema, both tables must load with at least two rows. Rebuilding the XML must
    // reproduce the file exactly.
    for (const zvz::Table_File_Schema* s : {&zvz::SDO_Server_Schema(), &zvz::SDO_Client_Schema(), &zvz::PDO_Schema()}) {
        const std::string path = zvz::Path_Join(dir, s->File_Name);
        zvz::Table_Pair tables;
        ASSERT_TRUE(zvz::Load_Table_File(*s, path, tables).Io.Ok);
        EXPECT_GE(zvz::Table_Length(s->Tables[0], tables[0]), 2) << path;
        EXPECT_GE(zvz::Table_Length(s->Tables[1], tables[1]), 2) << path;
        zvz::Build_Table_Xml(*s, tables, doc);
        ASSERT_TRUE(zvz::Read_File(path, bytes).Ok);
        EXPECT_EQ(zvz::Project_Xml_Text(doc), bytes) << path;
    }
}

} // namespace
