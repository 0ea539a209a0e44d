#pragma once
// The EDS or DCF file the object browser opened last in a project, kept in a small file of
// the project folder so that it travels with the project.
#include <string>

#include "core/common/file_io.h"

namespace zvz {

// The remembered path; the empty text when there is none or the file cannot be read.
std::string Remembered_Device_File(const std::string& project_dir);

Io_Result Remember_Device_File(const std::string& project_dir, const std::string& path);

} // namespace zvz
