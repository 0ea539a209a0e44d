#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

#include "core/eds/canopen_eds.h"
#include "core/eds/devicenet_eds.h"
#include "eds_test_support.h"

namespace zvz {
namespace {

using namespace eds_test;

struct Cli_Run {
    int Status;
    std::string Err;
};

Cli_Run Run_Cli(const Scratch_Dir& dir, const std::string& args)
{
    const std::string err = dir.File("stderr.txt");
    const std::string cmd = std::string("'") + ZVZ_CLI + "' " + args + " >/dev/null 2>'" + err + "'";
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Read_Text(err)};
}

TEST(Eds_Cli, TimeOptionGivesTheLibraryText)
{
    Scratch_Dir dir;
    const std::string project = dir.File("project");
    std::filesystem::create_directories(project);
    Write_Text(project + "/PDO_CANopen.xml", Pdo_File({Pdo_Row("0x201", "2")}, {}));
    const Eds_Time t{2021, 3, 7, 12, 45, 9};

    Cli_Run r = Run_Cli(dir, "eds canopen '" + project + "' '" + dir.File("c.eds") + "' --time 2021-03-07T12:45:09");
    EXPECT_EQ(r.Status, 0) << r.Err;
    std::string text;
    ASSERT_TRUE(Build_CANopen_EDS(CANopen_Eds_Sources_Of(project), t, text).Ok);
    EXPECT_EQ(Read_Text(dir.File("c.eds")), text);

    r = Run_Cli(dir, "eds devicenet --time 2021-03-07T12:45:09 '" + dir.File("d.eds") + "'");
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(Read_Text(dir.File("d.eds")), DeviceNet_EDS_Text(t));
}

struct Cli_Case {
    const char* Title;
    const char* Args; // {dir} stands for the scratch folder
    int Status;
    const char* Message_Part;
};

class Eds_Cli_Status : public ::testing::TestWithParam<Cli_Case> {};

TEST_P(Eds_Cli_Status, ExitStatusAndMessage)
{
    const Cli_Case& c = GetParam();
    Scratch_Dir dir;
    Write_Text(dir.File("PDO_CANopen.xml"), Pdo_File({Pdo_Row("0x201", "12")}, {}));
    std::string args = c.Args;
    for (std::size_t at = args.find("{dir}"); at != std::string::npos; at = args.find("{dir}"))
        args.replace(at, 5, dir.Path.string());
    Cli_Run r = Run_Cli(dir, args);
    EXPECT_EQ(r.Status, c.Status) << args << "\n" << r.Err;
    EXPECT_NE(r.Err.find(c.Message_Part), std::string::npos) << r.Err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.eds")));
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
