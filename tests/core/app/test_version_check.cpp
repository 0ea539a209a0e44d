/*
 * Checks two version readers through parameterized googletest suites. The cases show that
 * Conv_Version takes the text after the first blank, or all of it when there is none, passes over
 * any further blanks, and joins the first, third, fourth and fifth characters of what is left as
 * integer text, giving -1 when that fails. Is_Newer_Version reads a reply the same way and tells
 * whether it is above the program's own version.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/app/version_check.h"

namespace {

// ---- Conv_Version ----------------------------------------------------------------------

struct Version_Case {
    const char* Text;
    int Value;
};

// googletest finds this overload by argument lookup and uses it to print a parameter, so a failing
// case is shown by its quoted text rather than as the struct's raw bytes.
void PrintTo(const Version_Case& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.Text);
}

class Conv_Version_Test : public ::testing::TestWithParam<Version_Case> {};

TEST_P(Conv_Version_Test, JoinsFirstThirdFourthAndFifthCharacters)
{
    EXPECT_EQ(zvz::Conv_Version(GetParam().Text), GetParam().Value) << '"' << GetParam().Text << '"';
}

// "é" is two bytes in UTF-8 but one character, so the count is by character: 2 is taken, é is
// skipped, and then 0, 0 and 2 give 2002. "-.001" joins to -001, which happens to equal the
// failure value -1.
INSTANTIATE_TEST_SUITE_P(
    Texts, Conv_Version_Test,
    ::testing::Values(Version_Case{"2.002", 2002}, Version_Case{"VER. 2.003", 2003}, Version_Case{"VER. 0.000", 0},
                      Version_Case{"2.010", 2010}, Version_Case{"VER.   2.010  ", 2010},
                      // the 2nd character is skipped whatever it is
                      Version_Case{"2x002", 2002},
                      Version_Case{"2\xC3\xA9"
                                   "002",
                                   2002},
                      // the joined characters (1, point, 0, 0) are no integer
                      Version_Case{"VER. 12.003", -1}, Version_Case{"VER. 2.0", -1}, Version_Case{"", -1},
                      Version_Case{"VER.", -1}, Version_Case{"VER. ", -1}, Version_Case{"VER. a.bcd", -1},
                      // only the text after the first blank counts
                      Version_Case{"A B 2.003", -1}, Version_Case{"VERSION:2.003", -1},
                      // characters beyond the fifth are not read
                      Version_Case{"2.0031", 2003},
                      // the joined text is integer text, with its sign and hexadecimal prefix
                      Version_Case{"$.1A0", 0x1A0}, Version_Case{"-.001", -1}, Version_Case{"+.123", 123}));

// ---- the reply rule of the version check -----------------------------------------------

struct Reply_Case {
    const char* Reply;
    bool Newer;
};

void PrintTo(const Reply_Case& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.Reply);
}

class Reply_Test : public ::testing::TestWithParam<Reply_Case> {};

TEST_P(Reply_Test, IsNewerOnlyAboveTheProgramVersion)
{
    EXPECT_EQ(zvz::Is_Newer_Version(GetParam().Reply), GetParam().Newer) << '"' << GetParam().Reply << '"';
}

// The cases put the program's version at 2002: 2.002 is not newer and 2.003 is. A reply that
// yields -1 is never newer, for example "VER. 9.99", which has no fifth character, or an empty or
// blank reply.
INSTANTIATE_TEST_SUITE_P(Replies, Reply_Test,
                         ::testing::Values(Reply_Case{"VER. 2.003", true}, Reply_Case{"VER. 2.002", false},
                                           Reply_Case{"VER. 2.001", false}, Reply_Case{"ver. 0.000", false},
                                           Reply_Case{"VER. 0.000", false}, Reply_Case{"  Ver. 0.000\r\n", false},
                                           Reply_Case{"2.010", true}, Reply_Case{"VER. 12.003", false},
                                           Reply_Case{"VER. 2.0", false}, Reply_Case{"", false},
                                           Reply_Case{" \r\n\t", false}, Reply_Case{"VER. 3.000\r\n", true},
                                           Reply_Case{"\r\nVER. 2.100 ", true}, Reply_Case{"VER. 9.99", false}));

} // namespace
