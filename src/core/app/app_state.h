#pragma once
// The program-wide state record and the start-up steps that need no window.
#include <string>

#include "core/app/settings.h"
#include "core/common/file_names.h"

namespace zvz {

inline constexpr const char* Default_Title_Text = "Zelmor - Configurator SW40925 - CANopen / DeviceNet Slave ";
inline constexpr const char* Default_SW_Code = "SW40925";
inline constexpr const char* Default_SW_Desc = "CANopen / DeviceNet Slave - Converter";

struct App_State {
    std::string Exe_Dir;
    std::string Master_Dir;
    std::string Projects_Dir;
    std::string Language_Dir;

    std::string Project_Name;
    std::string Project_Dir; // empty: no project is open

    std::string Title_Text = Default_Title_Text;
    std::string SW_Code = Default_SW_Code;
    std::string SW_Desc = Default_SW_Desc;

    std::string Last_IP_Address = Default_IP_Address;
    int Update_Option = 0;
    bool Read_Back = true;

    std::string Language = Default_Language;
    bool Enable_Internet = false;
    bool Enable_Update = false;
    bool Enable_Jump_Field_Tables = false;
    bool Double_Click_Auto_Size = false;

    std::string File_ParGen;
    std::string File_SDO_Server;
    std::string File_SDO_Client;
    std::string File_PDO;

    std::string Settings_File() const;
    Settings_Values Settings() const;
    void Take_Settings(const Settings_Values& s);
};

// Folders beside the executable, created in the order MASTER, PROJECTS, LANGUAGE;
// a folder that cannot be created is not reported.
void Set_Program_Dirs(App_State& s, const std::string& exe_dir);

// The four project file paths from Project_Dir.
void Set_Files(App_State& s);

// The start-up steps without windows: folders, settings, string table for the
// remembered language, the remembered project if its folder still exists, file paths.
void Start_Up(App_State& s, const std::string& exe_dir);

// Builds the program-wide string table for s.Language, falling back to English
// (and setting s.Language to "English") when that language has no file.
void Load_Language(App_State& s);

// Writes the settings file from the state.
Io_Result Save_Setting(const App_State& s);

} // namespace zvz
