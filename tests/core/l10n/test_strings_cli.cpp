/*
 * Runs the program's strings command and checks that its output is a language file in the reader's
 * own format. The fixture runs the command once per test and keeps its standard output. The tests
 * check the encoding and line ends, and that each slot with a built-in text has exactly one line,
 * in index order. They also check that loading the output restores every such slot, and which exit
 * status each argument line and output target gives.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "../support/cli.h"
#include "core/common/int_text.h"
#include "core/l10n/string_table.h"

using zvz::String_Count;
using zvz::String_Table;

namespace {

class Strings_Command : public ::testing::Test {
protected:
    void SetUp() override
    {
        zvz::test::Cli_Run run = zvz::test::Run_Cli("strings");
        ASSERT_EQ(run.Exit, 0) << run.Err;
        // Only standard output is kept; standard error appears in the message when the run fails.
        Output = std::move(run.Out);
    }

    std::string Output;
};

TEST_F(Strings_Command, IsUtf8WithBomAndCrLfLines)
{
    ASSERT_GE(Output.size(), 3u);
    EXPECT_EQ(Output.substr(0, 3), "\xEF\xBB\xBF");
    for (std::size_t i = 0; i < Output.size(); ++i) {
        if (Output[i] == '\n') {
            ASSERT_TRUE(i > 0 && Output[i - 1] == '\r') << "bare LF at byte " << i;
        }
        if (Output[i] == '\r') {
            ASSERT_TRUE(i + 1 < Output.size() && Output[i + 1] == '\n') << "bare CR at byte " << i;
        }
    }
    EXPECT_EQ(Output.substr(Output.size() - 2), "\r\n");
    // Texts that begin or end with a blank are wrapped in pilcrows so the blanks survive the
    // reader's trimming; other texts are written as they are.
    EXPECT_NE(Output.find("\r\nSTR9 = \xC2\xB6None Configuration Opened \xC2\xB6\r\n"), std::string::npos);
    EXPECT_NE(Output.find("\r\nSTR306 = \xC2\xB6 / \xC2\xB6\r\n"), std::string::npos);
    EXPECT_NE(Output.find("\r\nSTR18 = Error! Project not Valid\r\n"), std::string::npos);
}

TEST_F(Strings_Command, HasOneLinePerSlotInUseInIndexOrder)
{
    String_Table defaults;
    std::vector<int> expected;
    for (int i = 0; i < String_Count; ++i)
        if (defaults[i] != " ")
            expected.push_back(i);

    std::vector<int> seen;
    // Starts after the three BOM bytes checked in the first test.
    std::size_t start = 3;
    while (start < Output.size()) {
        std::size_t end = Output.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        std::string line = Output.substr(start, end - start);
        std::size_t eq = line.find(" = ");
        ASSERT_TRUE(line.rfind("STR", 0) == 0 && eq != std::string::npos) << line;
        // The index is the text between STR and " = "; Int_Text gives no value when that is not a
        // number.
        auto index = zvz::Int_Text(line.substr(3, eq - 3));
        ASSERT_TRUE(index.has_value()) << line;
        seen.push_back(*index);
        start = end + 2;
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(Strings_Command, LoadsBackIntoTheBuiltInTable)
{
    // Start from a table that differs in every slot, so that each slot in use must come
    // from the file and each unused one must be left alone.
    String_Table table;
    // Every slot is set to #unset first, so a slot in use that the output missed, or an unused one
    // it wrongly wrote, shows up.
    for (int i = 0; i < String_Count; ++i)
        table.Set(i, "#unset");
    table.Load_Language_Bytes(Output);
    String_Table defaults;
    for (int i = 0; i < String_Count; ++i)
        EXPECT_EQ(table[i], defaults[i] == " " ? "#unset" : defaults[i]) << "slot " << i;
}

struct Exit_Case {
    const char* Arguments;
    const char* Output;
    int Status;
};

void PrintTo(const Exit_Case& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.Arguments);
}

class Strings_Exit_Status : public ::testing::TestWithParam<Exit_Case> {};

TEST_P(Strings_Exit_Status, TellsSuccessFromFailure)
{
    if (!std::filesystem::exists(GetParam().Output))
        GTEST_SKIP() << GetParam().Output << " does not exist here";
    std::string command =
        std::string("\"") + ZVZ_CLI + "\" strings " + GetParam().Arguments + " > " + GetParam().Output + " 2>/dev/null";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), GetParam().Status) << command;
}

INSTANTIATE_TEST_SUITE_P(Cases, Strings_Exit_Status,
                         ::testing::Values(Exit_Case{"", "/dev/null", 0}, Exit_Case{"extra", "/dev/null", 2},
                                           Exit_Case{"", "/dev/full", 1}));

} // namespace
