#pragma once
// Whole-file reads and the one atomic write every output of the program goes through.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace zvz {

struct Io_Result {
    bool Ok = true;
    std::string Error; // for the user: names the file and the reason
};

// Writes to a temporary file in the target's folder, flushes it to disk and renames it
// over the target, so a failure at any point leaves the old file as it was. A target that is
// read-only (no write permission for anyone) is refused, as a plain write would refuse it.
Io_Result Write_File_Atomic(const std::string& path, std::string_view bytes);

// Reads a whole file. Files above max_bytes are refused with a message.
Io_Result Read_File(const std::string& path, std::string& bytes, std::size_t max_bytes = 512u * 1024u * 1024u);

// Paths are UTF-8 text throughout the program.
std::filesystem::path Fs_Path(const std::string& utf8);
std::string Utf8_Of(const std::filesystem::path& p);

bool File_Exists(const std::string& path);
bool Dir_Exists(const std::string& path);

// Joins a folder and a name with the platform's separator.
std::string Path_Join(const std::string& dir, const std::string& name);

// Test seam: called between writing the temporary file and renaming it; returning false
// makes the write fail there, as a crash or a full disk would.
void Set_Atomic_Write_Fault_Hook(std::function<bool(const std::string& temp_path)> hook);

} // namespace zvz
