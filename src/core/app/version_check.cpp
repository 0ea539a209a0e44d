#include "core/app/version_check.h"

#include <vector>

#include "core/common/int_text.h"

namespace zvz {

namespace {
bool Is_Trim_Char(char c)
{
    return static_cast<unsigned char>(c) <= 0x20;
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && Is_Trim_Char(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && Is_Trim_Char(s.back()))
        s.remove_suffix(1);
    return s;
}

// The characters of a UTF-8 text, one view per character, so that a letter outside ASCII
// counts as one character like any other.
std::vector<std::string_view> Characters(std::string_view s)
{
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = 1;
        while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80)
            ++n;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

std::string Upper_Ascii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

} // namespace

int Conv_Version(std::string_view text)
{
    std::size_t blank = text.find(' ');
    std::string_view t = Trim(blank == std::string_view::npos ? text : text.substr(blank + 1));
    std::vector<std::string_view> c = Characters(t);
    if (c.size() < 5)
        return -1;
    // The 2nd character, normally the point, is skipped whatever it is.
    std::string joined;
    for (std::size_t i : {0u, 2u, 3u, 4u})
        joined += c[i];
    return Int_Text_Or(joined, -1);
}

bool Is_Newer_Version(std::string_view reply)
{
    std::string_view trimmed = Trim(reply);
    if (trimmed.empty() || Upper_Ascii(trimmed) == No_Version_Reply)
        return false;
    int local = Conv_Version(Program_Version);
    int remote = Conv_Version(trimmed);
    return local != -1 && remote != -1 && remote > local;
}

} // namespace zvz
