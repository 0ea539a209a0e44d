#pragma once
// The language files a user can choose from, and their pages of six in the options window.
#include <string>
#include <vector>

#include "core/l10n/string_table.h"

namespace zvz {

inline constexpr int Languages_Per_Page = 6;
inline constexpr const char* Language_Extension = ".lng";
inline constexpr const char* Default_Flag_File = "DefaultFlag.bmp";
// The language whose file is used when the one asked for has none.
inline constexpr const char* Fallback_Language = "English";

// The *.lng files of the folder (names with their extension), sorted without regard to
// case. Hidden files are listed; read-only files (no write permission for the owner) and
// anything that is not a regular file are not.
std::vector<std::string> List_Language_Files(const std::string& language_dir);

// Pages of six: (count + 5) / 6, 0 when there is no language.
int Language_Page_Count(int languages);

// The language name of a listed file: the file name without its last four characters.
std::string Language_Name(const std::string& file_name);

struct Language_Table {
    std::string Language; // the language whose file was asked for: the name, or the fallback
    String_Table Texts;
};

// The texts of a language, without touching the program's table: the built-in English texts
// overlaid by <dir>/<name>.lng, or by <dir>/English.lng when the name is empty or has no file
// (then Language is "English", whether that file exists or not).
Language_Table Load_Language_Table(const std::string& dir, const std::string& name);

// The picture of a language: <name>.bmp, else DefaultFlag.bmp, else the empty text.
std::string Language_Flag(const std::string& language_dir, const std::string& name);

} // namespace zvz
