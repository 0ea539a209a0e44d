#pragma once
// The names of the files a project folder and the program folder hold.

namespace zvz {

inline constexpr const char* Settings_File_Name = "Zivizazida.xml";

inline constexpr const char* ParGen_File_Name = "ParGen.xml";
inline constexpr const char* SDO_Server_File_Name = "SDO_Server_CANopen.xml";
inline constexpr const char* SDO_Client_File_Name = "SDO_Client_CANopen.xml";
inline constexpr const char* PDO_File_Name = "PDO_CANopen.xml";
// The device EDS or DCF the object browser last opened for the project.
inline constexpr const char* Device_EDS_File_Name = "Device_EDS.xml";

// The compiled configuration image: Project_Dir/bin/bank.bin.
inline constexpr const char* Bank_Dir_Name = "bin";
inline constexpr const char* Bank_File_Name = "bank.bin";

} // namespace zvz
