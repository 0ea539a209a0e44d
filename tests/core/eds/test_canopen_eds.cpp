/*
 * Checks the CANopen EDS builder: each test writes PDO and SDO server project files into a
 * temporary folder, runs Build_CANopen_EDS or Write_CANopen_EDS, and reads the text back with
 * Parse_Ini, a reader of its own that keeps sections and keys in order and requires CR LF lines.
 * Check_Structure holds the rules that many tests check on the generated file: ASCII text, unique
 * sections, object lists that match the sections, SubNumber counts, and PDO mapping entries that
 * point at mappable one-byte variables. The other tests pin exact lines, variable names, merging
 * of repeated SDO sub-indexes, the time format, and files the writer refuses while leaving its
 * target alone.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "core/eds/canopen_eds.h"
#include "eds_test_support.h"

namespace zvz {
namespace {

using namespace eds_test;

// One fixed time for most builds, so texts from separate builds can be compared; the fourth and
// fifth fields are hour and minute.
const Eds_Time At_14_05{2021, 3, 7, 14, 5, 9};

// ---- An independent reading of the file: sections in order, keys in order. ----

struct Ini_Section {
    // Section name without its brackets, e.g. "1016sub2".
    std::string Name;
    // Keys in file order with duplicates kept; Get returns the first match, or nullopt if there is
    // none.
    std::vector<std::pair<std::string, std::string>> Keys;

    std::optional<std::string> Get(const std::string& key) const
    {
        for (const auto& [k, v] : Keys)
            if (k == key)
                return v;
        return std::nullopt;
    }
};

struct Ini_File {
    std::vector<Ini_Section> Sections;

    // Linear search in which the first section of that name wins, which is why Check_Structure
    // tests names for duplicates on its own.
    const Ini_Section* Find(const std::string& name) const
    {
        for (const Ini_Section& s : Sections)
            if (s.Name == name)
                return &s;
        return nullptr;
    }
    // A missing section or key gives placeholder text such as "<no key SubNumber>" rather than
    // failing, so an EXPECT_EQ against it fails and shows what was missing.
    std::string Get(const std::string& section, const std::string& key) const
    {
        const Ini_Section* s = Find(section);
        if (!s)
            return "<no section " + section + ">";
        return s->Get(key).value_or("<no key " + key + ">");
    }
};

// Reads the text through Crlf_Lines, so a line not ending in CR LF already fails there; empty
// lines separate sections and are skipped.
Ini_File Parse_Ini(const std::string& text)
{
    Ini_File ini;
    for (const std::string& line : Crlf_Lines(text)) {
        if (line.empty())
            continue;
        if (line.front() == '[') {
            EXPECT_EQ(line.back(), ']') << line;
            // "[1000]" becomes "1000"; the length size - 2 drops both brackets.
            ini.Sections.push_back({line.substr(1, line.size() - 2), {}});
            continue;
        }
        // The split is at the first '=', so a value may itself contain '='. Lines before any
        // section, lines without '=' and lines with an empty key are reported and skipped.
        std::size_t eq = line.find('=');
        if (ini.Sections.empty() || eq == std::string::npos || eq == 0) {
            ADD_FAILURE() << "not a key line inside a section: " << line;
            continue;
        }
        ini.Sections.back().Keys.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
    return ini;
}

// Hex values must carry "0x"; the digits after it are read as base 16, e.g. "0x70000108" gives
// 0x70000108.
unsigned long Number(const std::string& text)
{
    EXPECT_TRUE(text.rfind("0x", 0) == 0) << text;
    return std::strtoul(text.c_str() + 2, nullptr, 16);
}

// An object section is 4 hex digits, optionally followed by "sub" and a hex sub-index.
struct Object_Name {
    // Index comes from the first 4 hex digits; Sub stays empty for a head section.
    unsigned Index;
    std::optional<unsigned> Sub;
};

// Only upper-case hex counts: "2100subA" gives index 0x2100 and sub-index 10 and "1600" gives a
// head, while "FileInfo", "DeviceInfo" or a bare "1600sub" give nullopt and are not objects.
std::optional<Object_Name> Object_Of(const std::string& name)
{
    if (name.size() < 4 || name.find_first_not_of("0123456789ABCDEF") < 4)
        return std::nullopt;
    Object_Name o{static_cast<unsigned>(std::stoul(name.substr(0, 4), nullptr, 16)), std::nullopt};
    if (name.size() == 4)
        return o;
    if (name.compare(4, 3, "sub") != 0 || name.size() == 7 ||
        name.find_first_not_of("0123456789ABCDEF", 7) != std::string::npos)
        return std::nullopt;
    o.Sub = static_cast<unsigned>(std::stoul(name.substr(7), nullptr, 16));
    return o;
}

// What a master tool relies on when it loads the file.
void Check_Structure(const std::string& text)
{
    // A failed ASSERT here ends only Check_Structure; the calling test goes on with its own
    // checks.
    ASSERT_TRUE(Is_Ascii(text));
    Ini_File ini = Parse_Ini(text);

    std::set<std::string> names;
    for (const Ini_Section& s : ini.Sections)
        EXPECT_TRUE(names.insert(s.Name).second) << "section [" << s.Name << "] appears twice";

    // heads and subs index every object section by number, so the later checks look objects up by
    // value rather than by section text.
    std::map<unsigned, const Ini_Section*> heads;                     // index -> head section
    std::map<std::pair<unsigned, unsigned>, const Ini_Section*> subs; // (index, sub) -> sub-section
    for (const Ini_Section& s : ini.Sections) {
        if (auto o = Object_Of(s.Name)) {
            if (o->Sub)
                subs[{o->Index, *o->Sub}] = &s;
            else
                heads[o->Index] = &s;
        }
    }

    // Every listed object exists, and every object is listed exactly once.
    std::multiset<unsigned> listed;
    // Each list holds SupportedObjects and the keys "1" to count, so it must have count + 1 keys,
    // and every listed value must name a head section. The multiset keeps repeats across the three
    // lists for the next check.
    for (const char* list : {"MandatoryObjects", "OptionalObjects", "ManufacturerObjects"}) {
        const Ini_Section* s = ini.Find(list);
        ASSERT_NE(s, nullptr) << list;
        std::size_t count = std::stoul(s->Get("SupportedObjects").value_or("-1"));
        EXPECT_EQ(s->Keys.size(), count + 1) << list;
        for (std::size_t k = 1; k <= count; ++k) {
            std::optional<std::string> v = s->Get(std::to_string(k));
            ASSERT_TRUE(v) << list << " key " << k;
            unsigned index = static_cast<unsigned>(Number(*v));
            EXPECT_TRUE(heads.count(index)) << list << " lists 0x" << std::hex << index << " without a section";
            listed.insert(index);
        }
    }
    // Each head section must be listed once in the three lists together.
    for (const auto& [index, s] : heads)
        EXPECT_EQ(listed.count(index), 1u) << "[" << s->Name << "] listed " << listed.count(index) << " times";

    // Sub-sections belong to a structured head, and SubNumber counts them.
    for (const auto& [key, s] : subs) {
        // A sub-section needs a head, and that head must carry SubNumber; a plain variable has no
        // sub-sections.
        auto head = heads.find(key.first);
        ASSERT_NE(head, heads.end()) << "[" << s->Name << "] has no head";
        EXPECT_TRUE(head->second->Get("SubNumber")) << "[" << s->Name << "] under a plain variable";
    }
    // SubNumber must equal the number of sub-sections present, sub0 included: [1016] has SubNumber
    // 3 for sub0 to sub2.
    for (const auto& [index, s] : heads) {
        std::optional<std::string> sub_number = s->Get("SubNumber");
        if (!sub_number)
            continue;
        std::size_t present = 0;
        for (const auto& [key, sub] : subs)
            present += key.first == index;
        EXPECT_EQ(std::to_string(present), *sub_number) << "[" << s->Name << "]";
    }

    // Each PDO's mapping entries point at existing, mappable variable sub-entries.
    const std::size_t rx = std::stoul(ini.Get("DeviceInfo", "NrOfRXPDO"));
    const std::size_t tx = std::stoul(ini.Get("DeviceInfo", "NrOfTXPDO"));
    std::size_t mappings = 0;
    // Mapping objects are 0x1600 to 0x17FF and 0x1A00 to 0x1BFF; there must be one per PDO,
    // NrOfRXPDO + NrOfTXPDO in all.
    for (const auto& [index, s] : heads) {
        const bool is_mapping = (index >= 0x1600 && index < 0x1600 + 0x200) || (index >= 0x1A00 && index < 0x1C00);
        if (!is_mapping)
            continue;
        ++mappings;
        // The DefaultValue of sub0 tells how many mapping entries follow.
        const std::size_t entries = Number(ini.Get(s->Name + "sub0", "DefaultValue"));
        for (unsigned j = 1; j <= entries; ++j) {
            auto entry = subs.find({index, j});
            ASSERT_NE(entry, subs.end()) << "[" << s->Name << "] entry " << j;
            const unsigned long v = Number(entry->second->Get("DefaultValue").value_or(""));
            // An entry 0x70000108 decodes as object 0x7000, sub-index 0x01 and 8 bits; the target
            // sub-entry must exist, be mappable and have DataType 0x0005.
            const unsigned target = static_cast<unsigned>(v >> 16), target_sub = (v >> 8) & 0xFF, bits = v & 0xFF;
            auto variable = subs.find({target, target_sub});
            ASSERT_NE(variable, subs.end()) << "[" << entry->second->Name << "] maps a missing object";
            EXPECT_EQ(variable->second->Get("PDOMapping"), "1") << "[" << variable->second->Name << "]";
            EXPECT_EQ(variable->second->Get("DataType"), "0x0005");
            EXPECT_EQ(bits, 8u);
        }
    }
    EXPECT_EQ(mappings, rx + tx);
    // Communication objects end at 0x1400 + rx - 1 and 0x1800 + tx - 1: the object one past the
    // count is absent and the last one is present.
    EXPECT_EQ(heads.count(0x1400 + rx), 0u);
    EXPECT_EQ(heads.count(0x1800 + tx), 0u);
    if (rx > 0) {
        EXPECT_TRUE(heads.count(0x1400 + rx - 1));
    }
    if (tx > 0) {
        EXPECT_TRUE(heads.count(0x1800 + tx - 1));
    }
}

// The lines of one section, from its name up to the next section or the end.
std::vector<std::string> Section_Lines(const std::string& text, const std::string& name)
{
    // Keeps the header line and every line after it up to the next line starting with '[',
    // including the section's closing empty line; an absent section gives an empty list.
    std::vector<std::string> all = Crlf_Lines(text), out;
    bool in = false;
    for (const std::string& line : all) {
        if (!line.empty() && line.front() == '[') {
            if (in)
                break;
            in = line == "[" + name + "]";
        }
        if (in)
            out.push_back(line);
    }
    return out;
}

// Each test gets a fresh temporary folder, and Sources() derives the project file paths from it.
class CANopen_Eds : public ::testing::Test {
protected:
    test::Temp_Folder Dir;

    CANopen_Eds_Sources Sources() const { return CANopen_Eds_Sources_Of(Dir.Dir()); }

    // Writes the project files given (a missing one stays absent) and builds the text.
    std::string Build(const std::optional<std::string>& pdo, const std::optional<std::string>& sdo,
                      const Eds_Time& t = At_14_05)
    {
        // A project file given as nullopt is not written at all. A failed build is reported
        // through EXPECT_TRUE and still returns the text, so the caller's checks run too.
        if (pdo)
            Write_Text(Sources().File_PDO, *pdo);
        if (sdo)
            Write_Text(Sources().File_SDO_Server, *sdo);
        std::string text;
        Io_Result r = Build_CANopen_EDS(Sources(), t, text);
        EXPECT_TRUE(r.Ok) << r.Error;
        return text;
    }
};

// With no project files there are no PDOs, 8 optional and 0 manufacturer objects, [FileInfo] first
// and [1280sub3] last.
TEST_F(CANopen_Eds, EmptyProjectGivesTheFixedFile)
{
    const std::string text = Build(std::nullopt, std::nullopt);
    Check_Structure(text);
    Ini_File ini = Parse_Ini(text);
    EXPECT_EQ(ini.Get("DeviceInfo", "NrOfRXPDO"), "0");
    EXPECT_EQ(ini.Get("DeviceInfo", "NrOfTXPDO"), "0");
    EXPECT_EQ(ini.Get("OptionalObjects", "SupportedObjects"), "8");
    EXPECT_EQ(ini.Get("ManufacturerObjects", "SupportedObjects"), "0");
    EXPECT_EQ(ini.Sections.back().Name, "1280sub3");
    // [1280sub3] is followed by exactly one empty line, which ends the file.
    const std::string tail = "[1280sub3]\r\nParameterName=Node ID of the SDO Server\r\nObjectType=0x07\r\n"
                             "DataType=0x0005\r\nAccessType=rw\r\nPDOMapping=0\r\n\r\n";
    // The file ends with the last key and one empty line, and it starts at [FileInfo] with no
    // empty line in front.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_EQ(Crlf_Lines(text).front(), "[FileInfo]");
}

TEST_F(CANopen_Eds, EmptyContainersAreEmptyTables)
{
    // Containers without rows must give, byte for byte, the text of absent files.
    EXPECT_EQ(Build(Pdo_File({}, {}), Sdo_File({}, {})), Build(std::nullopt, std::nullopt));
}

// The fixed objects, cell by cell; "-" is a line that is absent.
struct Fixed_Object {
    const char* Section;
    // "-" marks a variable section; any other value marks a head, for which only SubNumber,
    // ParameterName and ObjectType are expected.
    const char* Sub_Number;
    const char* Name;
    const char* Object_Type;
    const char* Data_Type;
    const char* Access;
    const char* Default;
    const char* Mapping;
};

TEST_F(CANopen_Eds, FixedObjectsInOrder)
{
    const Fixed_Object fixed[] = {
        {"1000", "-", "Device Type", "0x07", "0x0007", "const", "0x000101A4", "0"},
        {"1001", "-", "Error Register", "0x07", "0x0005", "ro", "0x00", "0"},
        {"1005", "-", "COB-ID SYNC", "0x07", "0x0007", "rw", "0x80000080", "0"},
        {"1006", "-", "Communication Cycle Period", "0x07", "0x0007", "rw", "0x00000000", "0"},
        {"1008", "-", "Manufacturer Device Name", "0x07", "0x0009", "const", "s1", "0"},
        {"1014", "-", "COB-ID EMCY", "0x07", "0x0007", "ro", "$NODEID+0x80", "0"},
        {"1016", "3", "Heartbeat Consumer Entries", "0x08", "-", "-", "-", "-"},
        {"1016sub0", "-", "Number of Entries", "0x07", "0x0005", "ro", "0x02", "0"},
        {"1016sub1", "-", "Consumer Heartbeat Time 1", "0x07", "0x0007", "rw", "0x00000000", "0"},
        {"1016sub2", "-", "Consumer Heartbeat Time 2", "0x07", "0x0007", "rw", "0x00000000", "0"},
        {"1017", "-", "Producer Heartbeat Time", "0x07", "0x0006", "rw", "0x000003E8", "0"},
        {"1018", "5", "Identity Object", "0x09", "-", "-", "-", "-"},
        {"1018sub0", "-", "number of entries", "0x07", "0x0005", "ro", "0x4", "0"},
        {"1018sub1", "-", "Vendor Id", "0x07", "0x0007", "ro", "-", "0"},
        {"1018sub2", "-", "Product Code", "0x07", "0x0007", "ro", "-", "0"},
        {"1018sub3", "-", "Revision number", "0x07", "0x0007", "ro", "-", "0"},
        {"1018sub4", "-", "Serial number", "0x07", "0x0007", "ro", "-", "0"},
        {"1029", "2", "Error Behaviour", "0x08", "-", "-", "-", "-"},
        {"1029sub0", "-", "Number of Entries", "0x07", "0x0005", "ro", "1", "0"},
        {"1029sub1", "-", "Communication Error", "0x07", "0x0005", "rw", "0x0", "0"},
        {"1280", "4", "Client SDO Parameter 1", "0x09", "-", "-", "-", "-"},
        {"1280sub0", "-", "Number of Entries", "0x07", "0x0005", "ro", "0x03", "0"},
        {"1280sub1", "-", "COB-ID Client -> Server", "0x07", "0x0007", "rw", "-", "0"},
        {"1280sub2", "-", "COB-ID Server -> Client", "0x07", "0x0007", "rw", "-", "0"},
        {"1280sub3", "-", "Node ID of the SDO Server", "0x07", "0x0005", "rw", "-", "0"},
    };
    // A PDO behind them shows that [1280sub3] runs straight into the next section.
    const std::string text = Build(Pdo_File({Pdo_Row("0x181", "1")}, {}), std::nullopt);
    const Ini_File ini = Parse_Ini(text);
    // Sections before [1000] are skipped; from there on the sections must follow the table one to
    // one.
    std::size_t at = 0;
    while (at < ini.Sections.size() && ini.Sections[at].Name != "1000")
        ++at;
    for (const Fixed_Object& f : fixed) {
        ASSERT_LT(at, ini.Sections.size());
        const Ini_Section& s = ini.Sections[at++];
        EXPECT_EQ(s.Name, f.Section);
        std::vector<std::pair<std::string, std::string>> want;
        // A variable's keys are expected in the order ParameterName, ObjectType, DataType,
        // AccessType, DefaultValue, PDOMapping, with "-" cells left out, e.g. [1018sub1] has no
        // DefaultValue; comparing the whole key vector also rejects any extra key.
        const bool head = std::string(f.Sub_Number) != "-";
        if (head)
            want = {{"SubNumber", f.Sub_Number}, {"ParameterName", f.Name}, {"ObjectType", f.Object_Type}};
        else
            for (auto [k, v] : {std::pair<const char*, const char*>{"ParameterName", f.Name},
                                {"ObjectType", f.Object_Type},
                                {"DataType", f.Data_Type},
                                {"AccessType", f.Access},
                                {"DefaultValue", f.Default},
                                {"PDOMapping", f.Mapping}})
                if (std::string(v) != "-")
                    want.emplace_back(k, v);
        EXPECT_EQ(s.Keys, want) << "[" << f.Section << "]";
    }
    // With a PDO following, [1400] comes directly after PDOMapping=0 of [1280sub3], with no empty
    // line between.
    EXPECT_NE(text.find("PDOMapping=0\r\n[1400]\r\n"), std::string::npos);
}

// COB-ID "513" is decimal and becomes 0x00000201. Dimension 2 gives mapping [1600] with the two
// entries 0x70000108 and 0x70000208, and variable [7000] with sub0 plus b1 and b2, so both have
// SubNumber 3. The three new objects take list keys 9 to 11 after the 8 fixed ones.
TEST_F(CANopen_Eds, OneReceivePdo)
{
    const std::string text = Build(Pdo_File({Pdo_Row("513", "2")}, {}), std::nullopt);
    Check_Structure(text);
    const Ini_File ini = Parse_Ini(text);
    EXPECT_EQ(ini.Get("DeviceInfo", "NrOfRXPDO"), "1");
    EXPECT_EQ(ini.Get("OptionalObjects", "SupportedObjects"), "11");
    EXPECT_EQ(ini.Get("OptionalObjects", "9"), "0x1400");
    EXPECT_EQ(ini.Get("OptionalObjects", "10"), "0x1600");
    EXPECT_EQ(ini.Get("OptionalObjects", "11"), "0x7000");
    EXPECT_EQ(ini.Get("1400", "ParameterName"), "Receive PDO Communication Parameter 1");
    EXPECT_EQ(ini.Get("1400sub1", "DefaultValue"), "0x00000201");
    EXPECT_EQ(ini.Get("1600", "SubNumber"), "3");
    EXPECT_EQ(ini.Get("1600", "ParameterName"), "Receive PDO Mapping Parameter");
    EXPECT_EQ(ini.Get("1600sub0", "DefaultValue"), "0x02");
    EXPECT_EQ(ini.Get("1600sub1", "DefaultValue"), "0x70000108");
    EXPECT_EQ(ini.Get("1600sub2", "DefaultValue"), "0x70000208");
    EXPECT_EQ(ini.Get("7000", "SubNumber"), "3");
    EXPECT_EQ(ini.Get("7000", "ParameterName"), "RPDO1");
    EXPECT_EQ(ini.Get("7000", "ObjectType"), "0x08");
    EXPECT_EQ(ini.Get("7000sub0", "AccessType"), "ro");
    for (const char* sub : {"7000sub1", "7000sub2"})
        EXPECT_EQ(ini.Get(sub, "AccessType"), "rww") << sub;
    EXPECT_EQ(ini.Get("7000sub1", "ParameterName"), "b1");
    EXPECT_EQ(ini.Get("7000sub2", "ParameterName"), "b2");
    // Something was generated, so the final empty line follows a section's own blank line.
    EXPECT_EQ(text.substr(text.size() - 18), "PDOMapping=1\r\n\r\n\r\n");
}

// Two receive PDOs and one transmit PDO of dimension 3 add 9 objects, so 8 + 9 = 17. Transmit
// variables start at 0x7050, and their access differs from receive: sub0 is rw and the entries
// rwr, instead of ro and rww. The name filter keeps 4-character names from "1400" on, which leaves
// the fixed objects 1000 to 1280 out.
TEST_F(CANopen_Eds, ListKeysFollowTheGroupOrder)
{
    const std::string text =
        Build(Pdo_File({Pdo_Row("0x181", "1"), Pdo_Row("0x182", "1")}, {Pdo_Row("0x201", "3")}), std::nullopt);
    Check_Structure(text);
    const Ini_File ini = Parse_Ini(text);
    const char* want[] = {"0x1400", "0x1401", "0x1600", "0x1601", "0x1800", "0x1A00", "0x7000", "0x7001", "0x7050"};
    for (int k = 9; k <= 17; ++k)
        EXPECT_EQ(ini.Get("OptionalObjects", std::to_string(k)), want[k - 9]) << k;
    EXPECT_EQ(ini.Get("OptionalObjects", "SupportedObjects"), "17");
    EXPECT_EQ(ini.Get("1A00", "ParameterName"), "Transmit PDO Mapping Parameter 1");
    EXPECT_EQ(ini.Get("1A00sub3", "DefaultValue"), "0x70500308");
    EXPECT_EQ(ini.Get("7050", "ParameterName"), "TPDO1");
    EXPECT_EQ(ini.Get("7050sub0", "AccessType"), "rw");
    EXPECT_EQ(ini.Get("7050sub1", "AccessType"), "rwr");
    // Groups: receive communication, receive mapping, transmit communication, transmit mapping,
    // receive variables, transmit variables.
    std::vector<std::string> heads;
    for (const Ini_Section& s : ini.Sections)
        if (s.Name.size() == 4 && s.Name >= "1400")
            heads.push_back(s.Name);
    EXPECT_EQ(heads,
              (std::vector<std::string>{"1400", "1401", "1600", "1601", "1800", "1A00", "7000", "7001", "7050"}));
}

// A Dimension that is not a number ("abc") and a missing Dimension both count as 8, giving
// SubNumber 9; the second row has no COB-ID, so [1401sub1] holds 0x00000000.
TEST_F(CANopen_Eds, MissingDimensionCountsEightAndMissingCobIdZero)
{
    const std::string text = Build(Pdo_File({"Dimension=\"abc\" COB-ID=\"0x181\"", "Mnemonic=\"\""}, {}), std::nullopt);
    Check_Structure(text);
    const Ini_File ini = Parse_Ini(text);
    EXPECT_EQ(ini.Get("1600", "SubNumber"), "9");
    EXPECT_EQ(ini.Get("7000", "SubNumber"), "9");
    EXPECT_EQ(ini.Get("7000sub8", "ParameterName"), "b8");
    EXPECT_EQ(ini.Get("1601", "SubNumber"), "9");
    EXPECT_EQ(ini.Get("1601sub0", "DefaultValue"), "0x08");
    EXPECT_EQ(ini.Get("1401sub1", "DefaultValue"), "0x00000000");
}

struct Name_Case {
    bool Receive;
    // Nth counts the PDOs of one direction from 1; First_Entry is the expected ParameterName of
    // sub1.
    int Nth; // from 1
    const char* First_Entry;
};

void PrintTo(const Name_Case& c, std::ostream* os)
{
    *os << (c.Receive ? "receive" : "transmit") << " PDO " << c.Nth;
}

class CANopen_Entry_Names : public ::testing::TestWithParam<Name_Case> {};

// The full file is built once in a function-local static and shared by every case. Receive PDO n
// maps to object 0x7000 + n - 1 and transmit PDO n to 0x7050 + n - 1, so receive 11 is object
// 0x700A.
TEST_P(CANopen_Entry_Names, NamesFollowTheTable)
{
    // Both lists full, two bytes per PDO.
    static const std::string text = [] {
        test::Temp_Folder dir;
        std::vector<std::string> rows;
        for (int n = 0; n < Max_PDO_Rows; ++n)
            rows.push_back(Pdo_Row(std::to_string(0x181 + n), "2"));
        Write_Text(dir.Path("PDO_CANopen.xml"), Pdo_File(rows, rows));
        std::string t;
        EXPECT_TRUE(Build_CANopen_EDS(CANopen_Eds_Sources_Of(dir.Dir()), At_14_05, t).Ok);
        return t;
    }();
    const Name_Case& c = GetParam();
    const Ini_File ini = Parse_Ini(text);
    const std::string v = Hex_Text((c.Receive ? 0x7000u : 0x7050u) + static_cast<unsigned>(c.Nth - 1), 4);
    // Dropping the last character turns "aa1" into "aa", so sub2 is expected as "aa2".
    const std::string prefix = std::string(c.First_Entry, std::strlen(c.First_Entry) - 1);
    EXPECT_EQ(ini.Get(v + "sub1", "ParameterName"), c.First_Entry);
    EXPECT_EQ(ini.Get(v + "sub2", "ParameterName"), prefix + "2");
    EXPECT_EQ(ini.Get(v, "ParameterName"), (c.Receive ? "RPDO" : "TPDO") + std::to_string(c.Nth));
}

// The names are fixed case by case, not derived: receive 8, 9 and 10 give j1, k1 and i1, receive
// 11 on use two letters, and transmit 1 and 11 give l1 and ca1.
INSTANTIATE_TEST_SUITE_P(Cases, CANopen_Entry_Names,
                         ::testing::Values(Name_Case{true, 1, "b1"}, Name_Case{true, 7, "h1"}, Name_Case{true, 8, "j1"},
                                           Name_Case{true, 9, "k1"}, Name_Case{true, 10, "i1"},
                                           Name_Case{true, 11, "aa1"}, Name_Case{true, 19, "ai1"},
                                           Name_Case{true, 20, "al1"}, Name_Case{true, 30, "av1"},
                                           Name_Case{false, 1, "l1"}, Name_Case{false, 10, "u1"},
                                           Name_Case{false, 11, "ca1"}, Name_Case{false, 20, "cl1"},
                                           Name_Case{false, 30, "cv1"}));

// Receive dimensions cycle from 1 to 8 and transmit dimensions from 8 down to 1. OptionalObjects
// holds 8 fixed + 30 PDOs x 3 objects x 2 directions = 188, the last being 0x7050 + 29 = 0x706D.
// The SDO index "8193" is decimal 0x2001, so the manufacturer objects are 0x2000, 0x2001, 0x7FFF
// and 0x701E, 4 in all. [2001] has sub0, sub2 and subA, with sub0 holding the largest sub-index,
// 0x0A; a 2-byte sub-index 255 gives DataType 0x0006.
TEST(CANopen_Eds_Full, BothListsFullStillReadWell)
{
    test::Temp_Folder dir;
    std::vector<std::string> rx, tx;
    for (int n = 0; n < Max_PDO_Rows; ++n) {
        rx.push_back(Pdo_Row(std::to_string(0x200 + n), std::to_string(1 + n % 8)));
        tx.push_back(Pdo_Row(std::to_string(0x180 + n), std::to_string(8 - n % 8)));
    }
    Write_Text(dir.Path("PDO_CANopen.xml"), Pdo_File(rx, tx));
    Write_Text(dir.Path("SDO_Server_CANopen.xml"),
               Sdo_File({Sdo_Row("0x2000", "0", "4"), Sdo_Row("0x2001", "10", "1"), Sdo_Row("0x2001", "10", "2"),
                         Sdo_Row("0x7FFF", "255", "2")},
                        {Sdo_Row("0x2000", "0", "1"), Sdo_Row("0x701E", "3", "4"), Sdo_Row("8193", "2", "1")}));
    std::string text;
    Io_Result r = Build_CANopen_EDS(CANopen_Eds_Sources_Of(dir.Dir()), At_14_05, text);
    ASSERT_TRUE(r.Ok) << r.Error;
    Check_Structure(text);
    const Ini_File ini = Parse_Ini(text);
    EXPECT_EQ(ini.Get("OptionalObjects", "SupportedObjects"), "188");
    EXPECT_EQ(ini.Get("OptionalObjects", "188"), "0x706D");
    EXPECT_EQ(ini.Get("ManufacturerObjects", "SupportedObjects"), "4");
    EXPECT_EQ(ini.Get("2001", "SubNumber"), "3");
    EXPECT_EQ(ini.Get("2001sub0", "DefaultValue"), "0x0A");
    EXPECT_EQ(ini.Get("7FFFsub0", "DefaultValue"), "0xFF");
    EXPECT_EQ(ini.Get("7FFFsubFF", "DataType"), "0x0006");
}

// Sub-index 1 comes from the write list and sub-index 3 from the read list; the record adds sub0,
// which holds the largest sub-index, 0x03. NByte 1 and 2 give DataType 0x0005 and 0x0006 with
// matching limits, a write entry is rw and a read entry ro. The lines are compared at the end of
// the file, so the record must come last.
TEST_F(CANopen_Eds, AppVarsExample)
{
    const std::string text =
        Build(std::nullopt, Sdo_File({Sdo_Row("0x2000", "3", "1")}, {Sdo_Row("0x2000", "1", "2")}));
    Check_Structure(text);
    const Ini_File ini = Parse_Ini(text);
    EXPECT_EQ(ini.Get("ManufacturerObjects", "SupportedObjects"), "1");
    EXPECT_EQ(ini.Get("ManufacturerObjects", "1"), "0x2000");
    const std::vector<std::string> want = {"[2000]",
                                           "SubNumber=3",
                                           "ParameterName=App Vars",
                                           "ObjectType=0x9",
                                           "",
                                           "[2000sub0]",
                                           "ParameterName=Largest Sub-Index supported",
                                           "ObjectType=0x7",
                                           "DataType=0x0005",
                                           "AccessType=ro",
                                           "DefaultValue=0x03",
                                           "PDOMapping=0",
                                           "",
                                           "[2000sub1]",
                                           "ParameterName=Application Variable",
                                           "ObjectType=0x7",
                                           "DataType=0x0006",
                                           "LowLimit=0x0000",
                                           "HighLimit=0xFFFF",
                                           "DefaultValue=0x0000",
                                           "AccessType=rw",
                                           "PDOMapping=0",
                                           "",
                                           "[2000sub3]",
                                           "ParameterName=Application Variable",
                                           "ObjectType=0x7",
                                           "DataType=0x0005",
                                           "LowLimit=0x00",
                                           "HighLimit=0xFF",
                                           "DefaultValue=0x00",
                                           "AccessType=ro",
                                           "PDOMapping=0",
                                           "",
                                           ""};
    std::vector<std::string> lines = Crlf_Lines(text);
    ASSERT_GE(lines.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(want.size()), lines.end()), want);
}

// When sub-index 0 is in the lists it is written as an application variable and no "Largest
// Sub-Index supported" entry appears; SubNumber 3 counts sub0, sub2 and sub-index 10, which is
// named subA. NByte 4 gives DataType 0x0007.
TEST_F(CANopen_Eds, ListedSubIndexZeroIsAnApplicationVariable)
{
    const std::string text = Build(std::nullopt, Sdo_File({Sdo_Row("0x2100", "2", "4"), Sdo_Row("0x2100", "0", "1")},
                                                          {Sdo_Row("0x2100", "10", "2")}));
    Check_Structure(text);
    const Ini_File ini = Parse_Ini(text);
    EXPECT_EQ(ini.Get("2100", "SubNumber"), "3");
    EXPECT_EQ(ini.Get("2100sub0", "ParameterName"), "Application Variable");
    EXPECT_EQ(ini.Get("2100sub2", "DataType"), "0x0007");
    EXPECT_EQ(ini.Get("2100sub2", "HighLimit"), "0xFFFFFFFF");
    // Sub-section names are hexadecimal, like the index in front of them.
    EXPECT_EQ(ini.Get("2100subA", "AccessType"), "rw");
    EXPECT_EQ(text.find("Largest Sub-Index supported"), std::string::npos);
}

// An index whose only sub-index is 0 is a plain variable, not a record: as a record, its
// sub-index 0 would have to be the UNSIGNED8 count of its entries.
TEST_F(CANopen_Eds, OnlySubIndexZeroIsAVariable)
{
    // 0x2200 is read with 4 bytes and written with 2, only at sub-index 0, so it becomes one rw
    // variable with the 4-byte DataType 0x0007 and no sub-sections. [2300] with sub-index 1 is a
    // record of SubNumber 2, sub0 included.
    const std::string text = Build(std::nullopt, Sdo_File({Sdo_Row("0x2200", "0", "4"), Sdo_Row("0x2300", "1", "1")},
                                                          {Sdo_Row("0x2200", "0", "2")}));
    Check_Structure(text);
    const std::vector<std::string> want = {"[2200]",
                                           "ParameterName=Application Variable",
                                           "ObjectType=0x7",
                                           "DataType=0x0007",
                                           "LowLimit=0x00000000",
                                           "HighLimit=0xFFFFFFFF",
                                           "DefaultValue=0x00000000",
                                           "AccessType=rw",
                                           "PDOMapping=0",
                                           "",
                                           "[2300]",
                                           "SubNumber=2"};
    const std::vector<std::string> lines = Crlf_Lines(text);
    const auto at = std::find(lines.begin(), lines.end(), "[2200]");
    ASSERT_NE(at, lines.end());
    ASSERT_GE(lines.end() - at, static_cast<long>(want.size()));
    EXPECT_EQ(std::vector<std::string>(at, at + static_cast<long>(want.size())), want);
    EXPECT_EQ(text.find("[2200sub"), std::string::npos);
    EXPECT_EQ(Parse_Ini(text).Get("ManufacturerObjects", "1"), "0x2200");
}

struct Merge_Case {
    const char* Title;
    std::vector<std::string> Read;
    std::vector<std::string> Write;
    // Access and Data_Type are the expected values of [2000sub3].
    const char* Access;
    const char* Data_Type;
};

void PrintTo(const Merge_Case& c, std::ostream* os)
{
    *os << c.Title;
}

class CANopen_Merge : public ::testing::TestWithParam<Merge_Case> {};

// Rows naming the same index and sub-index merge into one entry, so 0x2000 always ends with sub0,
// sub1 and sub3; sub1 appears only in the read list and stays ro.
TEST_P(CANopen_Merge, RepeatedSubIndexIsOneEntry)
{
    const Merge_Case& c = GetParam();
    test::Temp_Folder dir;
    Write_Text(dir.Path("SDO_Server_CANopen.xml"), Sdo_File(c.Read, c.Write));
    std::string text;
    ASSERT_TRUE(Build_CANopen_EDS(CANopen_Eds_Sources_Of(dir.Dir()), At_14_05, text).Ok);
    Check_Structure(text);
    const Ini_File ini = Parse_Ini(text);
    EXPECT_EQ(ini.Get("ManufacturerObjects", "SupportedObjects"), "1");
    EXPECT_EQ(ini.Get("2000", "SubNumber"), "3"); // sub0, sub1, sub3
    EXPECT_EQ(ini.Get("2000sub0", "DefaultValue"), "0x03");
    EXPECT_EQ(ini.Get("2000sub3", "AccessType"), c.Access);
    EXPECT_EQ(ini.Get("2000sub3", "DataType"), c.Data_Type);
    EXPECT_EQ(ini.Get("2000sub1", "AccessType"), "ro");
}

// In ReadAndWrite a read of 2 bytes and a write of 1 give rw and 0x0006; in WriteWidest a read of
// 1 and a write of 4 give rw and 0x0007, so the larger byte count wins. In TwiceRead, "$2000" and
// "03" are read as index 0x2000 and sub-index 3, which stays ro with the 2-byte type.
INSTANTIATE_TEST_SUITE_P(Cases, CANopen_Merge,
                         ::testing::Values(Merge_Case{"ReadAndWrite",
                                                      {Sdo_Row("0x2000", "3", "2"), Sdo_Row("0x2000", "1", "1")},
                                                      {Sdo_Row("0x2000", "3", "1")},
                                                      "rw",
                                                      "0x0006"},
                                           Merge_Case{"WriteWidest",
                                                      {Sdo_Row("0x2000", "3", "1"), Sdo_Row("0x2000", "1", "1")},
                                                      {Sdo_Row("0x2000", "3", "4")},
                                                      "rw",
                                                      "0x0007"},
                                           Merge_Case{"TwiceRead",
                                                      {Sdo_Row("0x2000", "3", "1"), Sdo_Row("0x2000", "1", "1"),
                                                       Sdo_Row("$2000", "03", "2")},
                                                      {},
                                                      "ro",
                                                      "0x0006"}),
                         [](const auto& info) { return std::string(info.param.Title); });

struct Time_Case {
    int Hour;
    int Minute;
    const char* Text;
};

// The case name pads the minute, so hour 13 and minute 5 print as 13:05.
void PrintTo(const Time_Case& c, std::ostream* os)
{
    *os << c.Hour << (c.Minute < 10 ? ":0" : ":") << c.Minute;
}

class CANopen_Time : public ::testing::TestWithParam<Time_Case> {};

// Hour 0 prints as 12AM, 12 as 12PM and 13 as 01PM; the hour always has two digits, and the
// seconds are dropped.
TEST_P(CANopen_Time, TwelveHourClock)
{
    const Time_Case& c = GetParam();
    EXPECT_EQ(CANopen_Time_Text({2021, 3, 7, c.Hour, c.Minute, 30}), c.Text);
}

INSTANTIATE_TEST_SUITE_P(Cases, CANopen_Time,
                         ::testing::Values(Time_Case{12, 0, "12:00PM"}, Time_Case{12, 45, "12:45PM"},
                                           Time_Case{13, 5, "01:05PM"}, Time_Case{23, 59, "11:59PM"},
                                           Time_Case{0, 7, "12:07AM"}, Time_Case{9, 30, "09:30AM"},
                                           Time_Case{11, 59, "11:59AM"}));

// The build time fills both the creation and the modification lines. At hour 0 and minute 7 the
// time reads 12:07AM, and the date joins the zero-padded second and third time fields and the
// four-digit year with '-'. The FileName line is fixed whatever the target file is called.
TEST_F(CANopen_Eds, DateAndTimeLinesAndTheFixedFileName)
{
    const std::string text = Build(std::nullopt, std::nullopt, {2021, 3, 7, 0, 7, 0});
    const std::vector<std::string> lines = Section_Lines(text, "FileInfo");
    const std::vector<std::string> want = {"[FileInfo]",
                                           "FileName=CANopen_DeviceNet.eds",
                                           "FileVersion=1",
                                           "FileRevision=0",
                                           "EDSVersion=4.0",
                                           "Description=Converter CANopen / DeviceNet",
                                           "CreationTime=12:07AM",
                                           "CreationDate=03-07-2021",
                                           "CreatedBy=Zelmor",
                                           "ModificationTime=12:07AM",
                                           "ModificationDate=03-07-2021",
                                           "ModifiedBy=Zelmor",
                                           ""};
    EXPECT_EQ(lines, want);
}

// Two builds of the same project at different times must have equal line counts and differ only in
// the four time and date keys; differing keeps the key part of each line, before '='.
TEST_F(CANopen_Eds, TwoRunsDifferOnlyInDateAndTime)
{
    const std::string pdo = Pdo_File({Pdo_Row("0x201", "2")}, {Pdo_Row("0x181", "4")});
    const std::vector<std::string> a = Crlf_Lines(Build(pdo, std::nullopt, {2021, 3, 7, 9, 30, 0}));
    const std::vector<std::string> b = Crlf_Lines(Build(pdo, std::nullopt, {2024, 12, 31, 18, 2, 59}));
    ASSERT_EQ(a.size(), b.size());
    std::vector<std::string> differing;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            differing.push_back(a[i].substr(0, a[i].find('=')));
    EXPECT_EQ(differing,
              (std::vector<std::string>{"CreationTime", "CreationDate", "ModificationTime", "ModificationDate"}));
}

// ---- Files the writer refuses, with the target left as it was. ----

struct Bad_Case {
    const char* Title;
    const char* File; // which project file holds the text
    std::string Text;
    // Texts that must each appear in the error, besides the path of File.
    std::vector<std::string> Message_Parts;
};

void PrintTo(const Bad_Case& c, std::ostream* os)
{
    *os << c.Title;
}

// n transmit PDO rows of dimension 1, with an empty receive list.
std::string Many_Rows(int n)
{
    std::vector<std::string> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back(Pdo_Row(std::to_string(0x181 + i), "1"));
    return Pdo_File({}, rows);
}

class CANopen_Bad_File : public ::testing::TestWithParam<Bad_Case> {};

// Write_CANopen_EDS must fail with an error naming the project file and each message part and must
// leave the target's old content in place; Build_CANopen_EDS must fail too and leave its output
// empty rather than "untouched".
TEST_P(CANopen_Bad_File, StopsWithAMessageAndLeavesTheTarget)
{
    const Bad_Case& c = GetParam();
    test::Temp_Folder dir;
    Write_Text(dir.Path(c.File), c.Text);
    const std::string target = dir.Path("out.eds");
    Write_Text(target, "old contents");
    Io_Result r = Write_CANopen_EDS(target, CANopen_Eds_Sources_Of(dir.Dir()), At_14_05);
    EXPECT_FALSE(r.Ok);
    EXPECT_NE(r.Error.find(dir.Path(c.File)), std::string::npos) << r.Error;
    for (const std::string& part : c.Message_Parts)
        EXPECT_NE(r.Error.find(part), std::string::npos) << "'" << part << "' not in: " << r.Error;
    EXPECT_EQ(Read_Text(target), "old contents");
    std::string text = "untouched";
    EXPECT_FALSE(Build_CANopen_EDS(CANopen_Eds_Sources_Of(dir.Dir()), At_14_05, text).Ok);
    EXPECT_TRUE(text.empty());
}

// Dimensions outside 1 to 8 are refused, unlike "abc", which counts as 8, and 31 rows are refused
// with a message naming 30. SDO rows are numbered within each list, so "row 2" points into
// SDO_Write for the bad Index.
INSTANTIATE_TEST_SUITE_P(
    Cases, CANopen_Bad_File,
    ::testing::Values(
        Bad_Case{"DimensionNine",
                 "PDO_CANopen.xml",
                 Pdo_File({Pdo_Row("1", "1"), Pdo_Row("2", "9")}, {}),
                 {"[Receive PDO]", "row 2", "\"9\"", "between 1 and 8"}},
        Bad_Case{"DimensionZero",
                 "PDO_CANopen.xml",
                 Pdo_File({}, {Pdo_Row("1", "0")}),
                 {"[Transmit PDO]", "row 1", "\"0\""}},
        Bad_Case{"DimensionNegative",
                 "PDO_CANopen.xml",
                 Pdo_File({Pdo_Row("1", "-2147483648")}, {}),
                 {"[Receive PDO]", "row 1"}},
        Bad_Case{"ThirtyOneRows", "PDO_CANopen.xml", Many_Rows(31), {"[Transmit PDO]", "31 rows", "30"}},
        Bad_Case{"PdoNotXml", "PDO_CANopen.xml", "<DeviceNet_Master_to_PDO><Receive_PDO>", {"not a valid XML"}},
        Bad_Case{"SdoNotXml", "SDO_Server_CANopen.xml", "<a><b></a>", {"not a valid XML"}},
        Bad_Case{"SdoIndexNotANumber",
                 "SDO_Server_CANopen.xml",
                 Sdo_File({Sdo_Row("0x2000", "1", "1")}, {Sdo_Row("0x2000", "1", "1"), Sdo_Row("abc", "1", "1")}),
                 {"[SDO in Write]", "row 2", "Index", "\"abc\""}},
        Bad_Case{"SdoNByteMissing",
                 "SDO_Server_CANopen.xml",
                 Sdo_File({"Index=\"0x2000\" SubIndex=\"1\""}, {}),
                 {"[SDO in Read]", "row 1", "\"NByte\" is missing"}},
        Bad_Case{"SdoSubIndexBlank",
                 "SDO_Server_CANopen.xml",
                 Sdo_File({Sdo_Row("0x2000", "", "1")}, {}),
                 {"[SDO in Read]", "row 1", "SubIndex"}}),
    [](const auto& info) { return std::string(info.param.Title); });

// A target in a folder that does not exist fails, names the path and creates nothing. A target
// made read-only by its permissions fails with "read-only" in the message and keeps its content.
TEST_F(CANopen_Eds, TargetThatCannotBeWritten)
{
    const std::string missing = Dir.Path("no_such_folder/out.eds");
    Io_Result r = Write_CANopen_EDS(missing, Sources(), At_14_05);
    EXPECT_FALSE(r.Ok);
    EXPECT_NE(r.Error.find(missing), std::string::npos) << r.Error;
    EXPECT_FALSE(std::filesystem::exists(missing));

    const std::string locked = Dir.Path("locked.eds");
    Write_Text(locked, "kept");
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    r = Write_CANopen_EDS(locked, Sources(), At_14_05);
    EXPECT_FALSE(r.Ok);
    EXPECT_NE(r.Error.find("read-only"), std::string::npos) << r.Error;
    EXPECT_EQ(Read_Text(locked), "kept");
}

// The write stores the same text that Build returns, and FileName keeps the fixed name even though
// the target is called "Other Name.eds".
TEST_F(CANopen_Eds, WriteReplacesTheTargetWithTheBuiltText)
{
    const std::string target = Dir.Path("Other Name.eds");
    Write_Text(target, "old");
    Write_Text(Sources().File_PDO, Pdo_File({Pdo_Row("0x201", "2")}, {}));
    Io_Result r = Write_CANopen_EDS(target, Sources(), At_14_05);
    ASSERT_TRUE(r.Ok) << r.Error;
    std::string text;
    ASSERT_TRUE(Build_CANopen_EDS(Sources(), At_14_05, text).Ok);
    EXPECT_EQ(Read_Text(target), text);
    EXPECT_NE(text.find("FileName=CANopen_DeviceNet.eds\r\n"), std::string::npos);
}

// Sub-entries go in ascending order of sub-index; entries of equal sub-index keep the order
// of the file, told apart here by their byte counts.
TEST(CANopen_Sort, AscendingAndStableForEqualSubIndexes)
{
    // Quantity only tells entries apart here; Sort_SDO_Subs orders them by Sub.
    auto sub = [](int number, int bytes) {
        SDO_Sub_Type s;
        s.Sub = static_cast<std::uint8_t>(number);
        s.Quantity = static_cast<std::uint8_t>(bytes);
        return s;
    };
    // One object with repeated sub-indexes in no order, one with a single entry and one that is
    // empty.
    std::vector<SDO_Index> objects = {
        {0x2000, {sub(5, 1), sub(3, 2), sub(5, 2), sub(0, 4), sub(3, 1), sub(255, 4), sub(5, 4)}},
        {0x2001, {sub(7, 1)}},
        {0x2002, {}}};
    Sort_SDO_Subs(objects);
    std::vector<std::pair<int, int>> got;
    for (const SDO_Sub_Type& s : objects[0].Sub_Indexs)
        got.emplace_back(s.Sub, s.Quantity);
    // The sort is stable: sub-index 3 keeps 2 before 1 and sub-index 5 keeps 1, 2, 4, as in the
    // input; the single and empty objects are left as they were.
    const std::vector<std::pair<int, int>> want = {{0, 4}, {3, 2}, {3, 1}, {5, 1}, {5, 2}, {5, 4}, {255, 4}};
    EXPECT_EQ(got, want);
    ASSERT_EQ(objects[1].Sub_Indexs.size(), 1u);
    EXPECT_EQ(objects[1].Sub_Indexs[0].Sub, 7);
    EXPECT_TRUE(objects[2].Sub_Indexs.empty());
}

} // namespace
} // namespace zvz
