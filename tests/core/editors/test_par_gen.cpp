/*
 * Tests the Par_Gen parameter set four ways: its range check, the error message that check
 * produces, its XML load and save, and the DeviceNet size reader that reads the same ParGen.xml.
 * Text_Of and Parse connect these tests to the real file code. Text_Of builds the document and
 * renders it as text. Parse writes text into a temporary folder and reads it back with
 * Load_Par_Gen. Each parameterised suite applies a small edit to a default-built Par_Gen, then
 * compares one result against the case: a check index, a message, or a parsed field.
 */
#include <gtest/gtest.h>

#include "../support/temp_folder.h"
#include "core/editors/par_gen.h"
#include "core/common/project_xml.h"

using zvz::Par_Gen;

namespace {

// The file a new project gets when OK is pressed at once.
const char* const Default_File =
    "<Par_Gen><CAN_ID_DEV>1</CAN_ID_DEV><CAN_BAUD>5</CAN_BAUD><CAN_SET_OPE>0</CAN_SET_OPE>"
    "<CAN_NET_OPE>0</CAN_NET_OPE><CAN_DELAY>10</CAN_DELAY><CAN_SDO_TIMEOUT>10000</CAN_SDO_TIMEOUT>"
    "<CANopen_Enable_Sync>0</CANopen_Enable_Sync><CANopen_Sync_Time>1000</CANopen_Sync_Time><DN_ID>1</DN_ID>"
    "<DN_Baud>2</DN_Baud><DN_NB_IN>455</DN_NB_IN><DN_NB_OUT>455</DN_NB_OUT><Eth_IP1>192</Eth_IP1>"
    "<Eth_IP2>168</Eth_IP2><Eth_IP3>0</Eth_IP3><Eth_IP4>10</Eth_IP4><Eth_SUB1>255</Eth_SUB1>"
    "<Eth_SUB2>255</Eth_SUB2><Eth_SUB3>255</Eth_SUB3><Eth_SUB4>0</Eth_SUB4><Eth_GAT1>192</Eth_GAT1>"
    "<Eth_GAT2>168</Eth_GAT2><Eth_GAT3>0</Eth_GAT3><Eth_GAT4>1</Eth_GAT4><Eth_EN_GAT>0</Eth_EN_GAT>"
    "</Par_Gen><!--SW_VERSION = 2.002-->";

// Renders the same document Build_Par_Gen_Xml fills, as project text, without touching the disk,
// so a test can compare or re-parse the exact bytes.
std::string Text_Of(const Par_Gen& p)
{
    pugi::xml_document doc;
    zvz::Build_Par_Gen_Xml(p, doc);
    return zvz::Project_Xml_Text(doc);
}

// The folder lives only for this call, so the loaded value is returned by copy. A failed load is
// recorded as a non-fatal failure with its error text, and the caller's own comparison still runs
// on whatever p holds.
Par_Gen Parse(const std::string& bytes)
{
    zvz::test::Temp_Folder dir;
    Par_Gen p;
    zvz::Io_Result r = zvz::Load_Par_Gen(dir.Write("ParGen.xml", bytes), p);
    EXPECT_TRUE(r.Ok) << r.Error;
    return p;
}

// Edit changes a default-built Par_Gen, and String_Index is what Index_Of must return for the
// check's result.
struct Check_Case {
    const char* Name;
    void (*Edit)(Par_Gen&);
    int String_Index; // -1: passes
};

// Lets gtest name a failing case by its Name instead of dumping the struct's bytes.
void PrintTo(const Check_Case& c, std::ostream* os)
{
    *os << c.Name;
}

class Par_Gen_Check : public ::testing::TestWithParam<Check_Case> {};

// Every case starts from defaults, so only the fields its Edit touches can fail. No case here
// expects a suffix on the result.
TEST_P(Par_Gen_Check, ReportsTheFirstFailureInOrder)
{
    Par_Gen p;
    GetParam().Edit(p);
    zvz::Check_Result r = zvz::Check_Par_Gen(p);
    EXPECT_EQ(zvz::Index_Of(r.String_Index), GetParam().String_Index);
    EXPECT_EQ(r.Suffix, "");
}

// The ID cases pin the number rules: 0x and $ prefixes and a leading space are accepted, while a
// trailing space, zero, 128 and empty text are rejected. Delay, sync time and gateway octets are
// checked only while their enabling flag is set, so junk in them passes while the flag is off. The
// lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, Par_Gen_Check,
    ::testing::Values(
        Check_Case{"Defaults", [](Par_Gen&) {}, -1},
        Check_Case{"IdHex", [](Par_Gen& p) { p.ID_CANopen = "0x7F"; }, -1},
        Check_Case{"IdDollar", [](Par_Gen& p) { p.ID_CANopen = "$7F"; }, -1},
        Check_Case{"IdLeadingSpace", [](Par_Gen& p) { p.ID_CANopen = " 5"; }, -1},
        Check_Case{"IdTrailingSpace", [](Par_Gen& p) { p.ID_CANopen = "5 "; }, 482},
        Check_Case{"IdZero", [](Par_Gen& p) { p.ID_CANopen = "0"; }, 482},
        Check_Case{"Id128", [](Par_Gen& p) { p.ID_CANopen = "128"; }, 482},
        Check_Case{"IdEmpty", [](Par_Gen& p) { p.ID_CANopen = ""; }, 482},
        Check_Case{"DelayIgnoredWhileOff", [](Par_Gen& p) { p.NO_Delay_CANopen = "300"; }, -1},
        Check_Case{"DelayCheckedWhileOn",
                   [](Par_Gen& p) {
                       // 300 alone passes (see the case above). Setting Net_Ope_CANopen is what
                       // makes the delay count.
                       p.NO_Delay_CANopen = "300";
                       p.Net_Ope_CANopen = true;
                   },
                   483},
        Check_Case{"Delay255On",
                   [](Par_Gen& p) {
                       // 255 is accepted, so it is the top of the delay's range.
                       p.NO_Delay_CANopen = "255";
                       p.Net_Ope_CANopen = true;
                   },
                   -1},
        Check_Case{"TimeoutZero", [](Par_Gen& p) { p.SDO_TO_CANopen = "0"; }, 484},
        Check_Case{"TimeoutMax", [](Par_Gen& p) { p.SDO_TO_CANopen = "100000000"; }, -1},
        Check_Case{"TimeoutAboveMax", [](Par_Gen& p) { p.SDO_TO_CANopen = "100000001"; }, 484},
        Check_Case{"SyncJunkWhileOff", [](Par_Gen& p) { p.CANopen_Sync_Time = "abc"; }, -1},
        Check_Case{"SyncMinusOneWhileOn",
                   [](Par_Gen& p) {
                       p.CANopen_Sync_Time = "-1";
                       p.CANopen_En_Sync = true;
                   },
                   485},
        Check_Case{"SyncMaxWhileOn",
                   [](Par_Gen& p) {
                       p.CANopen_Sync_Time = "4000000";
                       p.CANopen_En_Sync = true;
                   },
                   -1},
        Check_Case{"SyncAboveMaxWhileOn",
                   [](Par_Gen& p) {
                       p.CANopen_Sync_Time = "4000001";
                       p.CANopen_En_Sync = true;
                   },
                   485},
        Check_Case{"MacId63", [](Par_Gen& p) { p.ID_DNET_Slave = "63"; }, -1},
        Check_Case{"MacId64", [](Par_Gen& p) { p.ID_DNET_Slave = "64"; }, 1205},
        Check_Case{"SizeInZero", [](Par_Gen& p) { p.NB_IN_DNET_Slave = "0"; }, -1},
        Check_Case{"SizeIn456", [](Par_Gen& p) { p.NB_IN_DNET_Slave = "456"; }, 1206},
        Check_Case{"SizeOut456", [](Par_Gen& p) { p.NB_OUT_DNET_Slave = "456"; }, 1207},
        Check_Case{"Ip1", [](Par_Gen& p) { p.Eth_IP1 = "256"; }, 435},
        Check_Case{"Ip4", [](Par_Gen& p) { p.Eth_IP4 = "x"; }, 438},
        Check_Case{"Mask2", [](Par_Gen& p) { p.Eth_SM2 = "-1"; }, 440},
        Check_Case{"Mask4", [](Par_Gen& p) { p.Eth_SM4 = "0x100"; }, 442},
        Check_Case{"AllZeroAddressPasses",
                   [](Par_Gen& p) { p.Eth_IP1 = p.Eth_IP2 = p.Eth_IP3 = p.Eth_IP4 = "0"; }, -1},
        Check_Case{"GatewayJunkWhileOff", [](Par_Gen& p) { p.Eth_GAT1 = "999"; }, -1},
        Check_Case{"Gateway1WhileOn",
                   [](Par_Gen& p) {
                       p.Eth_GAT1 = "999";
                       p.Eth_EN_GAT = true;
                   },
                   443},
        Check_Case{"Gateway4WhileOn",
                   [](Par_Gen& p) {
                       // GAT3 gets the largest octet that still passes, so GAT4 is the only bad
                       // gateway field and its own index is expected.
                       p.Eth_GAT4 = "256";
                       p.Eth_GAT3 = "255";
                       p.Eth_EN_GAT = true;
                   },
                   446},
        Check_Case{"FirstOfSeveral",
                   [](Par_Gen& p) {
                       // Three faults at once, and the timeout's index is expected. So the SDO
                       // timeout is checked before the DeviceNet ID and before the Ethernet
                       // address.
                       p.Eth_IP1 = "999";
                       p.ID_DNET_Slave = "64";
                       p.SDO_TO_CANopen = "0";
                   },
                   484},
        Check_Case{"MacIdBeforeAddresses",
                   [](Par_Gen& p) {
                       // The expected index belongs to the DeviceNet output size. So that size is
                       // checked before the subnet mask, even though the mask is also bad.
                       p.Eth_SM1 = "999";
                       p.NB_OUT_DNET_Slave = "-5";
                   },
                   1207}),
    [](const auto& info) { return std::string(info.param.Name); });

struct Message_Case {
    void (*Edit)(Par_Gen&);
    const char* Message;
};

// Prints the expected message quoted, so gtest shows exactly which text a case stands for.
void PrintTo(const Message_Case& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.Message);
}

class Par_Gen_Message : public ::testing::TestWithParam<Message_Case> {};

// As the error box shows them once the string table holds its English texts.
TEST_P(Par_Gen_Message, ReadsAsTheWindowShowsIt)
{
    Par_Gen p;
    GetParam().Edit(p);
    // Message() gives the full text of the first failure, including its section prefix and the
    // range.
    EXPECT_EQ(zvz::Check_Par_Gen(p).Message(), GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(Texts, Par_Gen_Message,
                         ::testing::Values(Message_Case{[](Par_Gen& p) { p.ID_CANopen = "128"; },
                                                        "Error CANopen!! ID Device must be between 1 and 127"},
                                           Message_Case{
                                               [](Par_Gen& p) { p.NB_IN_DNET_Slave = "456"; },
                                               "Error DeviceNet Slave!! Number Byte IN must be between 0 and 455"},
                                           Message_Case{[](Par_Gen& p) {
                                                            // The gateway octets are read only with the flag
                                                            // set. The empty second octet then fails while the
                                                            // first keeps its valid default.
                                                            p.Eth_EN_GAT = true;
                                                            p.Eth_GAT2 = "";
                                                        },
                                                        "Error Ethernet!! GATEWAY IP 2 must be between 0 and 255"}));

// Loading a path where no file exists counts as success and leaves the defaults. Saving them must
// reproduce Default_File byte for byte, element order and trailing comment included.
TEST(Par_Gen_File, NewProjectWritesTheDefaults)
{
    zvz::test::Temp_Folder dir;
    Par_Gen p;
    ASSERT_TRUE(zvz::Load_Par_Gen(dir.Path("ParGen.xml"), p).Ok);
    EXPECT_EQ(p, Par_Gen{});
    ASSERT_TRUE(zvz::Save_Par_Gen(dir.Path("ParGen.xml"), p).Ok);
    std::string bytes;
    ASSERT_TRUE(zvz::Read_File(dir.Path("ParGen.xml"), bytes).Ok);
    EXPECT_EQ(bytes, Default_File);
}

// The text fields must come back exactly as typed, without trimming or number conversion. In-range
// list indexes and flags must come back unchanged too.
TEST(Par_Gen_File, KeepsEveryValueAsTyped)
{
    Par_Gen p;
    p.ID_CANopen = "0x7F";
    p.Baud_CANopen = 8;
    p.Set_Ope_CANopen = true;
    p.NO_Delay_CANopen = "";
    p.SDO_TO_CANopen = " 5";
    // The quote, angle bracket and ampersand must survive escaping on write and unescaping on
    // read.
    p.CANopen_Sync_Time = "a<b & \"c\"";
    p.Baud_DNET_Slave = 0;
    p.NB_IN_DNET_Slave = " ";
    p.Eth_GAT4 = "999";
    p.Eth_EN_GAT = true;
    EXPECT_EQ(Parse(Text_Of(p)), p);
}

// The elements are out of file order and most are absent. Each absent element leaves its field at
// that field's own default, not at some shared value.
TEST(Par_Gen_File, MissingElementsTakeTheirOwnDefaults)
{
    Par_Gen p = Parse("<Par_Gen><Eth_IP4>77</Eth_IP4><CAN_ID_DEV>9</CAN_ID_DEV></Par_Gen>");
    Par_Gen expected;
    expected.ID_CANopen = "9";
    expected.Eth_IP4 = "77";
    EXPECT_EQ(p, expected);
}

// Element is the tag, and Text is placed verbatim between its opening and closing tags. Expect
// checks the one field that element feeds.
struct Read_Case {
    const char* Element;
    const char* Text;
    void (*Expect)(const Par_Gen&);
};

void PrintTo(const Read_Case& c, std::ostream* os)
{
    *os << c.Element << " = " << ::testing::PrintToString(c.Text);
}

class Par_Gen_Read : public ::testing::TestWithParam<Read_Case> {};

TEST_P(Par_Gen_Read, AppliesTheReadingRules)
{
    const Read_Case& c = GetParam();
    const std::string e = c.Element;
    // The document holds just this one element, so every other field stays at its default and only
    // Expect's field is examined.
    GetParam().Expect(Parse("<Par_Gen><" + e + ">" + c.Text + "</" + e + "></Par_Gen><!--SW_VERSION = 2.002-->"));
}

// A flag is set only by exactly "1". A list index accepts hex, but junk, empty text or an index
// outside the list gives that list's default: 5 for CAN_BAUD, 2 for DN_Baud. Text fields are kept
// as typed. An element holding a child element reads as if absent, giving "1", while CDATA content
// counts as text.
INSTANTIATE_TEST_SUITE_P(
    Cases, Par_Gen_Read,
    ::testing::Values(Read_Case{"CAN_SET_OPE", "1", [](const Par_Gen& p) { EXPECT_TRUE(p.Set_Ope_CANopen); }},
                      Read_Case{"CAN_SET_OPE", "true", [](const Par_Gen& p) { EXPECT_FALSE(p.Set_Ope_CANopen); }},
                      Read_Case{"CAN_SET_OPE", "01", [](const Par_Gen& p) { EXPECT_FALSE(p.Set_Ope_CANopen); }},
                      Read_Case{"Eth_EN_GAT", " 1", [](const Par_Gen& p) { EXPECT_FALSE(p.Eth_EN_GAT); }},
                      Read_Case{"CAN_BAUD", "0x3", [](const Par_Gen& p) { EXPECT_EQ(p.Baud_CANopen, 3); }},
                      Read_Case{"CAN_BAUD", "abc", [](const Par_Gen& p) { EXPECT_EQ(p.Baud_CANopen, 5); }},
                      Read_Case{"CAN_BAUD", "", [](const Par_Gen& p) { EXPECT_EQ(p.Baud_CANopen, 5); }},
                      // An index outside the list shows the default item, which OK then writes.
                      Read_Case{"CAN_BAUD", "9", [](const Par_Gen& p) { EXPECT_EQ(p.Baud_CANopen, 5); }},
                      Read_Case{"CAN_BAUD", "-1", [](const Par_Gen& p) { EXPECT_EQ(p.Baud_CANopen, 5); }},
                      Read_Case{"DN_Baud", "3", [](const Par_Gen& p) { EXPECT_EQ(p.Baud_DNET_Slave, 2); }},
                      Read_Case{"DN_Baud", "0", [](const Par_Gen& p) { EXPECT_EQ(p.Baud_DNET_Slave, 0); }},
                      Read_Case{"CAN_ID_DEV", "", [](const Par_Gen& p) { EXPECT_EQ(p.ID_CANopen, ""); }},
                      Read_Case{"CAN_ID_DEV", " 5", [](const Par_Gen& p) { EXPECT_EQ(p.ID_CANopen, " 5"); }},
                      Read_Case{"CAN_ID_DEV", "<x>7</x>", [](const Par_Gen& p) { EXPECT_EQ(p.ID_CANopen, "1"); }},
                      Read_Case{"CAN_ID_DEV", "<![CDATA[4]]>",
                                [](const Par_Gen& p) { EXPECT_EQ(p.ID_CANopen, "4"); }}));

// Values the load turned into defaults are written as those defaults: index 9 goes back out as 5,
// and the flag "true" as 0.
TEST(Par_Gen_File, BadFlagsAndListsAreWrittenBackSound)
{
    Par_Gen p = Parse("<Par_Gen><CAN_SET_OPE>true</CAN_SET_OPE><CAN_BAUD>9</CAN_BAUD></Par_Gen>");
    const std::string text = Text_Of(p);
    EXPECT_NE(text.find("<CAN_BAUD>5</CAN_BAUD><CAN_SET_OPE>0</CAN_SET_OPE>"), std::string::npos) << text;
}

// Both readers must skip an XML declaration, comments and processing instructions placed before
// the root element.
TEST(Par_Gen_File, WhatPrecedesTheRootIsSkipped)
{
    for (const char* bytes :
         {"<?xml version=\"1.0\" "
          "encoding=\"UTF-8\"?><Par_Gen><CAN_ID_DEV>9</CAN_ID_DEV><DN_NB_IN>7</DN_NB_IN></Par_Gen>",
          "<!--x-->\n<?pi y?><Par_Gen><CAN_ID_DEV>9</CAN_ID_DEV><DN_NB_IN>7</DN_NB_IN></Par_Gen>"}) {
        EXPECT_EQ(Parse(bytes).ID_CANopen, "9") << bytes;
        zvz::test::Temp_Folder dir;
        zvz::DeviceNet_Sizes s;
        ASSERT_TRUE(zvz::Read_DeviceNet_Sizes(dir.Write("ParGen.xml", bytes), s).Ok);
        EXPECT_EQ(s.NB_IN, 7);
    }
}

// The root is never closed, so the load fails. The error must name the path, and p must be reset
// to defaults rather than keep its stale ID. The size reader also fails, and it resets both sizes
// to 455 even though they were seeded with 1 and 2.
TEST(Par_Gen_File, MalformedFileNamesItselfAndGivesDefaults)
{
    zvz::test::Temp_Folder dir;
    const std::string path = dir.Write("ParGen.xml", "<Par_Gen><CAN_ID_DEV>9</CAN_ID_DEV>");
    Par_Gen p;
    p.ID_CANopen = "stale";
    zvz::Io_Result r = zvz::Load_Par_Gen(path, p);
    EXPECT_FALSE(r.Ok);
    EXPECT_NE(r.Error.find(path), std::string::npos) << r.Error;
    EXPECT_EQ(p, Par_Gen{});
    zvz::DeviceNet_Sizes s{1, 2};
    EXPECT_FALSE(zvz::Read_DeviceNet_Sizes(path, s).Ok);
    EXPECT_EQ(s.NB_IN, 455);
    EXPECT_EQ(s.NB_OUT, 455);
}

// 100 KiB of digits loads whole. With the delay switched on, the check rejects the value at the
// delay's index.
TEST(Par_Gen_File, HugeElementTextLoads)
{
    const std::string big(100 * 1024, '7');
    Par_Gen p = Parse("<Par_Gen><CAN_DELAY>" + big + "</CAN_DELAY></Par_Gen>");
    EXPECT_EQ(p.NO_Delay_CANopen, big);
    p.Net_Ope_CANopen = true;
    EXPECT_EQ(zvz::Index_Of(zvz::Check_Par_Gen(p).String_Index), 483);
}

struct Size_Case {
    const char* File;
    std::int32_t In;
    std::int32_t Out;
};

void PrintTo(const Size_Case& c, std::ostream* os)
{
    *os << c.File;
}

class DeviceNet_Size : public ::testing::TestWithParam<Size_Case> {};

// The reader reports success here, so each size below comes from the file text or from the 455
// fallback.
TEST_P(DeviceNet_Size, ReadsBothSizesOr455)
{
    zvz::test::Temp_Folder dir;
    zvz::DeviceNet_Sizes s;
    ASSERT_TRUE(zvz::Read_DeviceNet_Sizes(dir.Write("ParGen.xml", GetParam().File), s).Ok);
    EXPECT_EQ(s.NB_IN, GetParam().In);
    EXPECT_EQ(s.NB_OUT, GetParam().Out);
}

// A bare root gives 455 for both sizes, and hex is accepted, so 0x0A reads as 10. Each size falls
// back to 455 on its own when its text is junk, has a trailing space or holds an element. Zero is
// kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceNet_Size,
    ::testing::Values(Size_Case{"<Par_Gen/>", 455, 455},
                      Size_Case{"<Par_Gen><DN_NB_IN>20</DN_NB_IN><DN_NB_OUT>0x0A</DN_NB_OUT></Par_Gen>", 20, 10},
                      Size_Case{"<Par_Gen><DN_NB_IN>abc</DN_NB_IN><DN_NB_OUT>0</DN_NB_OUT></Par_Gen>", 455, 0},
                      Size_Case{"<Par_Gen><DN_NB_IN>20 </DN_NB_IN><DN_NB_OUT><a/></DN_NB_OUT></Par_Gen>", 455, 455}));

// A missing file is not an error. The seeded values 1 and 2 are replaced by 455 for both sizes.
TEST(DeviceNet_Size_File, MissingFileGives455)
{
    zvz::test::Temp_Folder dir;
    zvz::DeviceNet_Sizes s{1, 2};
    ASSERT_TRUE(zvz::Read_DeviceNet_Sizes(dir.Path("ParGen.xml"), s).Ok);
    EXPECT_EQ(s.NB_IN, 455);
    EXPECT_EQ(s.NB_OUT, 455);
}

} // namespace
