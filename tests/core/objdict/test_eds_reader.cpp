/*
 * Checks the reader that turns EDS and DCF text into an Object_Dictionary of objects and their
 * sub-entries. Fixture files under ZVZ_FIXTURES are read through Read_Object_Dictionary_File,
 * while generated text goes straight to Read_Object_Dictionary along with a file name that
 * messages quote. Parameterized cases cover single entries, rejected files with the line number
 * reported, and the Eds_Value number parser with its $NODEID formulas. The last test feeds the
 * text built by CANopen_EDS_Text back into the reader and compares it object by object.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "core/common/file_io.h"
#include "core/eds/canopen_eds.h"
#include "core/objdict/eds_reader.h"
#include "core/objdict/object_list.h"

namespace zvz {
namespace {

std::string Fixture(const std::string& name)
{
    // Paths are the ZVZ_FIXTURES root plus the objdict folder, and this full path is what the
    // error messages must quote.
    return std::string(ZVZ_FIXTURES) + "/objdict/" + name;
}

Object_Dictionary Read_Fixture(const std::string& name, std::optional<int> node_id = std::nullopt)
{
    Object_Dictionary dict;
    const Eds_Read_Result r = Read_Object_Dictionary_File(Fixture(name), dict, node_id);
    // A failed read is reported here, but the dictionary is still returned, so the calling test
    // carries on with its own checks.
    EXPECT_TRUE(r.Ok) << r.Error;
    return dict;
}

struct Entry_Case {
    const char* Title;
    const char* File;
    int Node_ID; // 0: none given
    unsigned Index;
    unsigned Sub;
    const char* Name;
    int Object_Type;
    int Data_Type;
    int Bytes;
    const char* Access;
    bool PDO_Mapping;
    const char* Default; // nullptr: the file gives none
};

void PrintTo(const Entry_Case& c, std::ostream* os)
{
    *os << c.Title;
}

class Eds_Reader_Entries : public ::testing::TestWithParam<Entry_Case> {};

TEST_P(Eds_Reader_Entries, ReadsTheEntry)
{
    const Entry_Case& c = GetParam();
    // A Node_ID of 0 becomes nullopt, so no node ID is given and any $NODEID formula keeps its
    // written form.
    const Object_Dictionary dict = Read_Fixture(c.File, c.Node_ID ? std::optional<int>(c.Node_ID) : std::nullopt);
    // The object is looked up before the entry because Object_Type is held per object, while the
    // other fields are held per entry.
    const Od_Object* o = dict.Find_Object(static_cast<std::uint16_t>(c.Index));
    ASSERT_NE(o, nullptr);
    const Od_Entry* e = dict.Find(static_cast<std::uint16_t>(c.Index), static_cast<std::uint8_t>(c.Sub));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Name, c.Name);
    EXPECT_EQ(o->Object_Type, c.Object_Type);
    EXPECT_EQ(e->Data_Type, c.Data_Type);
    EXPECT_EQ(e->Bytes, c.Bytes);
    EXPECT_EQ(e->Access, c.Access);
    EXPECT_EQ(e->PDO_Mapping, c.PDO_Mapping);
    if (c.Default) {
        ASSERT_TRUE(e->Default.has_value());
        EXPECT_EQ(*e->Default, c.Default);
    } else {
        // The streamed default is only evaluated when the check fails, that is, when a default is
        // present.
        EXPECT_FALSE(e->Default.has_value()) << *e->Default;
    }
}

// Case titles tie the object types to codes: 7 for a var, 9 for a record sub, 8 for a compact
// array and 2 for a domain. An unnamed compact sub takes the object name plus its sub number, as
// in "Valve setpoints1". A given node ID resolves $NODEID, so 0x700+$NODEID with node 5 gives
// 0x705. With no node given, a DCF uses its own node ID 5, but a given 3 wins and gives 0x703.
INSTANTIATE_TEST_SUITE_P(
    Cases, Eds_Reader_Entries,
    ::testing::Values(
        Entry_Case{"Var", "device.eds", 0, 0x1000, 0, "Device type", 7, 7, 4, "ro", false, "0x00020191"},
        Entry_Case{"MissingObjectTypeIsVar", "device.eds", 0, 0x1001, 0, "Error register", 7, 5, 1, "ro", true, "0"},
        Entry_Case{"RecordSub", "device.eds", 0, 0x1018, 1, "Vendor-ID", 9, 7, 4, "ro", false, "0x12345678"},
        Entry_Case{"LowerCaseKeys", "device.eds", 0, 0x1018, 2, "Product code", 9, 7, 4, "ro", false, "42"},
        Entry_Case{"StringHasNoSize", "device.eds", 0, 0x1008, 0, "Manufacturer device name", 7, 9, 0, "const", false,
                   "Valve Block 8"},
        Entry_Case{"CompactSubZero", "device.eds", 0, 0x2000, 0, "NrOfObjects", 8, 5, 1, "ro", false, "4"},
        Entry_Case{"CompactGeneratedName", "device.eds", 0, 0x2000, 1, "Valve setpoints1", 8, 6, 2, "rww", true,
                   "0x100"},
        Entry_Case{"CompactNamedSub", "device.eds", 0, 0x2000, 2, "Valve 2 setpoint", 8, 6, 2, "rww", true, "0x100"},
        Entry_Case{"CompactValuedSub", "device.eds", 0, 0x2000, 3, "Valve setpoints3", 8, 6, 2, "rww", true, "0x300"},
        Entry_Case{"Domain", "device.eds", 0, 0x2001, 0, "Firmware image", 2, 0xF, 0, "wo", false, nullptr},
        Entry_Case{"SixtyFourBits", "device.eds", 0, 0x2200, 0, "Operating hours counter with a long descriptive name",
                   7, 0x15, 8, "ro", false, nullptr},
        Entry_Case{"NodeIdUnknownKeepsFormula", "device.eds", 0, 0x2300, 0, "Node heartbeat COB-ID", 7, 7, 4, "ro",
                   false, "0x700+$NODEID"},
        Entry_Case{"NodeIdAfter", "device.eds", 5, 0x2300, 0, "Node heartbeat COB-ID", 7, 7, 4, "ro", false, "0x705"},
        Entry_Case{"NodeIdBefore", "device.eds", 9, 0x1400, 1, "COB-ID used by RPDO", 9, 7, 4, "rw", false, "0x209"},
        Entry_Case{"DcfNodeId", "device.dcf", 0, 0x1400, 1, "COB-ID used by RPDO", 9, 7, 4, "rw", false, "0x205"},
        Entry_Case{"GivenNodeIdWinsOverDcf", "device.dcf", 3, 0x2300, 0, "Node heartbeat COB-ID", 7, 7, 4, "ro", false,
                   "0x703"},
        Entry_Case{"DcfParameterValue", "device.dcf", 0, 0x1400, 2, "Transmission type", 9, 5, 1, "rw", false, "1"},
        Entry_Case{"Windows1252", "windows_1252.eds", 0, 0x1000, 0, "Ger\u00e4tetyp \u2013 \u00fcberpr\u00fcft", 7, 7,
                   4, "ro", false, nullptr}),
    [](const ::testing::TestParamInfo<Entry_Case>& info) { return std::string(info.param.Title); });

TEST(Eds_Reader, ListsTheObjectsOfTheThreeListsInIndexOrder)
{
    // Objects come out sorted by index across all the listing sections, not in the order in which
    // they are listed.
    const Object_Dictionary dict = Read_Fixture("device.eds");
    std::vector<unsigned> indexes;
    for (const Od_Object& o : dict.Objects)
        indexes.push_back(o.Index);
    EXPECT_EQ(indexes, (std::vector<unsigned>{0x1000, 0x1001, 0x1008, 0x1018, 0x1400, 0x1600, 0x1800, 0x1801, 0x1A00,
                                              0x1A01, 0x2000, 0x2001, 0x2100, 0x2200, 0x2300}));
    // 0x1018 holds subs 0 to 2. 0x2000 holds sub 0 plus the four subs its compact form yields,
    // since its sub 0 defaults to 4.
    EXPECT_EQ(dict.Find_Object(0x1018)->Entries.size(), 3u);
    EXPECT_EQ(dict.Find_Object(0x2000)->Entries.size(), 5u);
    EXPECT_FALSE(dict.Is_DCF);
    EXPECT_FALSE(dict.Node_ID.has_value());
    // Limits are kept as the text written in the file.
    EXPECT_EQ(dict.Find(0x2100, 0)->High_Limit, "0xFF00");

    const Object_Dictionary dcf = Read_Fixture("device.dcf");
    EXPECT_TRUE(dcf.Is_DCF);
    // A DCF sets Is_DCF and carries its own node ID, 5, which is the value its formulas resolve
    // against when no node is given.
    EXPECT_EQ(dcf.DCF_Node_ID, 5);
}

// The BOM and CR LF of the fixture make no difference to what is read.
TEST(Eds_Reader, LineEndsAndByteOrderMarkDoNotMatter)
{
    std::string bytes;
    ASSERT_TRUE(Read_File(Fixture("device.eds"), bytes).Ok);
    // The fixture must really start with the UTF-8 BOM and contain CR LF, or the comparison would
    // prove nothing. plain drops those three bytes and every CR.
    ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    ASSERT_NE(bytes.find("\r\n"), std::string::npos);
    std::string plain;
    for (std::size_t i = 3; i < bytes.size(); ++i)
        if (bytes[i] != '\r')
            plain += bytes[i];
    Object_Dictionary a, b;
    ASSERT_TRUE(Read_Object_Dictionary(bytes, "x.eds", a).Ok);
    ASSERT_TRUE(Read_Object_Dictionary(plain, "x.eds", b).Ok);
    // Both dictionaries are serialized with Object_List_Json, so a difference in any listed field
    // makes the strings differ.
    EXPECT_EQ(Object_List_Json(a), Object_List_Json(b));
}

struct Bad_Case {
    const char* File;
    int Line;
    const char* Reason_Part;
};

void PrintTo(const Bad_Case& c, std::ostream* os)
{
    *os << c.File << ":" << c.Line;
}

class Eds_Reader_Bad_Files : public ::testing::TestWithParam<Bad_Case> {};

TEST_P(Eds_Reader_Bad_Files, NameFileLineAndReason)
{
    const Bad_Case& c = GetParam();
    Object_Dictionary dict;
    const Eds_Read_Result r = Read_Object_Dictionary_File(Fixture(c.File), dict);
    ASSERT_FALSE(r.Ok);
    EXPECT_EQ(r.Line, c.Line);
    // The message must carry the location as "<full path>, line N: " and, separately, the expected
    // piece of the reason.
    EXPECT_NE(r.Error.find(Fixture(c.File) + ", line " + std::to_string(c.Line) + ": "), std::string::npos) << r.Error;
    EXPECT_NE(r.Error.find(c.Reason_Part), std::string::npos) << r.Error;
}

// Each case gives the line the reader must report and a piece of the reason it must give.
INSTANTIATE_TEST_SUITE_P(Cases, Eds_Reader_Bad_Files,
                         ::testing::Values(Bad_Case{"bad_section.eds", 4, "closing ]"},
                                           Bad_Case{"bad_line.eds", 6, "neither a [section]"},
                                           Bad_Case{"bad_data_type.eds", 6, "datatype=UNSIGNED32"},
                                           Bad_Case{"bad_listing.eds", 3, "0x1001 is listed but has no section"},
                                           Bad_Case{"bad_index.eds", 2, "not an object index"}));

// A few bytes per compact array must not become unbounded memory.
TEST(Eds_Reader, RefusesTooManySubObjects)
{
    // 1,000 compact arrays of 254 subs each make 254,000 sub-objects, well past the bound of
    // 200,000, from roughly 50 bytes of text per array.
    std::string text = "[OptionalObjects]\n";
    for (int i = 0; i < 1000; ++i)
        text += std::to_string(i + 1) + "=" + std::to_string(0x2000 + i) + "\n";
    for (int i = 0; i < 1000; ++i) {
        char section[16];
        // Section names are four upper-case hex digits, from "[2000]" to "[23E7]"; the 16-byte
        // buffer holds the 7 characters and the terminator.
        std::snprintf(section, sizeof section, "[%04X]\n", 0x2000 + i);
        text += std::string(section) + "ObjectType=8\nDataType=5\nCompactSubObj=254\n";
    }
    Object_Dictionary dict;
    const Eds_Read_Result r = Read_Object_Dictionary(text, "big.eds", dict);
    ASSERT_FALSE(r.Ok);
    EXPECT_NE(r.Error.find("more than 200000 sub-objects"), std::string::npos) << r.Error;
}

TEST(Eds_Reader, MissingFileNamesIt)
{
    Object_Dictionary dict;
    const Eds_Read_Result r = Read_Object_Dictionary_File(Fixture("no_such.eds"), dict);
    ASSERT_FALSE(r.Ok);
    EXPECT_NE(r.Error.find("no_such.eds"), std::string::npos);
}

struct Value_Case {
    const char* Text;
    int Node_ID; // 0: none
    std::optional<std::int64_t> Value;
};

void PrintTo(const Value_Case& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.Text) << " node " << c.Node_ID;
}

class Eds_Values : public ::testing::TestWithParam<Value_Case> {};

TEST_P(Eds_Values, Parse)
{
    const Value_Case& c = GetParam();
    // The expected value is nullopt for any text that must not parse as a number.
    EXPECT_EQ(Eds_Value(c.Text, c.Node_ID ? std::optional<int>(c.Node_ID) : std::nullopt), c.Value) << c.Text;
}

// A leading 0 means octal, so "010" is 8 and "09" is refused; surrounding spaces are ignored.
// $NODEID is case-blind and takes one constant added or subtracted on either side, so node 127
// plus 0x180 gives 0x1FF. A formula has no value without a node ID, nor with a dangling operator,
// a product or two constants.
INSTANTIATE_TEST_SUITE_P(Cases, Eds_Values,
                         ::testing::Values(Value_Case{"0x1F", 0, 31}, Value_Case{"010", 0, 8}, Value_Case{"0", 0, 0},
                                           Value_Case{"-12", 0, -12}, Value_Case{" 42 ", 0, 42},
                                           Value_Case{"0xFFFFFFFF", 0, 0xFFFFFFFF}, Value_Case{"abc", 0, std::nullopt},
                                           Value_Case{"0x", 0, std::nullopt}, Value_Case{"09", 0, std::nullopt},
                                           Value_Case{"", 0, std::nullopt}, Value_Case{"$NODEID+0x180", 5, 0x185},
                                           Value_Case{"0x180+$NODEID", 5, 0x185},
                                           Value_Case{"$nodeid + 0x180", 127, 0x1FF}, Value_Case{"$NODEID", 7, 7},
                                           Value_Case{"$NODEID-1", 7, 6}, Value_Case{"$NODEID+0x180", 0, std::nullopt},
                                           Value_Case{"$NODEID+", 5, std::nullopt},
                                           Value_Case{"$NODEID*2", 5, std::nullopt},
                                           Value_Case{"1+$NODEID+1", 5, std::nullopt}));

// What our own CANopen writer produces reads back object by object: each PDO's COB-ID and
// mapping, and each object of the SDO server table with its size and access.
TEST(Eds_Reader, ReadsBackTheConverterEds)
{
    PDO_Summary pdos;
    pdos.Receive = {{0x201, 2}, {0x302, 8}};
    pdos.Transmit = {{0x181, 1}, {0x282, 4}, {0x383, 6}};
    std::vector<SDO_Index> objects = {{0x2000, {{0, 1, true, ""}, {3, 2, false, ""}}},
                                      {0x2001, {{1, 4, true, ""}, {0xA, 4, false, ""}}}};
    // The subs are sorted before the text is generated, and the checks below walk the same sorted
    // list.
    Sort_SDO_Subs(objects);
    const std::string text = CANopen_EDS_Text(pdos, objects, Eds_Time{2024, 5, 6, 7, 8, 9});

    Object_Dictionary dict;
    const Eds_Read_Result r = Read_Object_Dictionary(text, "converter.eds", dict, 3);
    ASSERT_TRUE(r.Ok) << r.Error;

    // For the nth PDO, object comm + n sub 1 holds the COB-ID, map + n sub 0 holds the count of
    // mapped entries, and var + n holds one byte-sized variable per entry besides its sub 0.
    auto check_pdos = [&](const std::vector<PDO_Entry>& list, unsigned comm, unsigned map, unsigned var) {
        for (std::size_t n = 0; n < list.size(); ++n) {
            SCOPED_TRACE(comm + n);
            const auto cob = dict.Find(static_cast<std::uint16_t>(comm + n), 1);
            ASSERT_NE(cob, nullptr);
            EXPECT_EQ(cob->Default_Number, list[n].COB_ID);
            const auto count = dict.Find(static_cast<std::uint16_t>(map + n), 0);
            ASSERT_NE(count, nullptr);
            EXPECT_EQ(count->Default_Number, list[n].Dimension);
            EXPECT_EQ(dict.Find_Object(static_cast<std::uint16_t>(var + n))->Entries.size(),
                      static_cast<std::size_t>(list[n].Dimension) + 1);
            for (int j = 1; j <= list[n].Dimension; ++j) {
                const auto e = dict.Find(static_cast<std::uint16_t>(map + n), static_cast<std::uint8_t>(j));
                ASSERT_NE(e, nullptr);
                // Each mapping packs index, sub and bit length. For the first receive PDO with j =
                // 1, that is 0x7000 << 16 | 1 << 8 | 8 = 0x70000108.
                EXPECT_EQ(e->Default_Number, static_cast<std::int64_t>(((var + n) << 16) | (j << 8) | 8));
                const auto v = dict.Find(static_cast<std::uint16_t>(var + n), static_cast<std::uint8_t>(j));
                ASSERT_NE(v, nullptr);
                EXPECT_EQ(v->Bytes, 1);
                EXPECT_TRUE(v->PDO_Mapping);
            }
        }
    };
    // Receive PDOs sit at 0x1400 and 0x1600 with variables from 0x7000, and transmit PDOs at
    // 0x1800 and 0x1A00 with variables from 0x7050.
    check_pdos(pdos.Receive, 0x1400, 0x1600, 0x7000);
    check_pdos(pdos.Transmit, 0x1800, 0x1A00, 0x7050);

    for (const SDO_Index& o : objects)
        for (const SDO_Sub_Type& s : o.Sub_Indexs) {
            // The trace joins index and sub, so sub 0xA of 0x2001 shows as 0x20010A.
            SCOPED_TRACE(o.Index * 256 + s.Sub);
            const Od_Entry* e = dict.Find(o.Index, s.Sub);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->Name, "Application Variable");
            EXPECT_EQ(e->Bytes, s.Quantity);
            EXPECT_EQ(e->Access, s.Readonly ? "ro" : "rw");
        }
    // The added sub 0 of an object whose table starts above it.
    EXPECT_EQ(dict.Find(0x2001, 0)->Default_Number, 0xA);
    EXPECT_EQ(dict.Find(0x1014, 0)->Default, "0x83");
    EXPECT_EQ(dict.Find(0x1018, 0)->Default_Number, 4);
    // 28 objects: 11 others, plus 3 for each of the 2 receive and 3 transmit PDOs, plus the 2 SDO
    // server objects.
    EXPECT_EQ(dict.Objects.size(), 11u + 3u * 5u + 2u);
}

} // namespace
} // namespace zvz
