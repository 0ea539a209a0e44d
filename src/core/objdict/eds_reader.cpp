/*
 * Reads EDS or DCF text into an Object_Dictionary. Reader::Run strips a UTF-8 byte-order mark and
 * converts anything that is not valid UTF-8 from Windows-1252. Split then cuts the lines into
 * lower-cased sections of key/value pairs, and Classify files every section whose name starts with
 * four hex digits under that object index. Build comes next: it takes the node ID first, because
 * $NODEID defaults need it, then gathers the indexes from the three object-list sections and turns
 * each listed object's sections into an Od_Object with one Od_Entry per sub-object. The first
 * fault stops the read with a "file, line n: reason" message. Eds_Number and Eds_Value parse the
 * numbers and $NODEID sums that the reader and its callers use.
 */
#include "core/objdict/eds_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <map>
#include <unordered_map>

#include "core/common/file_io.h"

namespace zvz {

namespace {

// EDS files are small; anything far beyond is not one.
constexpr std::size_t Max_File_Bytes = 64u * 1024u * 1024u;
// A compact array of a few bytes describes up to 255 sub-objects: a bound on the total keeps
// a hostile file from filling the memory.
constexpr std::size_t Max_Entries = 200000;

// Key is a lower-cased copy, so lookups must pass lower-case keys. Value is a view into the text
// being read, either the caller's text or Reader::Converted, so it is only valid while that text
// lives. Line is the 1-based source line used in fault messages.
struct Key_Value {
    std::string Key; // lower case
    std::string_view Value;
    int Line;
};

// Line is where the section header first appears. A header repeated later reuses the same Section,
// so Entries gathers the pairs of every occurrence in file order.
struct Section {
    int Line = 0;
    std::vector<Key_Value> Entries;

    // Searches from the back, so that with "Key=1" followed later by "KEY=2" the later value 2 is
    // returned.
    const Key_Value* Find(std::string_view key) const
    {
        // A repeated key: the last one counts.
        for (auto it = Entries.rbegin(); it != Entries.rend(); ++it)
            if (it->Key == key)
                return &*it;
        return nullptr;
    }
};

// The sections an object may have: its own, its sub-objects', and the names and values of
// a compact array.
struct Object_Sections {
    // These point at elements of Reader::Sections. Pointers to unordered_map elements survive
    // rehashing, so sections added later do not invalidate them.
    Section* Main = nullptr;
    // Pairs of sub-index and section, in order of first appearance. Object sorts them before use.
    std::vector<std::pair<int, Section*>> Subs;
    Section* Names = nullptr;
    Section* Values = nullptr;
};

// Removing a trailing '\r' lets CR LF files split on '\n' alone.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Folds only ASCII letters and keeps the byte length, so offsets found in the lowered copy still
// match the original text, which Eds_Value relies on.
std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool Is_Hex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Accepts 1 to 4 bare hex digits with no "0x", so the result is at most 0xFFFF. For example, "1a0"
// gives 416. The checks before from_chars leave it nothing to fail on.
std::optional<unsigned> Hex_Field(std::string_view s)
{
    if (s.empty() || s.size() > 4 || !std::all_of(s.begin(), s.end(), Is_Hex))
        return std::nullopt;
    unsigned v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v, 16);
    return v;
}

bool Valid_Utf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The number of continuation bytes is taken from the lead byte's high bits: 0xxxxxxx gives
        // 0, 110xxxxx gives 1, 1110xxxx gives 2, 11110xxx gives 3, and anything else is rejected.
        int more = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // A sequence that would run past the end fails. For "\xC3\xA9" at i = 0, more is 1 and 0 +
        // 1 < 2, so the check passes.
        if (more < 0 || i + static_cast<std::size_t>(more) >= s.size())
            return false;
        for (int k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) >> 6) != 0x2)
                return false;
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

// Writes at most three bytes. Callers pass either a byte value or a table entry, both of which are
// at most 0xFFFF.
void Append_Utf8(std::string& out, unsigned cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Windows-1252 to UTF-8; the five unassigned bytes become U+FFFD.
std::string From_Windows_1252(std::string_view s)
{
    // Indexed by byte minus 0x80 and only used for 0x80..0x9F. Every other byte already equals its
    // code point and passes straight through.
    static constexpr std::array<unsigned short, 32> high = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    std::string out;
    // The extra eighth is headroom for the bytes that grow to two or three in UTF-8.
    out.reserve(s.size() + s.size() / 8);
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        Append_Utf8(out, c >= 0x80 && c < 0xA0 ? high[c - 0x80] : c);
    }
    return out;
}

std::string Fault(const std::string& file, int line, const std::string& reason)
{
    return line > 0 ? file + ", line " + std::to_string(line) + ": " + reason : file + ": " + reason;
}

// Masks to 16 bits, so 0x1018 becomes "0x1018".
std::string Hex4(unsigned v)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%04X", v & 0xFFFFu);
    return buf;
}

class Reader {
public:
    // File is kept by reference and must outlive the Reader. The one-call temporary in
    // Read_Object_Dictionary meets this.
    Reader(const std::string& file, Object_Dictionary& out, std::optional<int> node_id)
        : File(file), Out(out), Given_Node_ID(node_id)
    {
    }

    // Split and Build each stop at their first fault after Fail has filled Result, so every path
    // returns the same Result object.
    Eds_Read_Result Run(std::string_view text)
    {
        // The mark is removed before the UTF-8 test. Without this step, a marked Windows-1252 file
        // would pass through conversion with the mark still in front of the first line.
        if (text.substr(0, 3) == "\xEF\xBB\xBF")
            text.remove_prefix(3);
        if (!Valid_Utf8(text)) {
            // Stored in a member because Split keeps string_views into the converted text.
            Converted = From_Windows_1252(text);
            text = Converted;
        }
        if (!Split(text))
            return Result;
        if (!Build())
            return Result;
        return Result;
    }

private:
    // Returns false so callers can write "return Fail(...)" and unwind at once.
    bool Fail(int line, const std::string& reason)
    {
        Result.Ok = false;
        Result.Line = line;
        Result.Error = Fault(File, line, reason);
        return false;
    }

    // Lines into sections of keys.
    bool Split(std::string_view text)
    {
        Section* current = nullptr;
        int line_no = 0;
        std::size_t pos = 0;
        // Using "<=" reads a last line that has no '\n'. Text ending in '\n' yields one extra
        // empty line, which the blank-line test skips.
        while (pos <= text.size()) {
            std::size_t end = text.find('\n', pos);
            if (end == std::string_view::npos)
                end = text.size();
            const std::string_view line = Trim(text.substr(pos, end - pos));
            pos = end + 1;
            ++line_no;
            if (line.empty() || line.front() == ';')
                continue;
            if (line.front() == '[') {
                if (line.back() != ']')
                    return Fail(line_no, "a section name without its closing ]");
                // "[ 1018Sub2 ]" becomes the section "1018sub2". Brackets inside the name are kept
                // as they are.
                current = &Section_Named(Lower(Trim(line.substr(1, line.size() - 2))), line_no);
                continue;
            }
            const std::size_t eq = line.find('=');
            // An empty key is rejected, but an empty value is allowed and later treated as absent
            // by Number.
            if (eq == std::string_view::npos || eq == 0)
                return Fail(line_no, "the line is neither a [section], a key=value line nor a ; comment");
            // Keys before the first section belong to no section and are ignored.
            if (current)
                current->Entries.push_back({Lower(Trim(line.substr(0, eq))), Trim(line.substr(eq + 1)), line_no});
        }
        return true;
    }

    Section& Section_Named(std::string name, int line)
    {
        // Only the first appearance of a name records its line and is classified, so no object
        // gets the same section twice.
        auto [it, fresh] = Sections.try_emplace(std::move(name));
        if (fresh) {
            it->second.Line = line;
            Classify(it->first, it->second);
        }
        return it->second;
    }

    // "1018", "1018sub2", "1003name", "1003value": the sections that belong to an object.
    void Classify(const std::string& name, Section& s)
    {
        // Names such as "fileinfo" fail the four-hex-digit test and belong to no object.
        if (name.size() < 4)
            return;
        const auto index = Hex_Field(std::string_view(name).substr(0, 4));
        if (!index)
            return;
        const std::string_view rest = std::string_view(name).substr(4);
        // operator[] creates the object's record on first sight, even for suffixes that are
        // ignored below.
        Object_Sections& o = By_Index[*index];
        if (rest.empty())
            o.Main = &s;
        else if (rest == "name")
            o.Names = &s;
        else if (rest == "value")
            o.Values = &s;
        else if (rest.substr(0, 3) == "sub") {
            // The sub-index is read as hex: "sub2" gives 2 and "suba" gives 10. Values above 0xFF
            // are dropped.
            const auto sub = Hex_Field(rest.substr(3));
            if (sub && *sub <= 0xFF)
                o.Subs.emplace_back(static_cast<int>(*sub), &s);
        }
    }

    const Section* Find_Section(std::string_view name) const
    {
        auto it = Sections.find(std::string(name));
        return it == Sections.end() ? nullptr : &it->second;
    }

    // A numeric key; `fallback` when it is missing, a fault when it is no number in range.
    bool Number(const Section& s, std::string_view key, std::int64_t min, std::int64_t max, std::int64_t fallback,
                std::int64_t& out)
    {
        const Key_Value* kv = s.Find(key);
        if (!kv || kv->Value.empty()) {
            out = fallback;
            return true;
        }
        const auto v = Eds_Number(kv->Value);
        if (!v || *v < min || *v > max)
            return Fail(kv->Line, std::string(key) + "=" + std::string(kv->Value) + " is not a number from " +
                                      std::to_string(min) + " to " + std::to_string(max));
        out = *v;
        return true;
    }

    // A missing key and an empty value both give "".
    std::string Text(const Section& s, std::string_view key) const
    {
        const Key_Value* kv = s.Find(key);
        return kv ? std::string(kv->Value) : std::string();
    }

    void Set_Default(Od_Entry& e, const Section& s) const
    {
        // A DCF's ParameterValue, which is the configured value, takes precedence over the
        // DefaultValue.
        const Key_Value* kv = s.Find("parametervalue");
        if (!kv)
            kv = s.Find("defaultvalue");
        if (kv)
            Set_Default(e, kv->Value);
    }

    void Set_Default(Od_Entry& e, std::string_view value) const
    {
        e.Default = std::string(value);
        // Uses Out.Node_ID, so Node_ID_Of_File must run before any entry is built.
        e.Default_Number = Eds_Value(value, Out.Node_ID);
        // A resolved $NODEID sum replaces the text with its hex value. For example,
        // "$NODEID+0x180" at node 5 gives 0x185 and the text "0x185". Without a node ID the raw
        // text stays and Default_Number is empty.
        if (e.Default_Number && Lower(value).find("$nodeid") != std::string::npos) {
            char buf[24];
            std::snprintf(buf, sizeof buf, "0x%llX", static_cast<unsigned long long>(*e.Default_Number));
            e.Default = buf;
        }
    }

    // The keys a variable carries: type, access, mapping, value and limits.
    bool Variable(const Section& s, Od_Entry& e)
    {
        // A missing DataType gives 0, which Data_Type_Bytes maps to 0 bytes. A missing PDOMapping
        // means not mappable.
        std::int64_t data_type = 0;
        std::int64_t mapping = 0;
        if (!Number(s, "datatype", 0, 0xFFFF, 0, data_type) || !Number(s, "pdomapping", 0, 1, 0, mapping))
            return false;
        e.Data_Type = static_cast<int>(data_type);
        e.Bytes = Data_Type_Bytes(e.Data_Type);
        e.PDO_Mapping = mapping != 0;
        e.Access = Lower(Text(s, "accesstype"));
        e.Low_Limit = Text(s, "lowlimit");
        e.High_Limit = Text(s, "highlimit");
        Set_Default(e, s);
        return true;
    }

    bool Node_ID_Of_File()
    {
        // The section's presence alone marks the file as a DCF, whether or not it gives a NodeID.
        const Section* dc = Find_Section("devicecomissioning");
        Out.Is_DCF = dc != nullptr;
        // An empty NodeID counts as absent. A present one must lie in 1..127.
        if (dc && dc->Find("nodeid") && !dc->Find("nodeid")->Value.empty()) {
            std::int64_t id = 0;
            if (!Number(*dc, "nodeid", 1, 127, 0, id))
                return false;
            Out.DCF_Node_ID = static_cast<int>(id);
        }
        // A node ID passed by the caller overrides the one in the file.
        Out.Node_ID = Given_Node_ID ? Given_Node_ID : Out.DCF_Node_ID;
        return true;
    }

    bool Build()
    {
        Out.File = File;
        // Any objects from an earlier read into the same dictionary are discarded first.
        Out.Objects.clear();
        if (!Node_ID_Of_File())
            return false;
        // index -> line of its listing
        std::map<unsigned, int> listed;
        // A std::map yields the objects in ascending index order, which Find_Object's binary
        // search depends on. An index listed twice keeps the line of its first listing.
        for (const char* list : {"mandatoryobjects", "optionalobjects", "manufacturerobjects"}) {
            const Section* s = Find_Section(list);
            if (!s)
                continue;
            for (const Key_Value& kv : s->Entries) {
                // SupportedObjects holds the count of the list, not an index.
                if (kv.Key == "supportedobjects")
                    continue;
                const auto index = Eds_Number(kv.Value);
                // Every other value in a list must be an index from 1 to 0xFFFF.
                if (!index || *index < 1 || *index > 0xFFFF)
                    return Fail(kv.Line, kv.Key + "=" + std::string(kv.Value) + " is not an object index");
                listed.try_emplace(static_cast<unsigned>(*index), kv.Line);
            }
        }
        Out.Objects.reserve(listed.size());
        for (const auto& [index, line] : listed) {
            auto it = By_Index.find(index);
            // A listed object must have its main section. Sections of objects that no list names
            // are ignored.
            if (it == By_Index.end() || !it->second.Main)
                return Fail(line,
                            "the object " + Hex4(index) + " is listed but has no section [" + Hex_Upper(index) + "]");
            Od_Object o;
            o.Index = static_cast<std::uint16_t>(index);
            if (!Object(it->second, o))
                return false;
            // The total is checked after each object is built. Beyond the bound the read fails,
            // naming the listing line of the object that crossed it.
            Entries += o.Entries.size();
            if (Entries > Max_Entries)
                return Fail(line, "the file describes more than " + std::to_string(Max_Entries) + " sub-objects");
            Out.Objects.push_back(std::move(o));
        }
        return true;
    }

    // Gives the section-name form without a prefix, such as "1A00", for the message.
    static std::string Hex_Upper(unsigned v)
    {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%04X", v);
        return buf;
    }

    bool Object(Object_Sections& sections, Od_Object& o)
    {
        const Section& s = *sections.Main;
        std::int64_t type = 0;
        // A missing ObjectType counts as VAR.
        if (!Number(s, "objecttype", 0, 0xFF, object_codes::Var, type))
            return false;
        o.Object_Type = static_cast<int>(type);
        o.Name = Text(s, "parametername");
        // Any type other than ARRAY or RECORD becomes a single entry built from the main section,
        // with Sub left at Od_Entry's default.
        if (o.Object_Type != object_codes::Array && o.Object_Type != object_codes::Record) {
            Od_Entry e;
            e.Index = o.Index;
            e.Name = o.Name;
            if (!Variable(s, e))
                return false;
            o.Entries.push_back(std::move(e));
            return true;
        }
        std::int64_t compact = 0;
        // CompactSubObj=n describes subs 1..n inside the main section itself.
        if (!Number(s, "compactsubobj", 0, 0xFE, 0, compact))
            return false;
        if (compact > 0)
            return Compact(sections, o, static_cast<int>(compact));
        std::sort(sections.Subs.begin(), sections.Subs.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [sub, section] : sections.Subs) {
            // After sorting, sections that give the same sub number, such as "1018sub1" and
            // "1018sub01", add only one entry.
            if (!o.Entries.empty() && o.Entries.back().Sub == sub)
                continue;
            Od_Entry e;
            e.Index = o.Index;
            e.Sub = static_cast<std::uint8_t>(sub);
            e.Name = Text(*section, "parametername");
            if (!Variable(*section, e))
                return false;
            o.Entries.push_back(std::move(e));
        }
        return true;
    }

    // An array stored in one section: sub 0 counts the entries, subs 1..n share the object's
    // type, access and default, with names and values from the [XXXXName] and [XXXXValue]
    // sections where those give them.
    bool Compact(const Object_Sections& sections, Od_Object& o, int count)
    {
        const Section& s = *sections.Main;
        Od_Entry zero;
        zero.Index = o.Index;
        zero.Name = "NrOfObjects";
        // Sub 0 is UNSIGNED8 (code 0x5), read-only, with the count as its default.
        zero.Data_Type = 0x5;
        zero.Bytes = 1;
        zero.Access = std::string("ro");
        Set_Default(zero, std::to_string(count));
        o.Entries.push_back(std::move(zero));
        Od_Entry model;
        if (!Variable(s, model))
            return false;
        for (int sub = 1; sub <= count; ++sub) {
            // Each copy starts with the main section's type, access, limits and default. A Value
            // section entry then replaces only the default.
            Od_Entry e = model;
            e.Index = o.Index;
            e.Sub = static_cast<std::uint8_t>(sub);
            e.Name = o.Name + std::to_string(sub);
            // Keys in the Name and Value sections are decimal sub numbers: "10" means sub 10.
            const std::string key = std::to_string(sub);
            if (sections.Names)
                if (const Key_Value* kv = sections.Names->Find(key))
                    e.Name = std::string(kv->Value);
            if (sections.Values)
                if (const Key_Value* kv = sections.Values->Find(key))
                    Set_Default(e, kv->Value);
            o.Entries.push_back(std::move(e));
        }
        return true;
    }

    const std::string& File;
    Object_Dictionary& Out;
    std::optional<int> Given_Node_ID;
    std::string Converted;
    // By_Index holds pointers into this map, so its elements must stay in place while the reader
    // lives.
    std::unordered_map<std::string, Section> Sections;
    std::unordered_map<unsigned, Object_Sections> By_Index;
    std::size_t Entries = 0;
    Eds_Read_Result Result;
};

} // namespace

// A binary search that needs Objects in ascending index order, as Build produces.
const Od_Object* Object_Dictionary::Find_Object(std::uint16_t index) const
{
    auto it = std::lower_bound(Objects.begin(), Objects.end(), index,
                               [](const Od_Object& o, std::uint16_t i) { return o.Index < i; });
    return it != Objects.end() && it->Index == index ? &*it : nullptr;
}

// A linear scan that returns the first entry with a matching sub.
const Od_Entry* Object_Dictionary::Find(std::uint16_t index, std::uint8_t sub) const
{
    const Od_Object* o = Find_Object(index);
    if (!o)
        return nullptr;
    for (const Od_Entry& e : o->Entries)
        if (e.Sub == sub)
            return &e;
    return nullptr;
}

// Each call uses a fresh Reader. On success `out` holds only this text's objects.
Eds_Read_Result Read_Object_Dictionary(std::string_view text, const std::string& file, Object_Dictionary& out,
                                       std::optional<int> node_id)
{
    return Reader(file, out, node_id).Run(text);
}

Eds_Read_Result Read_Object_Dictionary_File(const std::string& path, Object_Dictionary& out, std::optional<int> node_id)
{
    std::string bytes;
    // The size limit rejects files beyond Max_File_Bytes. A read failure carries Read_File's
    // message and sets no line.
    const Io_Result r = Read_File(path, bytes, Max_File_Bytes);
    if (!r.Ok) {
        Eds_Read_Result failed;
        failed.Ok = false;
        failed.Error = r.Error;
        return failed;
    }
    return Read_Object_Dictionary(bytes, path, out, node_id);
}

// Returns 0 for strings, DOMAIN, structures and any unknown code, meaning the size is not fixed by
// the type.
int Data_Type_Bytes(int data_type)
{
    switch (data_type) {
    case 0x01: // BOOLEAN
    case 0x02: // INTEGER8
    case 0x05: // UNSIGNED8
        return 1;
    case 0x03:
    case 0x06:
        return 2;
    case 0x10: // INTEGER24
    case 0x16: // UNSIGNED24
        return 3;
    case 0x04:
    case 0x07:
    case 0x08: // REAL32
        return 4;
    case 0x12:
    case 0x18:
        return 5;
    case 0x0C: // TIME_OF_DAY
    case 0x0D: // TIME_DIFFERENCE
    case 0x13:
    case 0x19:
        return 6;
    case 0x14:
    case 0x1A:
        return 7;
    case 0x11: // REAL64
    case 0x15:
    case 0x1B:
        return 8;
    default: // strings, DOMAIN, structures
        return 0;
    }
}

std::string Data_Type_Name(int data_type)
{
    static const std::map<int, const char*> names = {
        {0x01, "BOOLEAN"},         {0x02, "INTEGER8"},     {0x03, "INTEGER16"},      {0x04, "INTEGER32"},
        {0x05, "UNSIGNED8"},       {0x06, "UNSIGNED16"},   {0x07, "UNSIGNED32"},     {0x08, "REAL32"},
        {0x09, "VISIBLE_STRING"},  {0x0A, "OCTET_STRING"}, {0x0B, "UNICODE_STRING"}, {0x0C, "TIME_OF_DAY"},
        {0x0D, "TIME_DIFFERENCE"}, {0x0F, "DOMAIN"},       {0x10, "INTEGER24"},      {0x11, "REAL64"},
        {0x12, "INTEGER40"},       {0x13, "INTEGER48"},    {0x14, "INTEGER56"},      {0x15, "INTEGER64"},
        {0x16, "UNSIGNED24"},      {0x18, "UNSIGNED40"},   {0x19, "UNSIGNED48"},     {0x1A, "UNSIGNED56"},
        {0x1B, "UNSIGNED64"}};
    auto it = names.find(data_type);
    // An unknown code shows in hex, so 0x20 gives "0x0020".
    return it != names.end() ? it->second : Hex4(static_cast<unsigned>(data_type));
}

std::string Object_Type_Name(int object_type)
{
    switch (object_type) {
    case 0x0:
        return "NULL";
    case object_codes::Domain:
        return "DOMAIN";
    case 0x5:
        return "DEFTYPE";
    case 0x6:
        return "DEFSTRUCT";
    case object_codes::Var:
        return "VAR";
    case object_codes::Array:
        return "ARRAY";
    case object_codes::Record:
        return "RECORD";
    default:
        return "0x" + std::to_string(object_type);
    }
}

// Accepts an optional sign followed by "0x" hex, a leading-zero octal number or a plain decimal
// number. For example, "0x1A" gives 26, "010" gives 8, "-5" gives -5, and "0" alone is decimal.
std::optional<std::int64_t> Eds_Number(std::string_view text)
{
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.size() > 1 && text[0] == '0') {
        base = 8;
        text.remove_prefix(1);
    }
    // After the prefix, more than 20 digits is rejected at once. from_chars and the limit below
    // then handle overflow.
    if (text.empty() || text.size() > 20)
        return std::nullopt;
    std::uint64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
    // The whole remainder must be digits of the base, and the magnitude must fit in int64. "0x"
    // alone ends up as octal "x" and fails here.
    if (ec != std::errc() || end != text.data() + text.size() || v > 0x7FFFFFFFFFFFFFFFull)
        return std::nullopt;
    const auto value = static_cast<std::int64_t>(v);
    return negative ? -value : value;
}

// Accepts "$NODEID", "n+$NODEID", "$NODEID+n" or "$NODEID-n", in any letter case. For example,
// "0x180+$NODEID" at node 3 gives 387. Text without $NODEID is a plain number, and $NODEID with no
// node ID gives nothing.
std::optional<std::int64_t> Eds_Value(std::string_view text, std::optional<int> node_id)
{
    text = Trim(text);
    const std::string lower = Lower(text);
    const std::size_t at = lower.find("$nodeid");
    if (at == std::string::npos)
        return Eds_Number(text);
    if (!node_id)
        return std::nullopt;
    std::string_view before = Trim(text.substr(0, at));
    // 7 is the length of "$nodeid". Offsets from the lowered copy are valid in `text` because
    // Lower keeps the length.
    std::string_view after = Trim(text.substr(at + 7));
    std::int64_t sum = *node_id;
    if (!before.empty()) {
        // A number before $NODEID must end in '+' and leaves nothing after it.
        if (before.back() != '+' || !after.empty())
            return std::nullopt;
        const auto v = Eds_Number(before.substr(0, before.size() - 1));
        if (!v)
            return std::nullopt;
        sum += *v;
    } else if (!after.empty()) {
        if (after.front() != '+' && after.front() != '-')
            return std::nullopt;
        const auto v = Eds_Number(after.substr(1));
        // A second sign, as in "$NODEID+-5", is rejected, although Eds_Number alone would accept
        // it.
        if (!v || (!after.substr(1).empty() && (after[1] == '+' || after[1] == '-')))
            return std::nullopt;
        sum += after.front() == '-' ? -*v : *v;
    }
    return sum;
}

} // namespace zvz
