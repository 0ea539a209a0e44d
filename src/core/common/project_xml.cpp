#include "core/common/project_xml.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string_view>

namespace zvz {

namespace {
bool Is_Blank_Text(pugi::xml_node n)
{
    if (n.type() != pugi::node_pcdata)
        return false;
    for (const char* p = n.value(); *p; ++p)
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n')
            return false;
    return true;
}

struct Xml_Fault {
    std::string What;
    std::size_t Offset = 0;
};

// The characters XML allows in a document.
bool Is_Xml_Char(std::uint32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Whether the "&" at `at` begins an entity reference XML knows or a reference to an allowed character.
bool Is_Sound_Reference(std::string_view text, std::size_t at)
{
    constexpr std::size_t longest = 32; // "&#x" and leading zeros
    const std::size_t semi = text.find(';', at + 1);
    if (semi == std::string_view::npos || semi - at > longest)
        return false;
    const std::string_view name = text.substr(at + 1, semi - at - 1);
    if (name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos")
        return true;
    if (name.size() < 2 || name[0] != '#')
        return false;
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty())
        return false;
    std::uint32_t value = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        value = value * (hex ? 16u : 10u) + static_cast<std::uint32_t>(d);
        if (value > 0x10FFFF)
            return false;
    }
    return Is_Xml_Char(value);
}

// Walks the markup in step with rising offsets and tells whether an offset lies where "&"
// is plain text: inside a comment, a CDATA section, a processing instruction or a document type.
class Literal_Spans {
public:
    explicit Literal_Spans(std::string_view text) : Text_(text) {}

    bool Contains(std::size_t at)
    {
        while (true) {
            if (at < Span_End_)
                return at >= Span_Begin_;
            const std::size_t lt = Text_.find('<', Next_);
            if (lt == std::string_view::npos || lt > at)
                return false;
            Next_ = lt + 1;
            std::size_t end = std::string_view::npos;
            std::size_t close = 0;
            if (Text_.compare(lt, 4, "<!--") == 0) {
                end = Text_.find("-->", lt + 4);
                close = 3;
            } else if (Text_.compare(lt, 9, "<![CDATA[") == 0) {
                end = Text_.find("]]>", lt + 9);
                close = 3;
            } else if (Text_.compare(lt, 2, "<?") == 0) {
                end = Text_.find("?>", lt + 2);
                close = 2;
            } else if (Text_.compare(lt, 2, "<!") == 0) {
                // A document type: up to the ">" after its internal subset, if it has one.
                const std::size_t subset = Text_.find_first_of("[>", lt + 2);
                end = subset != std::string_view::npos && Text_[subset] == '['
                          ? Text_.find('>', Text_.find(']', subset))
                          : subset;
                close = 1;
            } else {
                continue; // a tag: its attribute values hold references
            }
            Span_Begin_ = lt;
            Span_End_ = end == std::string_view::npos ? Text_.size() : end + close;
            Next_ = Span_End_;
        }
    }

private:
    std::string_view Text_;
    std::size_t Next_ = 0;
    std::size_t Span_Begin_ = 0;
    std::size_t Span_End_ = 0;
};

// The first "&" outside comments and the like that begins no sound reference. The parser
// keeps such an "&" as text and turns "&#0;" into a NUL that cuts the value short.
std::optional<Xml_Fault> Reference_Fault(std::string_view text)
{
    std::optional<Literal_Spans> spans; // built only once a suspect "&" turns up
    for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
        if (Is_Sound_Reference(text, at))
            continue;
        if (!spans)
            spans.emplace(text);
        if (!spans->Contains(at))
            return Xml_Fault{"an \"&\" that begins no valid entity or character reference", at};
    }
    return std::nullopt;
}

// The name of an attribute the element has twice, or nullptr. Names are told apart by their
// length, first and last byte first: a row's names often share a long start ("Address_B1",
// "Address_B2"), which makes comparing them whole slow.
const char* Repeated_Attribute(pugi::xml_node element)
{
    constexpr std::size_t Few = 32;
    std::uint64_t hashes[Few];
    pugi::xml_attribute attributes[Few];
    std::size_t count = 0;
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        const char* name = a.name();
        const std::size_t length = std::strlen(name);
        const std::uint64_t h = length == 0 ? 0
                                            : (std::uint64_t{length} << 16) |
                                                  (std::uint64_t{static_cast<unsigned char>(name[0])} << 8) |
                                                  static_cast<unsigned char>(name[length - 1]);
        if (count == Few) {
            // Many attributes: compare every pair by name, rare enough not to matter for speed.
            for (pugi::xml_attribute x = element.first_attribute(); x; x = x.next_attribute())
                for (pugi::xml_attribute y = x.next_attribute(); y; y = y.next_attribute())
                    if (std::strcmp(x.name(), y.name()) == 0)
                        return y.name();
            return nullptr;
        }
        for (std::size_t k = 0; k < count; ++k)
            if (hashes[k] == h && std::strcmp(attributes[k].name(), a.name()) == 0)
                return a.name();
        hashes[count] = h;
        attributes[count++] = a;
    }
    return nullptr;
}

// Finds an attribute given twice in an element, remembering the names of the last element
// found sound: the rows of a table repeat one list of names in one order, and an element
// whose names are those same names, one for one, has none twice without a search.
class Repeat_Finder {
public:
    // `text`: the bytes the document was parsed from in place, which hold every name.
    explicit Repeat_Finder(std::string_view text)
        : Begin_(reinterpret_cast<std::uintptr_t>(text.data())), Size_(text.size())
    {
    }

    // `runs`, when given, learns the element's values and whether its names are those remembered.
    const char* Repeated(pugi::xml_node element, Name_Runs* runs)
    {
        const std::uint32_t first = runs ? runs->Value_Count() : 0;
        // An empty handle's name is "", which no remembered name is: the walk stops at the end.
        pugi::xml_attribute a = element.first_attribute();
        std::size_t i = 0;
        while (i < Count_ && Same_Name(a.name(), i)) {
            if (runs)
                runs->Add_Value(a.value());
            a = a.next_attribute();
            ++i;
        }
        if (i == Count_ && !a) {
            if (runs) // the same names, if those before were all remembered
                runs->Add_Node(element, first, Remembered_);
            return nullptr;
        }
        if (runs) {
            for (; a; a = a.next_attribute())
                runs->Add_Value(a.value());
            runs->Add_Node(element, first, false);
        }
        if (const char* twice = Repeated_Attribute(element))
            return twice;
        Count_ = 0;
        Remembered_ = true;
        for (a = element.first_attribute(); a; a = a.next_attribute()) {
            if (Count_ == Few || *a.name() == '\0') {
                Count_ = 0; // too many names to remember, or one that could pass for the end
                Remembered_ = false;
                break;
            }
            // A name outside the text (none is, parsed in place) is compared whole, as a short one is.
            const std::size_t length = std::strlen(a.name());
            const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(a.name()) - Begin_;
            Lengths_[Count_] = offset < Size_ && length < Size_ - offset ? length : 0;
            Names_[Count_++] = a.name();
        }
        return nullptr;
    }

private:
    // Whether `name` is the remembered name i. The bytes up to and with the remembered name's
    // terminating NUL are compared a word at a time where they lie inside the parsed text:
    // the rows' names are short and alike ("Address_B1", "Address_B2"), and a call per name
    // costs more than the comparison.
    bool Same_Name(const char* name, std::size_t i) const
    {
        const char* known = Names_[i];
        const std::size_t n = Lengths_[i] + 1;
        // Inside the text: from `name` on at least n bytes are left. A remembered name of four bytes
        // or more lies in the text, so n never passes its size, and a name before the text wraps
        // round to a huge offset.
        const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(name) - Begin_;
        if (n < 4 || offset > Size_ - n)
            return Same_Attribute_Name(name, known);
        if (n < 8)
            return Load<std::uint32_t>(name) == Load<std::uint32_t>(known) &&
                   Load<std::uint32_t>(name + n - 4) == Load<std::uint32_t>(known + n - 4);
        for (std::size_t k = 0; k + 8 < n; k += 8)
            if (Load<std::uint64_t>(name + k) != Load<std::uint64_t>(known + k))
                return false;
        return Load<std::uint64_t>(name + n - 8) == Load<std::uint64_t>(known + n - 8);
    }

    template <class Word> static Word Load(const char* p)
    {
        Word w;
        std::memcpy(&w, p, sizeof w);
        return w;
    }

    static constexpr std::size_t Few = 32;
    std::uintptr_t Begin_;
    std::size_t Size_;
    const char* Names_[Few] = {};
    std::size_t Lengths_[Few] = {};
    std::size_t Count_ = 0;
    bool Remembered_ = false; // Names_ holds every name of the element before
};

// What a lenient parse let through: text or more than one element beside the root, a
// declaration or document type out of place, an attribute given twice in one element.
std::optional<Xml_Fault> Tree_Fault(const pugi::xml_document& doc, std::string_view text, Name_Runs* runs)
{
    int elements = 0;
    for (pugi::xml_node n : doc.children()) {
        const auto at = static_cast<std::size_t>(n.offset_debug());
        switch (n.type()) {
        case pugi::node_element:
            if (++elements > 1)
                return Xml_Fault{"a second element beside the root element", at};
            break;
        case pugi::node_pcdata:
            if (!Is_Blank_Text(n))
                return Xml_Fault{"text outside the root element", at};
            break;
        case pugi::node_cdata:
            return Xml_Fault{"a CDATA section outside the root element", at};
        case pugi::node_declaration:
            if (n != doc.first_child())
                return Xml_Fault{"an XML declaration that is not at the start of the file", at};
            if (const char* twice = Repeated_Attribute(n))
                return Xml_Fault{std::string("the attribute \"") + twice + "\" twice in the XML declaration", at};
            break;
        case pugi::node_doctype:
            if (elements > 0)
                return Xml_Fault{"a document type after the root element", at};
            break;
        default:
            break;
        }
    }
    if (elements == 0)
        return Xml_Fault{"no root element", 0};
    // Every element, depth first, without recursion: a deep file must not exhaust the stack.
    const pugi::xml_node root = Document_Root(doc);
    Repeat_Finder repeats(text);
    for (pugi::xml_node n = root; n;) {
        if (const char* twice = repeats.Repeated(n, runs))
            return Xml_Fault{std::string("the attribute \"") + twice + "\" twice in one element",
                             static_cast<std::size_t>(n.offset_debug())};
        if (const pugi::xml_node child = n.first_child()) {
            n = child;
            continue;
        }
        pugi::xml_node next;
        while (n != root && !(next = n.next_sibling()))
            n = n.parent();
        n = n == root ? pugi::xml_node() : next;
    }
    return std::nullopt;
}
} // namespace

pugi::xml_node Document_Root(const pugi::xml_document& doc)
{
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element)
            return n;
    return {};
}

pugi::xml_node Project_Xml::Root() const
{
    return Document_Root(Doc);
}

Io_Result Parse_Project_Xml(const std::string& path, std::string& bytes, pugi::xml_document& doc, Name_Runs* runs)
{
    doc.reset();
    if (runs)
        runs->Clear();
    auto refuse = [&](const std::string& what, std::size_t offset) {
        doc.reset();
        if (runs)
            runs->Clear();
        return Io_Result{false, "The file " + path + " is not a valid XML file: " + what + " (at byte " +
                                    std::to_string(offset) + ")"};
    };
    if (std::optional<Xml_Fault> f = Reference_Fault(bytes))
        return refuse(f->What, f->Offset);
    // Parsed as a fragment, the parser keeps what lies beside the root (text, a second element)
    // as nodes, so that it can be refused below. A fragment ending in text loses its last byte
    // when parsed in place; a trailing blank, harmless after the root, keeps it.
    bytes.push_back('\n');
    // Declarations, comments and processing instructions are kept as nodes; readers skip them
    // to the root. An element holding only blanks keeps them: an edit typed as " " reads back
    // as typed.
    pugi::xml_parse_result p = doc.load_buffer_inplace(
        bytes.data(), bytes.size(), pugi::parse_full | pugi::parse_ws_pcdata_single | pugi::parse_fragment);
    if (!p)
        return refuse(p.description(), static_cast<std::size_t>(p.offset));
    if (std::optional<Xml_Fault> f = Tree_Fault(doc, bytes, runs))
        return refuse(f->What, f->Offset);
    if (runs)
        runs->Finish();
    return {};
}

const Name_Runs::Node* Name_Runs::Find(pugi::xml_node node, std::size_t& hint) const
{
    if (!Known_ || !node)
        return nullptr;
    const pugi::xml_node_struct* handle = node.internal_object();
    const std::size_t from = hint < Nodes_.size() ? hint : 0;
    for (std::size_t k = from; k < Nodes_.size(); ++k)
        if (Nodes_[k].Handle == handle) {
            hint = k + 1;
            return &Nodes_[k];
        }
    for (std::size_t k = 0; k < from; ++k)
        if (Nodes_[k].Handle == handle) {
            hint = k + 1;
            return &Nodes_[k];
        }
    return nullptr;
}

void Name_Runs::Clear()
{
    Known_ = false;
    Nodes_.clear();
    Values_.clear();
}

void Name_Runs::Finish()
{
    Known_ = true;
}

Io_Result Load_Project_Xml(const std::string& path, Project_Xml& out)
{
    out.Doc.reset();
    out.Names.Clear();
    out.Exists = false;
    if (!File_Exists(path))
        return {};
    Io_Result r = Read_File(path, out.Buffer, Project_File_Max_Bytes);
    if (!r.Ok)
        return r;
    out.Exists = true;
    return Parse_Project_Xml(path, out.Buffer, out.Doc, &out.Names);
}

void Load_Project_Xml_File(const std::string& path, Project_Xml_File& out)
{
    out.Path = path;
    out.Io = Load_Project_Xml(path, out.Xml);
}

pugi::xml_node Start_Project_Xml(pugi::xml_document& doc, const char* root_name)
{
    doc.reset();
    pugi::xml_node root = doc.append_child(root_name);
    doc.append_child(pugi::node_comment).set_value(Project_File_Comment);
    return root;
}

std::string Project_Xml_Text(const pugi::xml_document& doc)
{
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

Io_Result Save_Project_Xml(const pugi::xml_document& doc, const std::string& path)
{
    return Write_File_Atomic(path, Project_Xml_Text(doc));
}

pugi::xml_node Find_Element(pugi::xml_node parent, const char* name)
{
    return parent ? parent.child(name) : pugi::xml_node();
}

std::optional<std::string> Element_Text(pugi::xml_node parent, const char* name)
{
    pugi::xml_node e = Find_Element(parent, name);
    if (!e)
        return std::nullopt;
    std::string text;
    for (pugi::xml_node c : e.children()) {
        switch (c.type()) {
        case pugi::node_pcdata:
        case pugi::node_cdata:
            text += c.value();
            break;
        case pugi::node_element:
            return std::nullopt;
        default:
            break;
        }
    }
    return text;
}

std::vector<pugi::xml_node> Container_Rows(pugi::xml_node container)
{
    std::vector<pugi::xml_node> rows;
    for (pugi::xml_node c : container.children())
        if (!Is_Blank_Text(c))
            rows.push_back(c);
    return rows;
}

const char* Attribute_View(pugi::xml_node row, const char* name, pugi::xml_attribute& hint)
{
    if (row.type() != pugi::node_element)
        return nullptr;
    pugi::xml_attribute a = row.attribute(name, hint);
    return a ? a.value() : nullptr;
}

std::optional<std::string> Attribute_Text(pugi::xml_node row, const char* name)
{
    if (row.type() != pugi::node_element)
        return std::nullopt;
    pugi::xml_attribute a = row.attribute(name);
    if (!a)
        return std::nullopt;
    return std::string(a.value());
}

} // namespace zvz
