/*
 * Checks the DeviceNet EDS writer against a fixed expected text: exact lines and comment columns,
 * an icon block that decodes back to the compiled-in icon, a Base64 encoder checked against RFC
 * 4648 vectors, the effect of the time stamp, and writing to disk. Split separates the icon lines
 * from the rest, so the fixed lines can be compared whole while Le and a local Base64_Decode check
 * the icon bytes on their own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>

#include "core/eds/devicenet_eds.h"
#include "core/eds/devicenet_icon.h"
#include "eds_test_support.h"

namespace zvz {
namespace {

using namespace eds_test;

// A fixed stamp keeps the text repeatable; it shows up as ModDate 01-01-2022 and ModTime 08:04:05.
const Eds_Time New_Year{2022, 1, 1, 8, 4, 5};

// The file as it must read, item by item: indent and text; "ICON" stands for the icon block.
const std::vector<std::pair<int, std::string>> Expected_Items = {
    {0, "[File]"},
    {8, "DescText = \"Zelmor DeviceNet Slave\";"},
    {8, "CreateDate = 10-23-2017;"},
    {8, "CreateTime = 00:00:00;"},
    {8, "ModDate = 01-01-2022;"},
    {8, "ModTime = 08:04:05;"},
    {8, "Revision = 1.0;"},
    {0, ""},
    {0, ""},
    {0, "[Device]"},
    {8, "VendCode = " + std::to_string(DeviceNet_Vendor_ID) + ";"},
    {8, "VendName = \"Zelmor\";"},
    {8, "ProdType = 12;"},
    {8, "ProdTypeStr = \"Communications Adapter\";"},
    {8, "ProdCode = 583;"},
    {8, "MajRev = 2;"},
    {8, "MinRev = 5;"},
    {8, "ProdName = \"Zelmor_Slave\";"},
    {8, "Icon = \"Zelmor.ico\";"},
    {8, "IconContents ="},
    {16, "ICON"},
    {8, "DNetQC ="},
    {16, "0x0001,"},
    {16, ";"},
    {0, ""},
    {0, ""},
    {0, "[IO_Info]"},
    {8, "Default = 0x0001;       $ Default IO Connection = Poll"},
    {0, ""},
    {8, "PollInfo ="},
    {16, "0x0001,         $ Compatible IO type mask = Poll"},
    {16, "1,              $ Input1"},
    {16, "1;              $ Output1"},
    {0, ""},
    {8, "Input1 ="},
    {16, "1,                      $ 1 byte"},
    {16, "0,                      $ All bits are significant"},
    {16, "0x0001,                 $ Compatible IO type mask = Poll"},
    {16, "\"Produce\",              $ Name"},
    {16, "6,                      $ Path size"},
    {16, "\"20 04 24 64 30 03\",    $ Assembly object, Inst 100, Attr 3"},
    {16, "\"Data produced by the Zelmor\";"},
    {0, ""},
    {8, "Output1 ="},
    {16, "1,                      $ 1 byte"},
    {16, "0,                      $ All bits are significant"},
    {16, "0x0001,                 $ Compatible IO type mask = Poll"},
    {16, "\"Consume\",              $ Name"},
    {16, "6,                      $ Path size"},
    {16, "\"20 04 24 96 30 03\",    $ Assembly object, Inst 150, Attr 3"},
    {16, "\"Data consumed by the Zelmor\";"},
    {0, ""},
    {0, ""},
    {0, "[ParamClass]"},
    {8, "MaxInst = 0;                    $ Max Instances - total # configuration parameters"},
    {8, "Descriptor = 0x0000;            $ Parameter Class Descriptor - No parameters"},
    {8, "CfgAssembly = 0;                $ The config assembly is not supported."},
    {0, ""},
};

// Splits the file's lines around the icon block.
struct Dnet_File {
    std::vector<std::string> Lines; // every line but the icon block
    std::vector<std::string> Icon;  // the icon block
};

// The IconContents line itself goes to Lines, and every line after it goes to Icon until the
// DNetQC line, which ends the block and also goes to Lines.
Dnet_File Split(const std::string& text)
{
    Dnet_File f;
    bool in_icon = false;
    for (const std::string& line : Crlf_Lines(text)) {
        if (line == "        IconContents =") {
            f.Lines.push_back(line);
            in_icon = true;
            continue;
        }
        if (in_icon && line == "        DNetQC =")
            in_icon = false;
        (in_icon ? f.Icon : f.Lines).push_back(line);
    }
    return f;
}

// Reads bytes from the highest index down, shifting each in, so the byte at at ends up lowest
// (little-endian): bytes 0x01 0x00 give 1.
std::uint32_t Le(std::string_view b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

std::string Base64_Decode(const std::string& text)
{
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned bits = 0;
    int count = 0;
    // Each character adds 6 bits, and a byte is taken once 8 or more are pending; bits left over
    // at the end are dropped, and the first '=' stops the loop.
    for (char c : text) {
        if (c == '=')
            break;
        std::size_t v = alphabet.find(c);
        EXPECT_NE(v, std::string::npos) << "not base64: " << c;
        bits = (bits << 6) | static_cast<unsigned>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return out;
}

TEST(DeviceNet_Eds, FixedLinesAndAlignment)
{
    const std::string text = DeviceNet_EDS_Text(New_Year);
    ASSERT_TRUE(Is_Ascii(text));
    const Dnet_File f = Split(text);
    std::vector<std::string> want;
    // Empty items stay empty instead of getting indent spaces, so a blank line must have no
    // trailing spaces.
    for (const auto& [indent, line] : Expected_Items)
        if (line != "ICON")
            want.push_back(line.empty() ? line : std::string(static_cast<std::size_t>(indent), ' ') + line);
    EXPECT_EQ(f.Lines, want);
    // The comments' columns, counted from 1: 33 in the connection list, 41 in the entries below it.
    std::size_t column = 0;
    int commented = 0;
    for (const std::string& line : f.Lines) {
        if (line == "[IO_Info]")
            column = 33;
        if (line == "        Input1 =")
            column = 41;
        std::size_t dollar = line.find('$');
        if (dollar == std::string::npos)
            continue;
        ++commented;
        // find is 0-based, so 1 is added to compare with a 1-based column.
        EXPECT_EQ(dollar + 1, column) << line;
    }
    // 19 is 1 Default, 3 PollInfo, 6 each for Input1 and Output1, and 3 in ParamClass.
    EXPECT_EQ(commented, 19);
    // The last text line and the final empty item each end in CRLF, so the file ends with the
    // period, then two line breaks.
    EXPECT_EQ(text.substr(text.size() - 5), ".\r\n\r\n");
}

TEST(DeviceNet_Eds, IconBlockCarriesTheIcon)
{
    const std::string_view icon = DeviceNet_Icon();
    ASSERT_EQ(icon.size(), 9662u);
    // One 48 x 48 image of 32 bits per pixel: header, directory entry, bitmap header.
    EXPECT_EQ(Le(icon, 0, 2), 0u);
    EXPECT_EQ(Le(icon, 2, 2), 1u);
    EXPECT_EQ(Le(icon, 4, 2), 1u);
    EXPECT_EQ(Le(icon, 6, 1), 48u);
    EXPECT_EQ(Le(icon, 7, 1), 48u);
    EXPECT_EQ(Le(icon, 12, 2), 32u);
    // The image size is the file less 22 bytes (6 of header, 16 of directory entry), and the image
    // starts at offset 22.
    EXPECT_EQ(Le(icon, 14, 4), 9662u - 22u);
    EXPECT_EQ(Le(icon, 18, 4), 22u);
    EXPECT_EQ(Le(icon, 22, 4), 40u);
    EXPECT_EQ(Le(icon, 26, 4), 48u);
    // The bitmap height field holds 96, twice the 48 rows.
    EXPECT_EQ(Le(icon, 30, 4), 96u);
    EXPECT_EQ(Le(icon, 36, 2), 32u);
    // The compiled-in bytes are the asset's.
    EXPECT_EQ(Read_Text(std::string(ZVZ_FIXTURES) + "/../../assets/devicenet_icon.ico"), icon);

    const Dnet_File f = Split(DeviceNet_EDS_Text(New_Year));
    // 9662 bytes encode to ceil(9662 / 3) * 4 = 12884 characters, which is 214 lines of 60 plus
    // one of 44, so 215 lines.
    ASSERT_EQ(f.Icon.size(), 215u);
    std::string encoded;
    for (std::size_t i = 0; i < f.Icon.size(); ++i) {
        const std::string& line = f.Icon[i];
        const bool last = i + 1 == f.Icon.size();
        const std::size_t piece = last ? 44 : 60;
        // A line is 16 spaces, an opening quote, the piece and a closing quote, plus ';' on the
        // last: 78 characters, or 63 for the last.
        ASSERT_EQ(line.size(), 16 + 1 + piece + (last ? 2 : 1)) << "icon line " << i + 1;
        EXPECT_EQ(line.substr(0, 17), std::string(16, ' ') + "\"");
        EXPECT_EQ(line.substr(17 + piece), last ? "\";" : "\"");
        encoded += line.substr(17, piece);
    }
    EXPECT_EQ(encoded.size(), 12884u);
    // 9662 leaves two bytes in the last group, so the text ends in one '=', where the decoder
    // stops.
    EXPECT_EQ(Base64_Decode(encoded), icon);
}

struct Base64_Case {
    const char* Bytes;
    const char* Text;
};

// gtest prints parameters through this, so each case shows its expected text.
void PrintTo(const Base64_Case& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.Text);
}

class DeviceNet_Base64 : public ::testing::TestWithParam<Base64_Case> {};

TEST_P(DeviceNet_Base64, EncodesAsTheStandardSays)
{
    EXPECT_EQ(Base64_Text(GetParam().Bytes), GetParam().Text);
}

// The last case checks the two final alphabet characters, '+' and '/'.
INSTANTIATE_TEST_SUITE_P(Rfc4648, DeviceNet_Base64,
                         ::testing::Values(Base64_Case{"", ""}, Base64_Case{"f", "Zg=="}, Base64_Case{"fo", "Zm8="},
                                           Base64_Case{"foo", "Zm9v"}, Base64_Case{"foob", "Zm9vYg=="},
                                           Base64_Case{"fooba", "Zm9vYmE="}, Base64_Case{"foobar", "Zm9vYmFy"},
                                           Base64_Case{"\xff\xfe\xfd", "//79"}));

TEST(DeviceNet_Eds, TwoRunsDifferOnlyInModDateAndModTime)
{
    const std::vector<std::string> a = Crlf_Lines(DeviceNet_EDS_Text(New_Year));
    const std::vector<std::string> b = Crlf_Lines(DeviceNet_EDS_Text({2030, 12, 31, 23, 59, 58}));
    ASSERT_EQ(a.size(), b.size());
    std::vector<std::size_t> differing;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            differing.push_back(i + 1);
    EXPECT_EQ(differing, (std::vector<std::size_t>{5, 6}));
    EXPECT_EQ(b[4], "        ModDate = 12-31-2030;");
    EXPECT_EQ(b[5], "        ModTime = 23:59:58;");
}

TEST(DeviceNet_Eds, WritesTheTextOrReportsTheFile)
{
    test::Temp_Folder dir;
    const std::string target = dir.Path("slave.eds");
    // The file is filled first so that the check below proves it gets replaced, not left as it
    // was.
    Write_Text(target, "old");
    Io_Result r = Write_DeviceNet_EDS(target, New_Year);
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_EQ(Read_Text(target), DeviceNet_EDS_Text(New_Year));

    // Its parent folder is never made, so the write must fail and name the path in its error.
    const std::string missing = dir.Path("nowhere/slave.eds");
    r = Write_DeviceNet_EDS(missing, New_Year);
    EXPECT_FALSE(r.Ok);
    EXPECT_NE(r.Error.find(missing), std::string::npos) << r.Error;
}

} // namespace
} // namespace zvz
