/*
 * Builds the updater's path from the executable's folder and the platform's file name.
 */
#include "core/update/updater.h"

namespace zvz {

std::string Updater_Path(const App_State& s)
{
    return Path_Join(s.Exe_Dir, Updater_File_Name);
}

} // namespace zvz
