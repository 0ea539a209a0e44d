/*
 * Runs the command-line tool's objects command on the objdict fixtures, from within that folder.
 * The JSON output of the DCF must equal a golden file byte for byte. The text listing of the EDS
 * must contain given rows after the node ID is resolved. Exit statuses and error messages are
 * checked for bad input: status 1 for a file that is missing or does not parse, and status 2 for a
 * wrong command line. A failing run must print nothing to standard output.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

#include "../eds/eds_test_support.h"
#include "../support/cli.h"

namespace zvz {
namespace {

using namespace eds_test;

using test::Cli_Run;

// Runs the command line in the fixture folder, so that file names in its output are relative.
Cli_Run Run_Objects(const std::string& args)
{
    return test::Run_Cli("objects " + args, std::string(ZVZ_FIXTURES) + "/objdict");
}

TEST(Objects_Cli, JsonOfTheDcfMatchesTheGoldenFile)
{
    const Cli_Run r = Run_Objects("device.dcf --json");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    // Any change to the JSON format or its field order fails here, until the golden file is
    // updated to match.
    EXPECT_EQ(r.Out, Read_Text(std::string(ZVZ_FIXTURES) + "/objdict/device.dcf.json"));
}

TEST(Objects_Cli, TextListsEverySubObjectWithTheNodeIdResolved)
{
    const Cli_Run r = Run_Objects("device.eds --node-id 0x10");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    // Each fragment includes the fixed column spacing, so it checks the layout as well as the
    // values.
    EXPECT_NE(r.Out.find("1018   2    UNSIGNED32       4     ro     no   42           "), std::string::npos) << r.Out;
    // The value of 0x2300 is expected as 0x710 once node ID 0x10 is applied.
    EXPECT_NE(r.Out.find("2300   0    UNSIGNED32       4     ro     no   0x710"), std::string::npos) << r.Out;
    // A DOMAIN row leaves the size column blank.
    EXPECT_NE(r.Out.find("2001   0    DOMAIN                 wo     no"), std::string::npos) << r.Out;
}

struct Status_Case {
    const char* Args;
    int Status;
    const char* Message_Part;
};

void PrintTo(const Status_Case& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.Args);
}

class Objects_Cli_Status : public ::testing::TestWithParam<Status_Case> {};

TEST_P(Objects_Cli_Status, ExitStatusAndMessage)
{
    const Status_Case& c = GetParam();
    const Cli_Run r = Run_Objects(c.Args);
    EXPECT_EQ(r.Exit, c.Status);
    // Checked for every case, including status 0, so Message_Part must also appear on standard
    // error for a successful run.
    EXPECT_NE(r.Err.find(c.Message_Part), std::string::npos) << r.Err;
    if (c.Status != 0) {
        EXPECT_TRUE(r.Out.empty()) << r.Out;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Objects_Cli_Status,
                         ::testing::Values(Status_Case{"bad_line.eds --json", 1, "bad_line.eds, line 6: "},
                                           Status_Case{"no_such.eds", 1, "no_such.eds"},
                                           Status_Case{"", 2, "needs an EDS or DCF file"},
                                           Status_Case{"device.eds --node-id 128", 2, "--node-id"},
                                           Status_Case{"device.eds --node-id", 2, "--node-id"},
                                           Status_Case{"device.eds --nodeid 5", 2, "no option --nodeid"},
                                           Status_Case{"device.eds device.dcf", 2, "one file"}));

} // namespace
} // namespace zvz
