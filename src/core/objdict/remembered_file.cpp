/*
 * Stores and reads back one path, kept as the text of a File element under a Device_EDS root in
 * the project folder's Device_EDS_File_Name XML file.
 */
#include "core/objdict/remembered_file.h"

#include "core/common/file_names.h"
#include "core/common/project_xml.h"

namespace zvz {

namespace {
constexpr const char* Root = "Device_EDS";
constexpr const char* File_Element = "File";
} // namespace

std::string Remembered_Device_File(const std::string& project_dir)
{
    Project_Xml xml;
    // A failed load, an absent file and a missing File element all give the empty text.
    if (!Load_Project_Xml(Path_Join(project_dir, Device_EDS_File_Name), xml).Ok || !xml.Exists)
        return {};
    return Element_Text(xml.Root(), File_Element).value_or(std::string());
}

Io_Result Remember_Device_File(const std::string& project_dir, const std::string& path)
{
    pugi::xml_document doc;
    // The document is rebuilt from scratch, so anything else the file held is replaced on save.
    pugi::xml_node root = Start_Project_Xml(doc, Root);
    root.append_child(File_Element).text().set(path.c_str());
    return Save_Project_Xml(doc, Path_Join(project_dir, Device_EDS_File_Name));
}

} // namespace zvz
