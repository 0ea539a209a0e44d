#pragma once
// The DeviceNet EDS of the converter: fixed text describing one polled I/O connection of
// one byte each way, the icon, and the moment of writing. No project file is read.
#include <string>
#include <string_view>

#include "core/common/file_io.h"
#include "core/eds/eds_common.h"

namespace zvz {

// The maker's code in the DeviceNet vendor registry, written as VendCode.
inline constexpr int DeviceNet_Vendor_ID = 1294;

// RFC 4648 base64 with "=" padding and no line breaks.
std::string Base64_Text(std::string_view bytes);

// "HH:MM:SS", 24-hour.
std::string DeviceNet_Time_Text(const Eds_Time& t);

// The whole file as text (ASCII, CR LF after every line).
std::string DeviceNet_EDS_Text(const Eds_Time& t);

// Writes the file over `path` in one step; on an error the target is untouched.
Io_Result Write_DeviceNet_EDS(const std::string& path, const Eds_Time& t);

} // namespace zvz
