#pragma once
// The job file Ethernet_Update.xml beside the executable: what the external updater is to do.
#include <string>

#include "core/app/app_state.h"
#include "core/common/file_io.h"

namespace zvz {

inline constexpr const char* Job_File_Name = "Ethernet_Update.xml";
inline constexpr const char* Firmware_File_Name = "Sim40925K.sim";

// Indices of the update window's option list.
enum Update_Option_Index : int {
    Update_Firmware_And_Configuration = 0,
    Update_Firmware = 1,
    Update_Configuration = 2,
};

std::string Job_File_Path(const App_State& s);

// The firmware image the firmware operation loads, in the MASTER folder.
std::string Firmware_Path(const App_State& s);

// The job document's bytes: the device address as typed, the firmware operation unless the
// option is Configuration, the configuration operation unless it is Firmware.
std::string Job_File_Text(const App_State& s, const std::string& ip_address, int update_option, bool read_back);

// Writes the job file atomically, replacing the one of the previous update. An option outside
// the list is refused and nothing is written.
Io_Result Compile_XML_Parameter(const App_State& s, const std::string& ip_address, int update_option, bool read_back);

} // namespace zvz
