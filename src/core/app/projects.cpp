/*
 * Manages project folders one level below the projects folder held in App_State. Names are checked
 * at two levels: Is_Plain_Folder_Name keeps a name to a single path component, and Is_Project_Name
 * adds the rules for new names. Create_Project applies the stricter check before touching the disk
 * and, on success, makes the new folder the active project through Set_Files. List_Projects
 * returns the visible sub-folders, Search_Open_Conf finds a name in such a list without regard to
 * ASCII letter case, and Open_Project activates a name. Active_Project_Folder recovers the folder
 * name from Project_Dir.
 */
#include "core/app/projects.h"

#include <algorithm>
#include <filesystem>

#include "core/common/file_names.h"

namespace zvz {
namespace fs = std::filesystem;

bool Is_Plain_Folder_Name(const std::string& name)
{
    // "." and ".." would resolve to the projects folder itself or to its parent rather than to a
    // folder below it.
    if (name.empty() || name == "." || name == "..")
        return false;
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        return false;
    // An embedded NUL would cut the name short in any C-string file call, so the folder used would
    // differ from the name checked.
    return name.find('\0') == std::string::npos;
}

bool Is_Project_Name(const std::string& name)
{
    // A control character could not be written into the update's job file; a name starting
    // with "." would be a hidden folder that Open Configuration does not list.
    if (!Is_Plain_Folder_Name(name) || name[0] == '.')
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Only ASCII control bytes (below 0x20, and 0x7F) are refused; bytes of 0x80 and up pass,
        // so UTF-8 names are allowed.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

Text_Id Create_Message_String(Create_Result result)
{
    switch (result) {
    case Create_Result::Created:
        return Text_Id::None;
    case Create_Result::No_Name:
        return Text_Id::New_Config_No_Name;
    case Create_Result::Already_Exists:
        return Text_Id::New_Config_Name_Exists;
    case Create_Result::Not_Valid:
        return Text_Id::New_Config_Name_Not_Valid;
    }
    // Reached only by a value outside the four listed ones.
    return Text_Id::New_Config_Name_Not_Valid;
}

Create_Result Create_Project(App_State& s, const std::string& name)
{
    // Checked before Is_Project_Name so that an empty name gets its own No_Name message rather
    // than Not_Valid.
    if (name.empty())
        return Create_Result::No_Name;
    std::string dir = Path_Join(s.Projects_Dir, name);
    if (!Is_Project_Name(name))
        return Create_Result::Not_Valid;
    // Only a folder of that name means the project exists; a plain file in the way makes
    // the creation fail below.
    if (Dir_Exists(dir))
        return Create_Result::Already_Exists;
    std::error_code ec;
    // create_directory returns false when the path already exists, so a plain file of that name,
    // or a folder made since the check above, also ends as Not_Valid with the state unchanged.
    if (!fs::create_directory(Fs_Path(dir), ec) || ec)
        return Create_Result::Not_Valid;
    // A failure to create the bin folder is ignored; the project is still created and made active.
    fs::create_directories(Fs_Path(Path_Join(dir, Bank_Dir_Name)), ec);
    s.Project_Name = name;
    s.Project_Dir = dir;
    Set_Files(s);
    return Create_Result::Created;
}

std::vector<std::string> List_Projects(const std::string& projects_dir)
{
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(Fs_Path(projects_dir), ec);
    if (ec)
        return names;
    // An error while advancing stops the listing and returns the names found so far; an entry
    // whose type cannot be read is skipped.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        std::error_code tc;
        if (!it->is_directory(tc))
            continue;
        std::string name = Utf8_Of(it->path().filename());
        if (name.empty() || name[0] == '.') // hidden on this platform, "." and ".." included
            continue;
        names.push_back(name);
    }
    return names;
}

int Search_Open_Conf(const std::vector<std::string>& list, const std::string& name)
{
    // Only a–z are folded, and other bytes must match exactly; e.g. "proj" finds "PROJ", but two
    // accented letters that differ only in case do not match.
    auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string& e = list[i];
        // Folding keeps lengths, so names of different length can never match, and the byte loop
        // is skipped for them.
        if (e.size() != name.size())
            continue;
        bool same = true;
        for (std::size_t k = 0; k < e.size() && same; ++k)
            same = fold(e[k]) == fold(name[k]);
        if (same)
            return static_cast<int>(i);
    }
    return -1;
}

std::string Active_Project_Folder(const App_State& s)
{
    // The prefix ends in the separator, and the strict size test rejects a Project_Dir equal to
    // the prefix. A Project_Dir that lies outside the projects folder gives an empty name.
    std::string prefix = Path_Join(s.Projects_Dir, "");
    if (s.Project_Dir.size() > prefix.size() && s.Project_Dir.compare(0, prefix.size(), prefix) == 0)
        return s.Project_Dir.substr(prefix.size());
    return {};
}

void Open_Project(App_State& s, const std::string& name)
{
    s.Project_Name = name;
    // The name is not checked here and the folder's existence is not tested; an empty name clears
    // Project_Dir, so no project is open.
    s.Project_Dir = name.empty() ? std::string() : Path_Join(s.Projects_Dir, name);
    Set_Files(s);
}

} // namespace zvz
