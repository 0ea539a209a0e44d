#pragma once
// The one shape every project file has: the root element, then the comment
// "SW_VERSION = 2.002" at document level; no declaration, no indentation.
// Readers take the document's first element as the root: a declaration, comment or
// processing instruction ahead of it is skipped.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/common/file_io.h"

namespace zvz {

inline constexpr const char* Project_File_Comment = "SW_VERSION = 2.002";

// Project files above this size are refused rather than parsed.
inline constexpr std::size_t Project_File_Max_Bytes = 256u * 1024u * 1024u;

// What a strict parse learnt of each node below the root, in the order it met them (depth
// first): the node's attribute values in order, and whether its attribute names are, one for
// one and in order, those of the node met just before it. The rows of a table mostly repeat
// the names of the row before them; such rows may be read by position, from the values kept
// here, without asking the document again.
class Name_Runs {
public:
    struct Node {
        const pugi::xml_node_struct* Handle = nullptr;
        std::uint32_t First = 0; // its first value in Values()
        std::uint32_t Count = 0; // its attributes
        bool Same_As_Before = false;
    };

    // The node's entry, looked for from `hint` on (then from the start); `hint` then points just
    // past it, so that nodes asked for in document order are found at once. nullptr when the
    // parse is not done or did not meet the node.
    const Node* Find(pugi::xml_node node, std::size_t& hint) const;
    // The entry met just before `entry`; nullptr for the first.
    const Node* Before(const Node& entry) const { return &entry == Nodes_.data() ? nullptr : &entry - 1; }
    // The values of the node's attributes, Count of them.
    const char* const* Values(const Node& entry) const { return Values_.data() + entry.First; }

    void Clear(); // nothing known, until a parse is done: every element counts as new
    void Add_Value(const char* value) { Values_.push_back(value); }
    std::uint32_t Value_Count() const { return static_cast<std::uint32_t>(Values_.size()); }
    // The node whose values were added since `first`.
    void Add_Node(pugi::xml_node node, std::uint32_t first, bool same_as_before)
    {
        Nodes_.push_back({node.internal_object(), first, Value_Count() - first, same_as_before});
    }
    void Finish(); // the parse is done

private:
    bool Known_ = false;
    std::vector<Node> Nodes_;
    std::vector<const char*> Values_;
};

struct Project_Xml {
    Project_Xml() = default;
    // The document points into Buffer, which a move could relocate (short strings live inline).
    Project_Xml(const Project_Xml&) = delete;
    Project_Xml& operator=(const Project_Xml&) = delete;

    pugi::xml_document Doc;
    bool Exists = false; // false: no such file, Root() is empty
    std::string Buffer;  // the file's bytes, parsed in place: the document points into them
    Name_Runs Names;     // each node's attribute values, and whether it repeats the names before it

    // The document's first element; an empty node when there is none.
    pugi::xml_node Root() const;
};

// A project file as read once, for every reader that needs it in turn.
struct Project_Xml_File {
    std::string Path;
    Project_Xml Xml;
    Io_Result Io; // the file could not be read or is not well-formed: names it
};

// The document's first element, whatever comes ahead of it; an empty node when there is none.
pugi::xml_node Document_Root(const pugi::xml_document& doc);

// Parses `bytes` in place into `doc` (which then points into them) and refuses what is not
// well-formed XML even where the parser lets it pass: a bare "&", a reference to a character
// XML does not allow (NUL among them), an element with an attribute twice, text or a
// second element beside the root. The error names `path` and the fault.
// `runs`, when given, learns which elements repeat the names of the node before them.
Io_Result Parse_Project_Xml(const std::string& path, std::string& bytes, pugi::xml_document& doc,
                            Name_Runs* runs = nullptr);

// Loads a project file. A missing file is not an error (Exists stays false);
// a file that is not well-formed gives an error naming the file and the parser's message.
Io_Result Load_Project_Xml(const std::string& path, Project_Xml& out);

// Reads a project file into `out` as Load_Project_Xml does, keeping its path and the outcome.
void Load_Project_Xml_File(const std::string& path, Project_Xml_File& out);

// Clears the document and starts it afresh with the root element and the version comment.
pugi::xml_node Start_Project_Xml(pugi::xml_document& doc, const char* root_name);

// The document as the bytes a project file holds.
std::string Project_Xml_Text(const pugi::xml_document& doc);

// Writes the document whole, atomically.
Io_Result Save_Project_Xml(const pugi::xml_document& doc, const std::string& path);

// First child element with that name, or an empty node.
pugi::xml_node Find_Element(pugi::xml_node parent, const char* name);

// The text of the first child element with that name; nothing when the element is
// missing or holds elements instead of text. An empty element gives the empty text.
std::optional<std::string> Element_Text(pugi::xml_node parent, const char* name);

// The rows of a container: its child nodes in document order, whatever their kind,
// except text that is only whitespace.
std::vector<pugi::xml_node> Container_Rows(pugi::xml_node container);

// strcmp(a, b) == 0 for the short names of attributes, without a call per name.
inline bool Same_Attribute_Name(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}

// An attribute's text without a copy; nullptr when the attribute is absent. `hint` speeds up
// reading a row's attributes in their stored order: pass the same one for every name of a row.
const char* Attribute_View(pugi::xml_node row, const char* name, pugi::xml_attribute& hint);

// An attribute's text; nothing when the attribute is absent (told apart from empty).
std::optional<std::string> Attribute_Text(pugi::xml_node row, const char* name);

} // namespace zvz
