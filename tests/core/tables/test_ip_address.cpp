/*
 * Checks that Split_IP_Address accepts text only when it splits into exactly four dot-separated
 * parts, each a byte value written in decimal, 0x or $ notation. Each part comes back with its
 * surrounding blanks removed but otherwise as typed, so "0x0A" stays "0x0A". Missing, extra,
 * empty, negative, over-255 or non-numeric parts are refused.
 */
#include <gtest/gtest.h>

#include "core/tables/ip_address.h"

namespace {

// Parts is left empty for refused texts because it is compared only when Ok is true.
struct Ip_Case {
    const char* Text;
    bool Ok;
    std::array<std::string, 4> Parts;
};

void PrintTo(const Ip_Case& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.Text);
}

class Split_Ip : public ::testing::TestWithParam<Ip_Case> {};

TEST_P(Split_Ip, AcceptsOnlyFourBytes)
{
    // Output parameter filled by the call; its contents are checked only on success.
    std::array<std::string, 4> parts;
    EXPECT_EQ(zvz::Split_IP_Address(GetParam().Text, parts), GetParam().Ok) << GetParam().Text;
    if (GetParam().Ok) {
        EXPECT_EQ(parts, GetParam().Parts);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Split_Ip,
                         ::testing::Values(Ip_Case{"  192.168.2.205  ", true, {"192", "168", "2", "205"}},
                                           Ip_Case{"10 . 0x0A .$FF. 0", true, {"10", "0x0A", "$FF", "0"}},
                                           Ip_Case{"0.0.0.0", true, {"0", "0", "0", "0"}},
                                           Ip_Case{"192.168.2", false, {}}, Ip_Case{"192.168.2.256", false, {}},
                                           Ip_Case{"192..2.1", false, {}}, Ip_Case{"1.2.3.4.5", false, {}},
                                           Ip_Case{"1.2.3.-1", false, {}}, Ip_Case{"a.b.c.d", false, {}},
                                           Ip_Case{"", false, {}}, Ip_Case{"...", false, {}}));

} // namespace
