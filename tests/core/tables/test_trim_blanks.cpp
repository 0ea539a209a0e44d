/*
 * Checks Trim_Blanks against the six C whitespace characters: space, tab, CR, LF, vertical tab and
 * form feed. Blanks go only at the ends, and NUL is not a blank. Is_Blank must be true exactly
 * when trimming leaves nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/tables/cell_matrix.h"

namespace zvz {
namespace {

struct Trim_Case {
    const char* Name;
    // string_view fields let the NUL case keep its length of 2 instead of ending at the embedded
    // NUL.
    std::string_view Text;
    std::string_view Trimmed;
};

void PrintTo(const Trim_Case& c, std::ostream* os)
{
    *os << c.Name;
}

class Trim_Blanks_Test : public ::testing::TestWithParam<Trim_Case> {};

// Blanks go at either end, whichever end holds one; blanks inside stay.
TEST_P(Trim_Blanks_Test, DropsTheBlanksAtEitherEnd)
{
    const Trim_Case& c = GetParam();
    EXPECT_EQ(Trim_Blanks(c.Text), c.Trimmed);
    // Ties Is_Blank to Trim_Blanks so the two can never disagree on what counts as blank.
    EXPECT_EQ(Is_Blank(c.Text), c.Trimmed.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Trim_Blanks_Test,
    ::testing::Values(Trim_Case{"Empty", "", ""}, Trim_Case{"OneChar", "7", "7"},
                      Trim_Case{"NoBlanks", "0x2000", "0x2000"}, Trim_Case{"InsideStays", "a b\tc", "a b\tc"},
                      Trim_Case{"LeadingOnly", " \t12", "12"}, Trim_Case{"TrailingOnly", "12\r\n", "12"},
                      Trim_Case{"BothEnds", "\v 12 \f", "12"}, Trim_Case{"OnlyBlanks", " \t\r\n\v\f", ""},
                      Trim_Case{"OneBlank", " ", ""},
                      Trim_Case{"NulIsNoBlank", std::string_view("\0x", 2), std::string_view("\0x", 2)}),
    [](const ::testing::TestParamInfo<Trim_Case>& i) { return std::string(i.param.Name); });

} // namespace
} // namespace zvz
