/*
 * Reads and writes the settings file as pugixml XML. Settings_Text builds a root with three
 * groups, holding the project name, the IP address and the language, and a fourth group that holds
 * four flags written "1" or "0". Read_Settings reads the same layout back. Each text value it does
 * not find keeps its Settings_Values default, so a missing, oversized or malformed file yields the
 * defaults. Write_Settings saves the text through Write_File_Atomic.
 */
#include "core/app/settings.h"

#include <sstream>

#include "core/common/project_xml.h"

namespace zvz {
namespace n = settings_names;

namespace {
// Far above any settings file the program writes; a larger file is not read.
constexpr std::size_t Settings_Max_Bytes = 16u * 1024u * 1024u;

// Leaves the field at its current value when the group or the element is absent, so a partial file
// keeps the defaults for what it lacks.
void Read_Text(pugi::xml_node root, const char* group, const char* name, std::string& field)
{
    if (auto text = Element_Text(Find_Element(root, group), name))
        field = *text;
}

void Read_Flag(pugi::xml_node root, const char* name, bool& field)
{
    // All four flags live in the Last_Internet group. Any text other than exactly "1", or a
    // missing element, sets false rather than leaving the default; e.g. "true" or "01" both read
    // as false.
    auto text = Element_Text(Find_Element(root, n::Last_Internet), name);
    field = text && *text == "1";
}
} // namespace

Settings_Values Read_Settings(const std::string& path)
{
    Settings_Values s;
    std::string bytes;
    // A file that is missing, cannot be read or is not well-formed counts as missing.
    if (!File_Exists(path) || !Read_File(path, bytes, Settings_Max_Bytes).Ok)
        return s;
    // Read as a project file is: whatever precedes the root element is skipped.
    pugi::xml_document doc;
    // A parse failure returns s untouched, the same defaults as a missing file.
    if (!Parse_Project_Xml(path, bytes, doc).Ok)
        return s;
    const pugi::xml_node root = Document_Root(doc);
    Read_Text(root, n::Last_Proj, n::Project_Name, s.Project_Name);
    Read_Text(root, n::Last_Ip_Add, n::Ip_Address, s.Last_IP_Address);
    Read_Text(root, n::Last_Lang, n::Language, s.Language);
    Read_Flag(root, n::Enable_Internet, s.Enable_Internet);
    Read_Flag(root, n::Enable_Update, s.Enable_Update);
    Read_Flag(root, n::Enable_Jump_Field_Tables, s.Enable_Jump_Field_Tables);
    Read_Flag(root, n::Double_Click_Auto_Size, s.Double_Click_Auto_Size);
    return s;
}

std::string Settings_Text(const Settings_Values& s)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(n::Root);
    // text().set copies the string into the document, so the temporary "1"/"0" strings passed in
    // need not outlive the call.
    auto add = [](pugi::xml_node group, const char* name, const std::string& text) {
        group.append_child(name).text().set(text.c_str());
    };
    add(root.append_child(n::Last_Proj), n::Project_Name, s.Project_Name);
    add(root.append_child(n::Last_Ip_Add), n::Ip_Address, s.Last_IP_Address);
    add(root.append_child(n::Last_Lang), n::Language, s.Language);
    pugi::xml_node flags = root.append_child(n::Last_Internet);
    add(flags, n::Enable_Internet, s.Enable_Internet ? "1" : "0");
    add(flags, n::Enable_Update, s.Enable_Update ? "1" : "0");
    add(flags, n::Enable_Jump_Field_Tables, s.Enable_Jump_Field_Tables ? "1" : "0");
    add(flags, n::Double_Click_Auto_Size, s.Double_Click_Auto_Size ? "1" : "0");
    std::ostringstream out;
    // No XML declaration is written, with two-space indentation and UTF-8; Read_Settings skips
    // whatever precedes the root, so a declaration added by hand still reads.
    doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

Io_Result Write_Settings(const std::string& path, const Settings_Values& s)
{
    return Write_File_Atomic(path, Settings_Text(s));
}

} // namespace zvz
