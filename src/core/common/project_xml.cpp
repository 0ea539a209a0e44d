#include "core/common/project_xml.h"

#include <sstream>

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
} // namespace

pugi::xml_node Project_Xml::Root() const
{
    pugi::xml_node first = Doc.first_child();
    return first.type() == pugi::node_element ? first : pugi::xml_node();
}

Io_Result Load_Project_Xml(const std::string& path, Project_Xml& out)
{
    out.Doc.reset();
    out.Exists = false;
    if (!File_Exists(path))
        return {};
    std::string& bytes = out.Buffer;
    Io_Result r = Read_File(path, bytes, Project_File_Max_Bytes);
    if (!r.Ok)
        return r;
    out.Exists = true;
    // Declarations, comments and processing instructions are kept as nodes, so that one
    // ahead of the root is the document's first node, as every reader expects. An element
    // holding only blanks keeps them: an edit typed as " " reads back as typed.
    pugi::xml_parse_result p =
        out.Doc.load_buffer_inplace(bytes.data(), bytes.size(), pugi::parse_full | pugi::parse_ws_pcdata_single);
    if (!p) {
        out.Doc.reset();
        return {false, "The file " + path + " is not a valid XML file: " + p.description() + " (at byte " +
                           std::to_string(p.offset) + ")"};
    }
    return {};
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
