// Delimited text: the reader against what spreadsheets write, and the writer read back.
#include <gtest/gtest.h>

#include "core/tables/csv.h"

namespace {

using zvz::Text_Rows;

// One reader case: input text, separator, the rows expected back, and the line the reader reports
// for a quote that never closes; the default 0 is expected whenever every quote closes.
struct Parse_Case {
    const char* Name;
    std::string Text;
    char Separator;
    Text_Rows Rows;
    int Unclosed_Line = 0;
};

// Printing only the name makes gtest label failures by case instead of dumping the raw text with
// its control characters.
void PrintTo(const Parse_Case& c, std::ostream* os)
{
    *os << c.Name;
}

class Parse_Delimited : public ::testing::TestWithParam<Parse_Case> {};

TEST_P(Parse_Delimited, GivesTheRecordsASpreadsheetMeant)
{
    const Parse_Case& c = GetParam();
    const zvz::Delimited_Parse parsed = zvz::Parse_Delimited(c.Text, c.Separator);
    EXPECT_EQ(parsed.Rows, c.Rows);
    EXPECT_EQ(parsed.Unclosed_Quote_Line, c.Unclosed_Line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Parse_Delimited,
    ::testing::Values(
        Parse_Case{"Empty", "", ',', {}}, Parse_Case{"CrLf", "a,b\r\nc,d\r\n", ',', {{"a", "b"}, {"c", "d"}}},
        Parse_Case{"LfNoFinalBreak", "a,b\nc,d", ',', {{"a", "b"}, {"c", "d"}}},
        Parse_Case{"LoneCr", "a\rb\r", ',', {{"a"}, {"b"}}}, Parse_Case{"EmptyFields", ",,\r\n", ',', {{"", "", ""}}},
        Parse_Case{"SeparatorAtEnd", "a,", ',', {{"a", ""}}},
        Parse_Case{"EmptyLineInside", "a\r\n\r\nb\r\n", ',', {{"a"}, {""}, {"b"}}},
        Parse_Case{"QuotedSeparatorAndQuote", "\"a,b\",\"say \"\"hi\"\"\"\r\n", ',', {{"a,b", "say \"hi\""}}},
        Parse_Case{"QuotedLineBreaks", "\"one\r\ntwo\",x\n\"3\n4\"", ',', {{"one\r\ntwo", "x"}, {"3\n4"}}},
        Parse_Case{"QuotedEmpty", "\"\"", ',', {{""}}},
        Parse_Case{"QuoteInsideUnquotedField", "5\" disk,x", ',', {{"5\" disk", "x"}}},
        Parse_Case{"TextAfterClosingQuote", "\"a\"b;c", ';', {{"ab", "c"}}},
        Parse_Case{"SemicolonKeepsCommas", "1,5;2\r\n", ';', {{"1,5", "2"}}},
        Parse_Case{"Tabs", "a\tb\t\r\n\t\r\n", '\t', {{"a", "b", ""}, {"", ""}}},
        Parse_Case{"UnclosedQuote", "a\r\nb,\"c\r\nd", ',', {{"a"}, {"b", "c\r\nd"}}, 2}),
    [](const auto& info) { return std::string(info.param.Name); });

// A field is quoted only when it holds the current separator, a quote (which is then doubled) or a
// line break. Blanks and empty fields stay bare, and every row, the last included, ends in CR LF.
TEST(Format_Delimited, QuotesOnlyWhatNeedsIt)
{
    EXPECT_EQ(zvz::Format_Delimited({{"a", "b c", ""}, {"x,y", "q\"", "l\nm"}}, ','),
              "a,b c,\r\n\"x,y\",\"q\"\"\",\"l\nm\"\r\n");
    EXPECT_EQ(zvz::Format_Delimited({{"x,y", "p;q", "t\tu"}}, ';'), "x,y;\"p;q\";t\tu\r\n");
    // With a tab separator the comma is ordinary text and only the tab-holding cell is quoted.
    EXPECT_EQ(zvz::Format_Delimited({{"x,y", "t\tu"}}, '\t'), "x,y\t\"t\tu\"\r\n");
}

// A round trip over all three separators with blanks at the ends, lone and doubled quotes, bare CR
// and LF, UTF-8 text and an all-empty row must give the same rows and no unclosed quote.
TEST(Format_Delimited, ReadsBackAsWritten)
{
    const Text_Rows rows = {
        {"", " lead", "trail ", "\"", "\"\""}, {"a\r\nb", "\r", "\n", ",;\t", "Grüße €"}, {"", "", "", "", ""}};
    for (char separator : {',', ';', '\t'}) {
        const zvz::Delimited_Parse back = zvz::Parse_Delimited(zvz::Format_Delimited(rows, separator), separator);
        EXPECT_EQ(back.Rows, rows) << "separator " << separator;
        EXPECT_EQ(back.Unclosed_Quote_Line, 0);
    }
}

} // namespace
