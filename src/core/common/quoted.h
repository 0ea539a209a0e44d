#pragma once
// A value from a file as messages quote it: between double quotes, cut short so that a huge
// attribute cannot flood a message box.
#include <string>
#include <string_view>

namespace zvz {

inline std::string Quoted(std::string_view text)
{
    constexpr std::size_t shown = 40;
    if (text.size() <= shown)
        return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, shown)) + "...\"";
}

} // namespace zvz
