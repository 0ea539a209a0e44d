#pragma once
// Where the external updater lives and how long the configurator waits for it.
#include <string>

#include "core/app/app_state.h"

namespace zvz {

#ifdef _WIN32
inline constexpr const char* Updater_File_Name = "Ethernet_Update.exe";
#else
inline constexpr const char* Updater_File_Name = "Ethernet_Update";
#endif

// After this long the configurator stops waiting; the updater is left running.
inline constexpr int Updater_Wait_Limit_Ms = 150000;

// The updater beside the executable. It is started with no arguments and finds its job file
// beside itself.
std::string Updater_Path(const App_State& s);

} // namespace zvz
