/*
 * Checks the picks that turn object dictionary entries into table cells, for SDO objects and for
 * device PDOs. Each dictionary comes from a fixture file or from EDS text built inside the test.
 * An SDO case finds one entry by index and sub and picks it for reading or writing. A PDO case
 * takes one PDO from Device_PDOs, either the transmit or the receive list. Every case states its
 * refusal reason, with Text_Id::None for success, and one expected text: the cells when the pick
 * succeeds, or the reason's suffix when it is refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/objdict/object_pick.h"

namespace zvz {
namespace {

// A read failure is recorded without ending the test, and the dictionary is returned as far as it
// was filled, so the lookup that follows then fails on its own.
Object_Dictionary Read(const std::string& name)
{
    Object_Dictionary dict;
    const Eds_Read_Result r = Read_Object_Dictionary_File(std::string(ZVZ_FIXTURES) + "/objdict/" + name, dict);
    EXPECT_TRUE(r.Ok) << r.Error;
    return dict;
}

// Renders each cell as "Attribute=Text;" in order, for example "Index=0x1000;SubIndex=0;", so one
// string compare checks every cell's name, value and position.
std::string Cells_Text(const Pick_Result& r)
{
    std::string s;
    for (const Pick_Cell& c : r.Cells)
        s += std::string(c.Attribute) + "=" + c.Text + ";";
    return s;
}

// Reason Text_Id::None marks a case that must succeed, and then Expected is compared with the
// rendered cells.
struct SDO_Case {
    const char* Title;
    const char* File;
    unsigned Index;
    unsigned Sub;
    bool Write;
    Text_Id Reason;
    const char* Expected; // the cells, or the reason's suffix
};

// Gives GoogleTest the case title to print, so a failing case is named rather than shown as raw
// bytes.
void PrintTo(const SDO_Case& c, std::ostream* os)
{
    *os << c.Title;
}

class Pick_SDO : public ::testing::TestWithParam<SDO_Case> {};

TEST_P(Pick_SDO, FillsOrRefuses)
{
    const SDO_Case& c = GetParam();
    const Object_Dictionary dict = Read(c.File);
    // Index and Sub are held as unsigned so the table can use hex literals. They are cast to the
    // widths Find takes, and the assert ends the case if the object is absent.
    const Od_Entry* e = dict.Find(static_cast<std::uint16_t>(c.Index), static_cast<std::uint8_t>(c.Sub));
    ASSERT_NE(e, nullptr);
    const Pick_Result r = Pick_SDO_Object(dict, *e, c.Write);
    EXPECT_EQ(r.Reason, c.Reason);
    // One expected string covers both outcomes: the cells when Ok, otherwise the suffix.
    EXPECT_EQ(r.Ok() ? Cells_Text(r) : r.Suffix, c.Expected);
    // A refused pick must leave no partial cells behind.
    if (!r.Ok()) {
        EXPECT_TRUE(r.Cells.empty());
    }
}

// The DCF case expects a leading Device_ID cell that EDS cases lack. In the CompactSubWrite case,
// the expected mnemonic "Valve setpoints3" is the object's name followed by the sub number. Access
// refusals name the object as "0x1000 sub 0", a variable size has an empty suffix, and a size
// outside 1, 2 and 4 gives the size, here "8".
INSTANTIATE_TEST_SUITE_P(
    Cases, Pick_SDO,
    ::testing::Values(SDO_Case{"ReadRo", "device.eds", 0x1000, 0, false, Text_Id::None,
                               "Index=0x1000;SubIndex=0;NByte=4;Mnemonic=Device type;"},
                      SDO_Case{"DcfGivesDeviceId", "device.dcf", 0x2100, 0, true, Text_Id::None,
                               "Device_ID=5;Index=0x2100;SubIndex=0;NByte=2;Mnemonic=Command word;"},
                      SDO_Case{"CompactSubRead", "device.eds", 0x2000, 2, false, Text_Id::None,
                               "Index=0x2000;SubIndex=2;NByte=2;Mnemonic=Valve 2 setpoint;"},
                      SDO_Case{"CompactSubWrite", "device.eds", 0x2000, 3, true, Text_Id::None,
                               "Index=0x2000;SubIndex=3;NByte=2;Mnemonic=Valve setpoints3;"},
                      SDO_Case{"OneByte", "device.eds", 0x1001, 0, false, Text_Id::None,
                               "Index=0x1001;SubIndex=0;NByte=1;Mnemonic=Error register;"},
                      SDO_Case{"WriteRo", "device.eds", 0x1000, 0, true, Text_Id::Pick_Write_Read_Only, "0x1000 sub 0"},
                      SDO_Case{"ReadWo", "device.eds", 0x2100, 0, false, Text_Id::Pick_Read_Write_Only, "0x2100 sub 0"},
                      SDO_Case{"VariableSize", "device.eds", 0x1008, 0, false, Text_Id::Pick_Size_Variable, ""},
                      SDO_Case{"Domain", "device.eds", 0x2001, 0, true, Text_Id::Pick_Size_Variable, ""},
                      SDO_Case{"EightBytes", "device.eds", 0x2200, 0, false, Text_Id::Pick_Size_Not_1_2_4, "8"}),
    [](const ::testing::TestParamInfo<SDO_Case>& info) { return std::string(info.param.Title); });

TEST(Pick_SDO_Text, ConstCannotBeWrittenAndUnknownAccessIsRefused)
{
    // Two objects of DataType 7: 0x2000 is const and 0x2001 has the access text "rx", which is
    // neither a known access nor empty.
    const std::string text = "[MandatoryObjects]\n1=0x2000\n2=0x2001\n"
                             "[2000]\nParameterName=c\nDataType=7\nAccessType=const\n"
                             "[2001]\nParameterName=x\nDataType=7\nAccessType=rx\n";
    Object_Dictionary dict;
    ASSERT_TRUE(Read_Object_Dictionary(text, "t.eds", dict).Ok);
    // Find is dereferenced without a check because the successful read above is asserted and both
    // objects are listed.
    EXPECT_TRUE(Pick_SDO_Object(dict, *dict.Find(0x2000, 0), false).Ok());
    EXPECT_EQ(Pick_SDO_Object(dict, *dict.Find(0x2000, 0), true).Reason, Text_Id::Pick_Write_Read_Only);
    const Pick_Result r = Pick_SDO_Object(dict, *dict.Find(0x2001, 0), false);
    EXPECT_EQ(r.Reason, Text_Id::Pick_Access_Unknown);
    // The refusal echoes the unrecognised access text unchanged.
    EXPECT_EQ(r.Suffix, "rx");
}

TEST(Pick_SDO_Text, LongNamesAreCutWithoutBreakingACharacter)
{
    // 31 ASCII letters, then "ä" (two bytes) and more: the cut keeps 32 characters.
    const std::string name = std::string(31, 'a') + "\xC3\xA4" + "bcdef";
    const std::string text =
        "[MandatoryObjects]\n1=0x2000\n[2000]\nParameterName=" + name + "\nDataType=7\nAccessType=rw\n";
    Object_Dictionary dict;
    ASSERT_TRUE(Read_Object_Dictionary(text, "t.eds", dict).Ok);
    const Pick_Result r = Pick_SDO_Object(dict, *dict.Find(0x2000, 0), false);
    ASSERT_TRUE(r.Ok());
    // The mnemonic is the last cell. The expected text is 31 + 2 = 33 bytes, because a cut at 32
    // bytes would end in the middle of the two-byte "ä".
    EXPECT_EQ(r.Cells.back().Text, std::string(31, 'a') + "\xC3\xA4");
}

// Number is the PDO's 1-based number. Device_Transmit picks the transmit list when true and the
// receive list when false.
struct PDO_Case {
    const char* Title;
    const char* File;
    bool Device_Transmit;
    int Number;
    Text_Id Reason;
    const char* Expected; // the cells, or the reason's suffix
};

void PrintTo(const PDO_Case& c, std::ostream* os)
{
    *os << c.Title;
}

class Pick_PDO : public ::testing::TestWithParam<PDO_Case> {};

TEST_P(Pick_PDO, FillsOrRefuses)
{
    const PDO_Case& c = GetParam();
    const Object_Dictionary dict = Read(c.File);
    const std::vector<Device_PDO> pdos = Device_PDOs(dict, c.Device_Transmit);
    // Guards the index below, which turns the 1-based Number into a vector position.
    ASSERT_GE(static_cast<int>(pdos.size()), c.Number);
    const Device_PDO& p = pdos[static_cast<std::size_t>(c.Number - 1)];
    // The PDO at position Number - 1 must carry that number, so the list is ordered and has no
    // gaps up to it.
    EXPECT_EQ(p.Number, c.Number);
    EXPECT_EQ(p.Pick.Reason, c.Reason);
    EXPECT_EQ(p.Pick.Ok() ? Cells_Text(p.Pick) : p.Pick.Suffix, c.Expected);
}

// NodeIdUnknown reads device.eds without a node ID, so the COB-ID in 0x1800 sub 1 cannot be worked
// out. The over-long mapping reports 9 as its suffix.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pick_PDO,
    ::testing::Values(
        PDO_Case{"TpdoValidBitCleared", "device.dcf", true, 1, Text_Id::None, "COB-ID=0x185;Dimension=4;"},
        PDO_Case{"TpdoOverEightBytes", "device.dcf", true, 2, Text_Id::Pick_Mapping_Too_Long, "9"},
        PDO_Case{"Rpdo", "device.dcf", false, 1, Text_Id::None, "COB-ID=0x205;Dimension=3;"},
        PDO_Case{"NodeIdUnknown", "device.eds", true, 1, Text_Id::Pick_COB_ID_Needs_Node_ID, "0x1800 sub 1"}),
    [](const ::testing::TestParamInfo<PDO_Case>& info) { return std::string(info.param.Title); });

// Builds one transmit PDO from text: a 0x1800 record whose sub 0 holds 1, an optional sub 1, and
// the 0x1A00 record head followed by Mapping.
struct PDO_Text_Case {
    const char* Title;
    const char* Comm_Value; // DefaultValue of 0x1800 sub 1, nullptr: no such sub
    const char* Mapping;    // the sections of 0x1A00 after its head
    Text_Id Reason;
    const char* Suffix;
};

void PrintTo(const PDO_Text_Case& c, std::ostream* os)
{
    *os << c.Title;
}

class Pick_PDO_Text : public ::testing::TestWithParam<PDO_Text_Case> {};

TEST_P(Pick_PDO_Text, Refuses)
{
    const PDO_Text_Case& c = GetParam();
    std::string text = "[OptionalObjects]\n1=0x1800\n2=0x1A00\n[1800]\nObjectType=9\n"
                       "[1800sub0]\nDataType=5\nDefaultValue=1\n";
    // With Comm_Value null, no [1800sub1] section is written at all.
    if (c.Comm_Value)
        text += std::string("[1800sub1]\nDataType=7\nDefaultValue=") + c.Comm_Value + "\n";
    text += std::string("[1A00]\nObjectType=9\n") + c.Mapping;
    Object_Dictionary dict;
    ASSERT_TRUE(Read_Object_Dictionary(text, "t.eds", dict, 1).Ok);
    const std::vector<Device_PDO> pdos = Device_PDOs(dict, true);
    // Only 0x1800 and 0x1A00 are listed, so exactly one transmit PDO must come out, refused.
    ASSERT_EQ(pdos.size(), 1u);
    EXPECT_EQ(pdos[0].Pick.Reason, c.Reason);
    EXPECT_EQ(pdos[0].Pick.Suffix, c.Suffix);
    EXPECT_TRUE(pdos[0].Pick.Cells.empty());
}

// ExtendedId uses 0x20000181, which is above 0x7FF, and the suffix gives it back as written.
// MissingMappingEntry declares two entries but defines only sub 1, so sub 2 is named.
// NoMappingCount lacks sub 0. EmptyMapping declares zero entries and has an empty suffix.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pick_PDO_Text,
    ::testing::Values(
        PDO_Text_Case{"NoCobId", nullptr, "[1A00sub0]\nDefaultValue=1\n[1A00sub1]\nDefaultValue=0x60000108\n",
                      Text_Id::Pick_COB_ID_Unresolved, "0x1800 sub 1"},
        PDO_Text_Case{"ExtendedId", "0x20000181", "[1A00sub0]\nDefaultValue=1\n[1A00sub1]\nDefaultValue=0x60000108\n",
                      Text_Id::Pick_COB_ID_Not_11_Bit, "0x20000181"},
        PDO_Text_Case{"MissingMappingEntry", "0x181",
                      "[1A00sub0]\nDefaultValue=2\n[1A00sub1]\nDefaultValue=0x60000108\n",
                      Text_Id::Pick_Mapping_Unresolved, "0x1A00 sub 2"},
        PDO_Text_Case{"NoMappingCount", "0x181", "[1A00sub1]\nDefaultValue=0x60000108\n",
                      Text_Id::Pick_Mapping_Unresolved, "0x1A00 sub 0"},
        PDO_Text_Case{"EmptyMapping", "0x181", "[1A00sub0]\nDefaultValue=0\n", Text_Id::Pick_Mapping_Empty, ""}),
    [](const ::testing::TestParamInfo<PDO_Text_Case>& info) { return std::string(info.param.Title); });

} // namespace
} // namespace zvz
