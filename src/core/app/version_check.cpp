#include "core/app/version_check.h"

#include <optional>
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

bool Equal_No_Case(std::string_view a, std::string_view b)
{
    return Upper_Ascii(a) == Upper_Ascii(b);
}

std::optional<std::size_t> Decimal(std::string_view s)
{
    s = Trim(s);
    if (s.empty() || s.size() > 12)
        return std::nullopt;
    std::size_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + static_cast<std::size_t>(c - '0');
    }
    return v;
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

std::string Version_Request(std::string_view host_header)
{
    std::string r = "GET ";
    r += Version_Service_Path;
    r += "?";
    r += Version_Query_Key;
    r += "=";
    r += Version_Software_Code;
    r += " HTTP/1.0\r\nHost: ";
    r += host_header;
    r += "\r\nAccept: ";
    r += Version_Accept;
    r += "\r\nUser-Agent: Zivizazida/";
    r += Program_Version;
    r += "\r\n\r\n";
    return r;
}

Http_Reply Parse_Http_Reply(std::string_view raw, bool closed)
{
    Http_Reply failed{Http_Reply::State::Failed, {}};
    Http_Reply waiting{closed ? Http_Reply::State::Failed : Http_Reply::State::Incomplete, {}};

    // The status is known as soon as the first line is complete.
    std::size_t eol = raw.find('\n');
    if (eol == std::string_view::npos)
        return waiting;
    std::string_view status_line = Trim(raw.substr(0, eol));
    std::size_t space = status_line.find(' ');
    if (status_line.substr(0, 5) != "HTTP/" || space == std::string_view::npos || status_line.size() < space + 4)
        return failed;
    std::string_view code = status_line.substr(space + 1, 3);
    for (char c : code)
        if (c < '0' || c > '9')
            return failed;
    if (code[0] != '2' || (status_line.size() > space + 4 && status_line[space + 4] != ' '))
        return failed;

    std::optional<std::size_t> length;
    std::size_t pos = eol + 1;
    for (;;) {
        std::size_t end = raw.find('\n', pos);
        if (end == std::string_view::npos)
            return waiting;
        std::string_view line = raw.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            break;
        std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        std::string_view name = Trim(line.substr(0, colon));
        std::string_view value = Trim(line.substr(colon + 1));
        if (Equal_No_Case(name, "Content-Length")) {
            length = Decimal(value);
            if (!length)
                return failed;
        } else if (Equal_No_Case(name, "Transfer-Encoding") && !Equal_No_Case(value, "identity")) {
            // An HTTP/1.0 reply has no chunks; a server that sends them anyway is not understood.
            return failed;
        }
    }

    std::string_view body = raw.substr(pos);
    if (length) {
        if (body.size() >= *length)
            return {Http_Reply::State::Ok, std::string(body.substr(0, *length))};
        return waiting;
    }
    if (!closed)
        return waiting;
    return {Http_Reply::State::Ok, std::string(body)};
}

} // namespace zvz
