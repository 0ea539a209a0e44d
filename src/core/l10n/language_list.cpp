/*
 * Lists the language files of a folder and orders them without regard to case. It also loads one
 * language into a String_Table of its own, falling back to the English file when the named one is
 * missing or would point outside the folder. Two small helpers count pages of six and pick a flag
 * bitmap for a language, with a default bitmap as the second choice.
 */
#include "core/l10n/language_list.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "core/common/file_io.h"

namespace zvz {
namespace fs = std::filesystem;

namespace {
char Fold(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool Less_No_Case(const std::string& a, const std::string& b)
{
    auto folded = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                               [](char x, char y) { return Fold(x) < Fold(y); });
    if (folded)
        return true;
    // Names equal but for case still get one fixed order.
    bool equal = a.size() == b.size() &&
                 std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Fold(x) == Fold(y); });
    // Makes the order strict and total. When names fold to the same text, such as "Abc" and "abc",
    // the raw bytes decide, so "Abc" comes first because 'A' < 'a'.
    return equal && a < b;
}

bool Ends_With(std::string_view s, std::string_view end)
{
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}
} // namespace

std::vector<std::string> List_Language_Files(const std::string& language_dir)
{
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(Fs_Path(language_dir), ec);
    if (ec)
        return names;
    // An error while advancing ends the listing but keeps the names already gathered. An error on
    // opening returns an empty list.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        std::string name = Utf8_Of(it->path().filename());
        if (!Ends_With(name, Language_Extension))
            continue;
        std::error_code sc;
        // directory_entry::status follows symbolic links, so a link to a writable regular .lng
        // file is listed.
        fs::file_status st = it->status(sc);
        if (sc || !fs::is_regular_file(st))
            continue;
        // The owner's write permission stands for the read-only attribute on this platform.
        if ((st.permissions() & fs::perms::owner_write) == fs::perms::none)
            continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end(), Less_No_Case);
    return names;
}

int Language_Page_Count(int languages)
{
    // Rounds up. Example: 7 languages give (7 + 5) / 6 = 2 pages.
    return languages <= 0 ? 0 : (languages + Languages_Per_Page - 1) / Languages_Per_Page;
}

std::string Language_Name(const std::string& file_name)
{
    // Four is the length of ".lng". A name shorter than that yields the empty text.
    return file_name.size() >= 4 ? file_name.substr(0, file_name.size() - 4) : std::string();
}

Language_Table Load_Language_Table(const std::string& dir, const std::string& name)
{
    Language_Table table;
    table.Language = name;
    std::string file = Path_Join(dir, name + Language_Extension);
    // The name picks a file of the LANGUAGE folder, never one elsewhere.
    const bool confined = name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
    if (name.empty() || !confined || !File_Exists(file)) {
        table.Language = Fallback_Language;
        file = Path_Join(dir, table.Language + Language_Extension);
    }
    // The load result is not checked. Language still names the file that was looked for, even when
    // that file is absent.
    if (File_Exists(file))
        table.Texts.Load_Language_File(file);
    return table;
}

std::string Language_Flag(const std::string& language_dir, const std::string& name)
{
    std::string own = Path_Join(language_dir, name + ".bmp");
    if (File_Exists(own))
        return own;
    std::string fallback = Path_Join(language_dir, Default_Flag_File);
    if (File_Exists(fallback))
        return fallback;
    return std::string();
}

} // namespace zvz
