/*
 * Fills and saves the program-wide App_State. Start_Up sets the folders beside the executable,
 * reads the settings file into the state and loads the string table for the remembered language.
 * It keeps the remembered project only when the name is a plain folder name whose folder exists
 * under PROJECTS, then Set_Files derives the four project file paths from Project_Dir. Settings
 * and Take_Settings copy the seven saved fields between the state and Settings_Values, and
 * Save_Setting writes them back. Set_Program_Dirs must run first, because Settings_File and
 * Load_Language both read the folders it sets.
 */
#include "core/app/app_state.h"

#include <filesystem>

#include "core/app/projects.h"
#include "core/l10n/language_list.h"
#include "core/l10n/string_table.h"

namespace zvz {
namespace fs = std::filesystem;

std::string App_State::Settings_File() const
{
    return Path_Join(Exe_Dir, Settings_File_Name);
}

Settings_Values App_State::Settings() const
{
    Settings_Values v;
    v.Project_Name = Project_Name;
    v.Last_IP_Address = Last_IP_Address;
    v.Language = Language;
    v.Enable_Internet = Enable_Internet;
    v.Enable_Update = Enable_Update;
    v.Enable_Jump_Field_Tables = Enable_Jump_Field_Tables;
    v.Double_Click_Auto_Size = Double_Click_Auto_Size;
    return v;
}

void App_State::Take_Settings(const Settings_Values& v)
{
    Project_Name = v.Project_Name;
    Last_IP_Address = v.Last_IP_Address;
    Language = v.Language;
    Enable_Internet = v.Enable_Internet;
    Enable_Update = v.Enable_Update;
    Enable_Jump_Field_Tables = v.Enable_Jump_Field_Tables;
    Double_Click_Auto_Size = v.Double_Click_Auto_Size;
}

void Set_Program_Dirs(App_State& s, const std::string& exe_dir)
{
    s.Exe_Dir = exe_dir;
    s.Master_Dir = Path_Join(exe_dir, "MASTER");
    s.Projects_Dir = Path_Join(exe_dir, "PROJECTS");
    s.Language_Dir = Path_Join(exe_dir, "LANGUAGE");
    // The error_code overload keeps a folder that cannot be created from throwing, so start-up
    // goes on without it.
    for (const std::string* dir : {&s.Master_Dir, &s.Projects_Dir, &s.Language_Dir}) {
        std::error_code ec;
        fs::create_directories(Fs_Path(*dir), ec);
    }
}

void Set_Files(App_State& s)
{
    s.File_ParGen = Path_Join(s.Project_Dir, ParGen_File_Name);
    s.File_SDO_Server = Path_Join(s.Project_Dir, SDO_Server_File_Name);
    s.File_SDO_Client = Path_Join(s.Project_Dir, SDO_Client_File_Name);
    s.File_PDO = Path_Join(s.Project_Dir, PDO_File_Name);
}

void Load_Language(App_State& s)
{
    // The table may be for a different language than the one asked for, so s.Language takes the
    // language the table reports rather than keeping the request.
    Language_Table table = Load_Language_Table(s.Language_Dir, s.Language);
    s.Language = std::move(table.Language);
    // The global string table is replaced whole, so texts from the previous language do not
    // survive a switch.
    Strings() = std::move(table.Texts);
}

void Start_Up(App_State& s, const std::string& exe_dir)
{
    Set_Program_Dirs(s, exe_dir);
    s.Project_Name.clear();
    s.Read_Back = true;
    // This must follow Set_Program_Dirs, since Settings_File is built from Exe_Dir.
    s.Take_Settings(Read_Settings(s.Settings_File()));
    s.Title_Text = Default_Title_Text;
    s.SW_Code = Default_SW_Code;
    s.SW_Desc = Default_SW_Desc;
    Load_Language(s);
    // For an empty name, dir is Projects_Dir itself; Is_Plain_Folder_Name rejects that case, so no
    // project is open.
    std::string dir = Path_Join(s.Projects_Dir, s.Project_Name);
    // A hand-edited name must not reach outside the projects folder.
    s.Project_Dir = (Is_Plain_Folder_Name(s.Project_Name) && Dir_Exists(dir)) ? dir : std::string();
    // Runs even when no project was kept, so the file paths always follow the current Project_Dir.
    Set_Files(s);
}

Io_Result Save_Setting(const App_State& s)
{
    return Write_Settings(s.Settings_File(), s.Settings());
}

} // namespace zvz
