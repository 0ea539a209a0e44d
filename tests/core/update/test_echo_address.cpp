/*
 * Tests Parse_IPv4_Address, which accepts only four decimal parts of 0 to 255 joined by single
 * dots and returns them as four bytes. Blanks anywhere, signs, leading zeros, hex, empty parts,
 * host names and a single-number form are all refused.
 */
#include <gtest/gtest.h>

#include "core/update/echo.h"

using zvz::Parse_IPv4_Address;

struct Address_Case {
    const char* Text;
    bool Valid;
    // Compared only for valid texts; refused cases leave it zeroed.
    std::array<std::uint8_t, 4> Bytes;
};

void PrintTo(const Address_Case& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.Text);
}

class Parse_IPv4_Address_Test : public ::testing::TestWithParam<Address_Case> {};

TEST_P(Parse_IPv4_Address_Test, TakesOnlyThePlainDottedForm)
{
    const Address_Case& c = GetParam();
    auto a = Parse_IPv4_Address(c.Text);
    // ASSERT stops the test on a mismatch, so *a is never read when the parser returned nothing.
    ASSERT_EQ(a.has_value(), c.Valid) << '"' << c.Text << '"';
    if (c.Valid) {
        EXPECT_EQ(*a, c.Bytes) << '"' << c.Text << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Parse_IPv4_Address_Test,
    ::testing::Values(
        Address_Case{"192.168.2.205", true, {192, 168, 2, 205}}, Address_Case{"127.0.0.1", true, {127, 0, 0, 1}},
        Address_Case{"0.0.0.0", true, {0, 0, 0, 0}}, Address_Case{"255.255.255.255", true, {255, 255, 255, 255}},
        // not addresses
        Address_Case{"", false, {}}, Address_Case{"abc", false, {}}, Address_Case{"300.1.1.1", false, {}},
        Address_Case{"1.1.1.256", false, {}}, Address_Case{"10.0.0", false, {}}, Address_Case{"1.2.3.4.5", false, {}},
        Address_Case{"1..3.4", false, {}}, Address_Case{"1.2.3.", false, {}}, Address_Case{".1.2.3", false, {}},
        Address_Case{" 1.2.3.4", false, {}}, Address_Case{"1.2.3.4 ", false, {}}, Address_Case{"1. 2.3.4", false, {}},
        Address_Case{"1.2.3.1000", false, {}}, Address_Case{"192.168.02.1", false, {}},
        Address_Case{"0x7f.0.0.1", false, {}}, Address_Case{"+1.2.3.4", false, {}},
        Address_Case{"localhost", false, {}}, Address_Case{"2130706433", false, {}}));
