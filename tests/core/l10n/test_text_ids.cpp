/*
 * Guards the use of named text ids. One suite reads every .cpp and .h line under the program's src
 * folder except text_ids.h. It checks that no line matches any of five patterns that reach a text
 * by bare number, after trying each pattern on one line it must catch and one it must pass. The
 * other suite checks that blocks walked as first id plus offset end on their named last id. It
 * also checks that every slot on the way has a built-in text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "core/l10n/string_table.h"

namespace fs = std::filesystem;

namespace {

// ---- no bare slot number in the program's sources ---------------------------------------

// A way of reaching a text by its number instead of its name; only text_ids.h gives numbers.
struct Bare_Index_Case {
    const char* Name;
    const char* Pattern;
    const char* Caught; // a line the pattern must catch
    const char* Passed; // a line with a name, which it must let through
};

void PrintTo(const Bare_Index_Case& c, std::ostream* os)
{
    *os << c.Name;
}

struct Source_Line {
    std::string Where; // file:line
    std::string Text;
};

// Every line of every C++ source and header under src/ but the id table itself.
const std::vector<Source_Line>& Program_Lines()
{
    // Built once on first use and shared by all five pattern cases, so the tree is read only once.
    static const std::vector<Source_Line> lines = [] {
        std::vector<Source_Line> all;
        const fs::path src = fs::path(ZVZ_SOURCE) / "src";
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(src)) {
            const fs::path& p = e.path();
            // Directory entries that are not regular files, and files of other kinds, are skipped.
            if (!e.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h") ||
                p.filename() == "text_ids.h")
                continue;
            std::ifstream in(p);
            std::string text;
            for (int n = 1; std::getline(in, text); ++n)
                all.push_back({fs::relative(p, src).string() + ":" + std::to_string(n), text});
        }
        return all;
    }();
    return lines;
}

class Bare_Index : public ::testing::TestWithParam<Bare_Index_Case> {};

TEST_P(Bare_Index, AppearsNowhereInTheSources)
{
    const Bare_Index_Case& c = GetParam();
    const std::regex pattern(c.Pattern);
    // Self-check of the pattern, so a pattern that matches nothing cannot make the scan pass by
    // default.
    ASSERT_TRUE(std::regex_search(c.Caught, pattern)) << "the pattern misses " << c.Caught;
    ASSERT_FALSE(std::regex_search(c.Passed, pattern)) << "the pattern refuses " << c.Passed;

    // An empty or wrong ZVZ_SOURCE would give no lines and let every scan pass, so a small count
    // stops the test.
    ASSERT_GT(Program_Lines().size(), 1000u) << "the sources were not found under " << ZVZ_SOURCE;
    for (const Source_Line& line : Program_Lines())
        EXPECT_FALSE(std::regex_search(line.Text, pattern)) << line.Where << ": " << line.Text;
}

// The patterns catch S( or Str( followed by a digit, with or without a + offset, a Text_Id made
// from a number by cast or braces, Strings()[ with a digit, and a table line starting with
// {number, ". The \b keeps out names that merely end in S or Str, such as XS(.
INSTANTIATE_TEST_SUITE_P(
    Patterns, Bare_Index,
    ::testing::Values(Bare_Index_Case{"TextHelper", R"(\b(S|Str)\(\s*[0-9])", "L->setText(S(1318));",
                                      "L->setText(S(Text_Id::Check_Errors_Before_Update));"},
                      Bare_Index_Case{"TextHelperOffset", R"(\b(S|Str)\(\s*[0-9]+\s*\+)",
                                      "L_Step[i]->setText(S(1 + i));", "L_Step[i]->setText(S(Text_Id::Step_1 + i));"},
                      Bare_Index_Case{"IdFromNumber", R"(Text_Id\s*>?\s*[({]\s*-?[0-9])",
                                      "return static_cast<Text_Id>(1036);", "return Text_Id::Update_Device_Not_Found;"},
                      Bare_Index_Case{"TableSlot", R"(Strings\(\)\s*\[\s*[0-9])", "Q(Strings()[46])",
                                      "Q(Str(Text_Id::EDS_Written))"},
                      Bare_Index_Case{"BuiltinPair", R"(^\s*\{\s*[0-9]+\s*,\s*")", R"(    {46, "EDS file written: "},)",
                                      R"(    {Text_Id::EDS_Written, "EDS file written: "},)"}),
    [](const ::testing::TestParamInfo<Bare_Index_Case>& info) { return std::string(info.param.Name); });

// ---- walking a block of texts ------------------------------------------------------------

struct Block_Case {
    const char* Name;
    zvz::Text_Id First;
    int Count;
    zvz::Text_Id Last;
};

void PrintTo(const Block_Case& c, std::ostream* os)
{
    *os << c.Name;
}

class Text_Block : public ::testing::TestWithParam<Block_Case> {};

// The windows walk these blocks as first id + offset: every slot on the way has a text, and
// the walk ends on the named last one.
TEST_P(Text_Block, IsWalkedFromItsFirstIdToItsLast)
{
    const Block_Case& c = GetParam();
    // Text_Id takes adding and subtracting an int; both directions must agree with Count, so a
    // wrong Count or a gap in the ids fails here.
    EXPECT_EQ(c.First + (c.Count - 1), c.Last);
    EXPECT_EQ(c.Last - (c.Count - 1), c.First);
    const zvz::String_Table table;
    for (int k = 0; k < c.Count; ++k)
        EXPECT_NE(table[zvz::Index_Of(c.First + k)], " ") << c.Name << " + " << k << " has no text";
}

// Count includes both the first and the last text of the block: Step_1 plus 7 must be Step_8.
INSTANTIATE_TEST_SUITE_P(Blocks, Text_Block,
                         ::testing::Values(Block_Case{"MainSteps", zvz::Text_Id::Step_1, 8, zvz::Text_Id::Step_8},
                                           Block_Case{"AddressAndMaskHints", zvz::Text_Id::IP_Byte_1_Hint, 8,
                                                      zvz::Text_Id::Subnet_Byte_4_Hint},
                                           Block_Case{"GatewayHints", zvz::Text_Id::Gateway_Byte_1_Hint, 4,
                                                      zvz::Text_Id::Gateway_Byte_4_Hint},
                                           Block_Case{"BrowserColumns", zvz::Text_Id::Browser_Index_Column, 6,
                                                      zvz::Text_Id::Browser_PDO_Column},
                                           Block_Case{"ServerReadTitles", zvz::Text_Id::Server_Read_Number_Title, 9,
                                                      zvz::Text_Id::Server_Read_Mnemonic_Title},
                                           Block_Case{"ClientWriteHints", zvz::Text_Id::Client_Write_Device_ID_Hint, 11,
                                                      zvz::Text_Id::Client_Write_Mnemonic_Hint},
                                           Block_Case{"TransmitPdoChecks", zvz::Text_Id::PDO_Transmit_COB_ID_Range, 11,
                                                      zvz::Text_Id::PDO_Transmit_Send_Time_Range}),
                         [](const ::testing::TestParamInfo<Block_Case>& info) { return std::string(info.param.Name); });

} // namespace
