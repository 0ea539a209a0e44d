#pragma once
// A value from a file as messages quote it: between double quotes, cut short so that a huge
// attribute cannot flood a message box.
#include <string>
#include <string_view>

namespace zvz {

inline std::string Quoted(std::string_view text)
{
    constexpr std::size_t shown = 40;
    std::string quoted = "\"";
    quoted.append(text.substr(0, shown));
    quoted.append(text.size() <= shown ? "\"" : "...\"");
    return quoted;
}

} // namespace zvz
