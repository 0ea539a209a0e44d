#pragma once
// The project's record of device updates, Update_History.csv in the project folder: one line
// per run of the update that reached the device test, oldest first.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "core/common/file_io.h"

namespace zvz {

inline constexpr const char* Update_History_File_Name = "Update_History.csv";

struct Update_Record {
    std::string Time;       // local time with its UTC offset: 2026-12-13T14:05:00+01:00
    std::string IP_Address; // the address the update went to
    std::string Options;    // "Firmware + Configuration", "Firmware" or "Configuration", "; read back"
    std::string Bank_SHA256;
    std::string Param_Sum; // decimal, as the image holds it
    std::string Outcome;   // what became of the update (see the Outcome_ functions)
};

// The column names of the file's header line, in order.
const std::vector<std::string>& Update_History_Columns();

std::string Local_Time_Text(std::time_t t);

// The option names as the file holds them, whatever the program's language.
std::string Update_Options_Text(int update_option, bool read_back);

// The outcomes a record can hold.
std::string Outcome_Device_Not_Found();
std::string Outcome_Exit_Code(int code);
std::string Outcome_Still_Running();
std::string Outcome_Cannot_Start(const std::string& reason);

struct Bank_Fingerprint {
    std::string SHA256;    // lowercase hex; empty when the file cannot be read
    std::string Param_Sum; // empty when the file is not an image
};

// The SHA-256 and the stored Param_Sum of bytes or a file.
std::string SHA256_Hex(std::string_view bytes);
Bank_Fingerprint Fingerprint_Of_Bank(const std::string& bank_path);

// Appends one record: the whole file is rewritten atomically, every earlier line kept as it was
// (also lines this program cannot read). A new file starts with the header line.
Io_Result Append_Update_Record(const std::string& project_dir, const Update_Record& record);

// The readable records, oldest first; no file is no records. Lines that are not records of
// this shape are passed over.
Io_Result Read_Update_History(const std::string& project_dir, std::vector<Update_Record>& out);

} // namespace zvz
