/*
 * Tests the integer text readers: Int_Text for a 32-bit signed value, Int_Text_64 for a 64-bit
 * one, and Plain_Int_Text, the table readers' shorter way, which leaves any other text to
 * Int_Text. The cases fix the grammar: leading spaces but no tab, an optional sign, then decimal
 * digits or hexadecimal after "0x", "0X", "$", "x" or "X", nothing after that, and a signed value
 * within range. Each Int_Text case is also given to Plain_Int_Text, which must either agree or
 * give nothing.
 */
#include <gtest/gtest.h>

#include "core/common/int_text.h"

using zvz::Int_Text;
using zvz::Int_Text_64;

struct Int_Case {
    const char* Text;
    bool Is_Number;
    // Read only when Is_Number is true; the rows that are not numbers give 0.
    std::int32_t Value;
};

void PrintTo(const Int_Case& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.Text);
}

class Int_Text_Test : public ::testing::TestWithParam<Int_Case> {};

TEST_P(Int_Text_Test, ReadsTheGrammarExactly)
{
    const Int_Case& c = GetParam();
    auto v = Int_Text(c.Text);
    // ASSERT ends the case when presence disagrees, so *v below is never read from an empty
    // optional.
    ASSERT_EQ(v.has_value(), c.Is_Number) << '"' << c.Text << '"';
    if (c.Is_Number) {
        EXPECT_EQ(*v, c.Value) << '"' << c.Text << '"';
    }
    // The table readers' shorter way gives the same value, or leaves the text to Int_Text.
    if (std::optional<std::uint32_t> plain = zvz::Plain_Int_Text(c.Text)) {
        ASSERT_TRUE(c.Is_Number) << '"' << c.Text << '"';
        // The cast cannot change the value, because Plain_Int_Text yields at most 999999999 or
        // 0xFFFFFFF, both well inside int32.
        EXPECT_EQ(static_cast<std::int32_t>(*plain), c.Value) << '"' << c.Text << '"';
    }
}

// The usual cell text is read the shorter way: short decimal, or "0x" and short hexadecimal.
TEST(Plain_Int_Text, ReadsTheUsualCellTextOnly)
{
    // Plain_Int_Text takes at most nine decimal digits, or at most seven hexadecimal digits after
    // "0x" or "0X", with no sign, blank or other prefix. So "1234567890" (ten digits) and
    // "0x10000000" (eight) are refused. ":", "@" and "`" lie just past '9', just before 'A' and
    // just before 'a' in ASCII, so each range test is probed at its end.
    const std::pair<const char*, std::optional<std::uint32_t>> cases[] = {{"0", 0u},
                                                                          {"7", 7u},
                                                                          {"123456789", 123456789u},
                                                                          {"0x7f", 127u},
                                                                          {"0X7F", 127u},
                                                                          {"0xabcDEF", 0xABCDEFu},
                                                                          {"0xFFFFFFF", 0xFFFFFFFu},
                                                                          {"0x0", 0u},
                                                                          {"1234567890", {}},
                                                                          {"0x10000000", {}},
                                                                          {"", {}},
                                                                          {" 1", {}},
                                                                          {"1 ", {}},
                                                                          {"-1", {}},
                                                                          {"+1", {}},
                                                                          {"0x", {}},
                                                                          {"0xg", {}},
                                                                          {"0x1g", {}},
                                                                          {"x1A", {}},
                                                                          {"$7F", {}},
                                                                          {"1:", {}},
                                                                          {"0x@", {}},
                                                                          {"0x`", {}},
                                                                          {"12a", {}}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(zvz::Plain_Int_Text(text), value) << '"' << text << '"';
}

// "-0x80000000" is read but "0x80000000" is not: the range is checked on the signed value, so a
// magnitude of 2^31 passes only with a minus. Leading spaces pass, but "5 " and "\t5" do not.
INSTANTIATE_TEST_SUITE_P(
    Cases, Int_Text_Test,
    ::testing::Values(Int_Case{"0", true, 0}, Int_Case{"127", true, 127}, Int_Case{"  42", true, 42},
                      Int_Case{"+5", true, 5}, Int_Case{"-5", true, -5}, Int_Case{" -0x10", true, -16},
                      Int_Case{"$7F", true, 127}, Int_Case{"0x7f", true, 127}, Int_Case{"0X7F", true, 127},
                      Int_Case{"x1A", true, 26}, Int_Case{"X1a", true, 26}, Int_Case{"2147483647", true, 2147483647},
                      Int_Case{"-2147483648", true, INT32_MIN}, Int_Case{"0x7FFFFFFF", true, INT32_MAX},
                      Int_Case{"-0x80000000", true, INT32_MIN}, Int_Case{"007", true, 7},
                      // nine digits and fewer are read by a shorter way; both must agree at its edges
                      Int_Case{"999999999", true, 999999999}, Int_Case{"000000009", true, 9},
                      Int_Case{"1000000000", true, 1000000000},
                      // not numbers
                      Int_Case{"", false, 0}, Int_Case{" ", false, 0}, Int_Case{"5 ", false, 0},
                      Int_Case{"\t5", false, 0}, Int_Case{"2147483648", false, 0}, Int_Case{"0x80000000", false, 0},
                      Int_Case{"-2147483649", false, 0}, Int_Case{"0x", false, 0}, Int_Case{"$", false, 0},
                      Int_Case{"-", false, 0}, Int_Case{"+-1", false, 0}, Int_Case{"1e3", false, 0},
                      Int_Case{"12a", false, 0}, Int_Case{"0b101", false, 0}, Int_Case{"- 1", false, 0},
                      Int_Case{"0xG", false, 0}, Int_Case{"99999999999999999999999", false, 0},
                      Int_Case{"1.5", false, 0}, Int_Case{"12345678a", false, 0}, Int_Case{"1234567 9", false, 0},
                      Int_Case{"9999999999", false, 0}, Int_Case{"1:", false, 0}, Int_Case{"/", false, 0}));

TEST(Int_Text_64, KeepsTheWiderRange)
{
    // 4000000000 is beyond INT32_MAX but fits 64 bits.
    EXPECT_EQ(Int_Text_64("4000000000"), 4000000000LL);
    EXPECT_EQ(Int_Text_64("0xFFFFFFFF"), 0xFFFFFFFFLL);
    EXPECT_EQ(Int_Text_64("-9223372036854775808"), INT64_MIN);
    // 2^63 is one above INT64_MAX; only with a minus, as in the line above, is it in range.
    EXPECT_EQ(Int_Text_64("9223372036854775808"), std::nullopt);
    EXPECT_EQ(Int_Text_64("12 "), std::nullopt);
}

struct Wide_Case {
    const char* Text;
    // nullopt means the text must be refused.
    std::optional<std::int64_t> Value;
};

void PrintTo(const Wide_Case& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.Text);
}

class Int_Text_64_Test : public ::testing::TestWithParam<Wide_Case> {};

// Short texts are read without a test per digit; the longest of them, and the shortest of the
// others, must still find every bound.
TEST_P(Int_Text_64_Test, BoundsHoldOnBothSidesOfTheShortText)
{
    const Wide_Case& c = GetParam();
    EXPECT_EQ(Int_Text_64(c.Text), c.Value) << '"' << c.Text << '"';
}

// Eighteen nines is the longest short text and nineteen nines is over INT64_MAX.
// "18446744073709551616" is 2^64, which would wrap to 0 in unsigned 64-bit arithmetic, so it shows
// that overflow is caught rather than wrapped. Leading zeros do not make a text too long. Sixteen
// hexadecimal digits reach INT64_MAX, and seventeen must fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, Int_Text_64_Test,
    ::testing::Values(Wide_Case{"999999999999999999", 999999999999999999LL},
                      Wide_Case{"-999999999999999999", -999999999999999999LL},
                      Wide_Case{"9223372036854775807", INT64_MAX}, Wide_Case{"9999999999999999999", std::nullopt},
                      Wide_Case{"18446744073709551616", std::nullopt}, Wide_Case{"0000000000000000000000000042", 42},
                      Wide_Case{"0xFFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFLL}, Wide_Case{"0x7FFFFFFFFFFFFFFF", INT64_MAX},
                      Wide_Case{"0x8000000000000000", std::nullopt}, Wide_Case{"-0x8000000000000000", INT64_MIN},
                      Wide_Case{"$00000000000000000001F", 31}, Wide_Case{"0x1FFFFFFFFFFFFFFFF", std::nullopt},
                      Wide_Case{"12345678901234567G", std::nullopt}));

// Leading zeros never push a text out of range. The same hexadecimal magnitude 0x80000000 is
// INT32_MIN with a minus and refused without one.
TEST(Int_Text, LongTextsBeyondThirtyTwoBits)
{
    EXPECT_EQ(Int_Text("99999999999"), std::nullopt);
    EXPECT_EQ(Int_Text("-0x000000000000080000000"), INT32_MIN);
    EXPECT_EQ(Int_Text("0x0000000000000080000000"), std::nullopt);
    EXPECT_EQ(Int_Text("00000000000000000000002147483647"), INT32_MAX);
}
