#include "core/app/settings.h"

#include <sstream>

#include "core/editors/project_xml.h"

namespace zvz {
namespace n = settings_names;

namespace {
void Read_Text(pugi::xml_node root, const char* group, const char* name, std::string& field)
{
    if (auto text = Element_Text(Find_Element(root, group), name))
        field = *text;
}

void Read_Flag(pugi::xml_node root, const char* name, bool& field)
{
    auto text = Element_Text(Find_Element(root, n::Last_Internet), name);
    field = text && *text == "1";
}
} // namespace

Settings_Values Read_Settings(const std::string& path)
{
    Settings_Values s;
    Project_Xml xml;
    // A file that cannot be read or parsed counts as missing.
    if (!Load_Project_Xml(path, xml).Ok || !xml.Exists)
        return s;
    pugi::xml_node root = xml.Root();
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
    doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

Io_Result Write_Settings(const std::string& path, const Settings_Values& s)
{
    return Write_File_Atomic(path, Settings_Text(s));
}

} // namespace zvz
