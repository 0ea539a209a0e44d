/*
 * Builds the XML job file the updater reads and writes it beside the executable. Job_File_Text
 * fills a pugixml document with fixed device settings and one Operation element per image to send,
 * the firmware from Master_Dir and the compiled configuration image from the project, and
 * serializes it without a declaration. Compile_XML_Parameter checks the update option, then writes
 * that text through Write_File_Atomic and returns its result.
 */
#include "core/update/job_file.h"

#include <sstream>

#include <pugixml.hpp>

#include "core/common/file_names.h"

namespace zvz {

namespace {
// An empty text leaves the element without a text child, so it is written as an empty element, as
// for Ope_IP_Address.
void Add_Text(pugi::xml_node parent, const char* name, const std::string& text)
{
    pugi::xml_node e = parent.append_child(name);
    if (!text.empty())
        e.text().set(text.c_str());
}

// The fields that differ between the firmware and configuration operations; the const char*
// members point to string literals given by Job_File_Text.
struct Operation {
    std::string File_Name;
    const char* Start_Address;
    const char* Bank_Type;
    const char* Write_CSS;
    const char* Address_CSS;
};

void Add_Operation(pugi::xml_node operations, const Operation& op, bool read_back, bool last)
{
    pugi::xml_node o = operations.append_child("Operation");
    Add_Text(o, "Ope_Protection_Enabled", "");
    Add_Text(o, "Ope_GoToBoot_Before", "0");
    Add_Text(o, "Ope_GoToApp_Before", "0");
    Add_Text(o, "Ope_IP_Address", "");
    Add_Text(o, "Ope_Port", "2008");
    Add_Text(o, "Ope_Port_Sec", "2007");
    Add_Text(o, "Ope_Erase_Memory", "0");
    Add_Text(o, "Ope_FileName", op.File_Name);
    Add_Text(o, "Ope_Start_Address", op.Start_Address);
    Add_Text(o, "Ope_Memory_Type", "0");
    Add_Text(o, "Ope_Bank_Type", op.Bank_Type);
    Add_Text(o, "Ope_Read_Back", read_back ? "1" : "0");
    Add_Text(o, "Ope_Write_CSS", op.Write_CSS);
    Add_Text(o, "Ope_Address_CSS", op.Address_CSS);
    Add_Text(o, "Ope_Command_CSS", "0x0B");
    // The updater starts the application after the last operation only.
    Add_Text(o, "Ope_GoToApp_After", last ? "1" : "0");
}

// The image the compile step writes each time the update step starts.
std::string Configuration_Image_Path(const App_State& s)
{
    return Path_Join(Path_Join(s.Project_Dir, Bank_Dir_Name), Bank_File_Name);
}
} // namespace

std::string Job_File_Path(const App_State& s)
{
    return Path_Join(s.Exe_Dir, Job_File_Name);
}

std::string Firmware_Path(const App_State& s)
{
    return Path_Join(s.Master_Dir, Firmware_File_Name);
}

std::string Job_File_Text(const App_State& s, const std::string& ip_address, int update_option, bool read_back)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Ethernet_Update");
    Add_Text(root, "Version", "1000");
    Add_Text(root, "Title", "Zelmor - SW40925 Ethernet Update");
    Add_Text(root, "IP_Address_Dev", ip_address);
    Add_Text(root, "Application_Port", "10000");
    Add_Text(root, "Boot_Port", "2008");
    Add_Text(root, "Boot_Port_Sec", "2007");
    Add_Text(root, "Address_Protection", "0x78000");
    Add_Text(root.append_child("Protections"), "Protection", "0x1B0");
    pugi::xml_node operations = root.append_child("Operations");

    // Firmware is sent unless the option is Update_Configuration, the configuration image unless
    // it is Update_Firmware, so the combined option sends both, firmware first, and only the
    // configuration operation starts the application.
    bool firmware = update_option != Update_Configuration;
    bool configuration = update_option != Update_Firmware;
    if (firmware)
        Add_Operation(operations, {Firmware_Path(s), "0x8000", "1", "1", "0x78100"}, read_back, !configuration);
    if (configuration)
        Add_Operation(operations, {Configuration_Image_Path(s), "0x5A000", "2", "0", "0x50100"}, read_back, true);

    std::ostringstream out;
    // format_raw writes no indentation or line breaks.
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

Io_Result Compile_XML_Parameter(const App_State& s, const std::string& ip_address, int update_option, bool read_back)
{
    std::string path = Job_File_Path(s);
    // Options outside the range are refused before any file is touched, with the path and the
    // option in the message.
    if (update_option < Update_Firmware_And_Configuration || update_option > Update_Configuration)
        return {false, "Cannot write the file " + path + ": unknown update option " + std::to_string(update_option)};
    return Write_File_Atomic(path, Job_File_Text(s, ip_address, update_option, read_back));
}

} // namespace zvz
