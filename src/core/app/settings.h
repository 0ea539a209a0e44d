#pragma once
// The settings file Zivizazida.xml: four groups of values under the root "Conf_Settings".
#include <string>

#include "core/common/file_io.h"

namespace zvz {

inline constexpr const char* Default_IP_Address = "192.168.2.205";
inline constexpr const char* Default_Language = "English";

namespace settings_names {
inline constexpr const char* Root = "Conf_Settings";
inline constexpr const char* Last_Proj = "lastproj";
inline constexpr const char* Project_Name = "projectname";
inline constexpr const char* Last_Ip_Add = "lastipadd";
inline constexpr const char* Ip_Address = "ipaddress";
inline constexpr const char* Last_Lang = "lastlang";
inline constexpr const char* Language = "language";
inline constexpr const char* Last_Internet = "lastinternet";
inline constexpr const char* Enable_Internet = "enable_internet";
inline constexpr const char* Enable_Update = "enable_update";
inline constexpr const char* Enable_Jump_Field_Tables = "enable_jump_field_tables";
inline constexpr const char* Double_Click_Auto_Size = "Double_Click_Auto_Size";
} // namespace settings_names

struct Settings_Values {
    std::string Project_Name;
    std::string Last_IP_Address = Default_IP_Address;
    std::string Language = Default_Language;
    bool Enable_Internet = false;
    bool Enable_Update = false;
    bool Enable_Jump_Field_Tables = false;
    bool Double_Click_Auto_Size = false;

    bool operator==(const Settings_Values&) const = default;
};

// Reads the settings file; a missing or malformed file gives every default, and each
// value falls back to its own default when its group or element is missing.
Settings_Values Read_Settings(const std::string& path);

// The settings file's bytes.
std::string Settings_Text(const Settings_Values& s);

Io_Result Write_Settings(const std::string& path, const Settings_Values& s);

} // namespace zvz
