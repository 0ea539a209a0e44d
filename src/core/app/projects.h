#pragma once
// Project folders under PROJECTS: creating one, listing them, finding one by name.
#include <string>
#include <vector>

#include "core/app/app_state.h"
#include "core/l10n/text_ids.h"

namespace zvz {

// A name that stays one folder below PROJECTS: not empty, no path separator, not "." or "..".
bool Is_Plain_Folder_Name(const std::string& name);

// A name a new project may take: a plain folder name without control characters that does
// not start with "." (such folders are hidden, and Open Configuration does not list them).
bool Is_Project_Name(const std::string& name);

enum class Create_Result {
    Created,
    No_Name,        // the name is empty: message 107
    Already_Exists, // a project folder of that name is there: message 106
    Not_Valid       // not a plain folder name, or the folder cannot be made: message 105
};

// The message for a refusal; None for Created, which shows none.
Text_Id Create_Message_String(Create_Result result);

// Creates the project folder with its bin folder and makes it the active project;
// the state is untouched on failure.
Create_Result Create_Project(App_State& s, const std::string& name);

// The visible sub-folders of the projects folder, in the order the folder listing gives.
std::vector<std::string> List_Projects(const std::string& projects_dir);

// Position of the first name equal to `name` when a-z are compared without regard to case, or -1.
int Search_Open_Conf(const std::vector<std::string>& list, const std::string& name);

// The active project's folder name: Project_Dir after Projects_Dir and the separator.
std::string Active_Project_Folder(const App_State& s);

// Activates the project chosen in the open dialog; an empty name leaves no project open.
void Open_Project(App_State& s, const std::string& name);

} // namespace zvz
