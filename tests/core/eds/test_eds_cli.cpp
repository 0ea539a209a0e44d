/*
 * Drives the program's eds subcommand through Run_Cli and checks what it writes and how it fails.
 * The first test writes a one-row PDO project, runs canopen and devicenet with a fixed --time, and
 * compares each written file byte for byte with the text the library builds for the same Eds_Time.
 * The parameterized suite puts the scratch folder in place of {dir} in each argument line. It then
 * checks the exit status, a part of the error text, and that no out.eds was left behind.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

#include "core/eds/canopen_eds.h"
#include "core/eds/devicenet_eds.h"
#include "../support/cli.h"
#include "eds_test_support.h"

namespace zvz {
namespace {

using namespace eds_test;

using test::Run_Cli;
using test::Shell_Quote;

TEST(Eds_Cli, TimeOptionGivesTheLibraryText)
{
    test::Temp_Folder dir;
    const std::string project = dir.Path("project");
    std::filesystem::create_directories(project);
    Write_Text(project + "/PDO_CANopen.xml", Pdo_File({Pdo_Row("0x201", "2")}, {}));
    // Same instant as the --time text below, field by field, so the library call builds exactly
    // the text the command should have written.
    const Eds_Time t{2021, 3, 7, 12, 45, 9};

    test::Cli_Run r = Run_Cli("eds canopen " + Shell_Quote(project) + " " + Shell_Quote(dir.Path("c.eds")) +
                              " --time 2021-03-07T12:45:09");
    EXPECT_EQ(r.Exit, 0) << r.Err;
    std::string text;
    ASSERT_TRUE(Build_CANopen_EDS(CANopen_Eds_Sources_Of(project), t, text).Ok);
    EXPECT_EQ(Read_Text(dir.Path("c.eds")), text);

    // devicenet takes no project folder, and --time may come before FILE.
    r = Run_Cli("eds devicenet --time 2021-03-07T12:45:09 " + Shell_Quote(dir.Path("d.eds")));
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(Read_Text(dir.Path("d.eds")), DeviceNet_EDS_Text(t));
}

struct Cli_Case {
    const char* Title;
    const char* Args; // {dir} stands for the scratch folder
    // The cases below use 2 for a command line that does not parse and 1 when the arguments parse
    // but the work fails.
    int Status;
    const char* Message_Part;
};

void PrintTo(const Cli_Case& c, std::ostream* os)
{
    *os << c.Title;
}

class Eds_Cli_Status : public ::testing::TestWithParam<Cli_Case> {};

TEST_P(Eds_Cli_Status, ExitStatusAndMessage)
{
    const Cli_Case& c = GetParam();
    test::Temp_Folder dir;
    // The 12 in this row is what makes BadDimension fail with "between 1 and 8" when {dir} is
    // given as the project.
    Write_Text(dir.Path("PDO_CANopen.xml"), Pdo_File({Pdo_Row("0x201", "12")}, {}));
    std::string args = c.Args;
    // Each search starts again from the front, so every {dir} is replaced; 5 is the length of the
    // marker.
    for (std::size_t at = args.find("{dir}"); at != std::string::npos; at = args.find("{dir}"))
        args.replace(at, 5, dir.Dir());
    test::Cli_Run r = Run_Cli(args);
    EXPECT_EQ(r.Exit, c.Status) << args << "\n" << r.Err;
    EXPECT_NE(r.Err.find(c.Message_Part), std::string::npos) << r.Err;
    EXPECT_FALSE(std::filesystem::exists(dir.Path("out.eds")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Eds_Cli_Status,
    ::testing::Values(Cli_Case{"NoKind", "eds", 2, "canopen or devicenet"},
                      Cli_Case{"UnknownKind", "eds modbus {dir}/out.eds", 2, "canopen or devicenet"},
                      Cli_Case{"CanopenWithoutFile", "eds canopen {dir}", 2, "PROJECT_DIR and FILE"},
                      Cli_Case{"DevicenetTwoFiles", "eds devicenet {dir}/out.eds {dir}/b.eds", 2, "FILE"},
                      Cli_Case{"TimeWithoutValue", "eds devicenet {dir}/out.eds --time", 2, "--time"},
                      Cli_Case{"TimeNotADate", "eds devicenet {dir}/out.eds --time 2021-02-29T10:00:00", 2, "--time"},
                      Cli_Case{"TimeShort", "eds devicenet {dir}/out.eds --time 2021-02-01T10:00", 2, "--time"},
                      Cli_Case{"UnknownOption", "eds devicenet {dir}/out.eds -o x", 2, "-o"},
                      Cli_Case{"NoProjectFolder", "eds canopen {dir}/none {dir}/out.eds", 1, "/none"},
                      Cli_Case{"BadDimension", "eds canopen {dir} {dir}/out.eds", 1, "between 1 and 8"},
                      Cli_Case{"TargetFolderMissing", "eds devicenet {dir}/none/out.eds", 1, "/none/out.eds"}),
    [](const auto& info) { return std::string(info.param.Title); });

} // namespace
} // namespace zvz
