/*
 * Decodes the bytes of a language file into UTF-8 and applies its "LOCALE = xx" and "STRn = text"
 * lines to a String_Table of String_Count slots. Decode_Language_Text chooses the encoding from a
 * byte-order mark, keeps bytes that are already valid UTF-8, and otherwise reads them as
 * Windows-1252, so loaded texts are valid UTF-8. Load_Language_Bytes splits the text at CR, LF or
 * CR LF and offers each line to Locale_Of_Line first and to Apply_Line otherwise.
 * Builtin_Language_File writes the table's defaults in the same format, so the reader can load
 * them back.
 */
#include "core/l10n/string_table.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/common/int_text.h"

namespace zvz {

namespace {
const std::string& Blank()
{
    // A single space marks a slot with no text. operator[] returns it for indexes out of range,
    // and Builtin_Language_File skips exactly this value.
    static const std::string blank = " ";
    return blank;
}

const char* const Pilcrow = "\xC2\xB6"; // U+00B6 in UTF-8

bool Is_Trim_Char(unsigned char c)
{
    // Space, all ASCII control codes and DEL count as blank. Bytes of 0x80 and up are never
    // trimmed, so a multibyte character is never cut.
    return c <= 0x20 || c == 0x7F;
}

std::string_view Trim(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && Is_Trim_Char(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && Is_Trim_Char(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

void Append_Utf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string From_Utf16(std::string_view b, bool big_endian)
{
    std::string out;
    out.reserve(b.size());
    auto unit = [&](std::size_t i) -> std::uint32_t {
        auto hi = static_cast<unsigned char>(b[big_endian ? i : i + 1]);
        auto lo = static_cast<unsigned char>(b[big_endian ? i + 1 : i]);
        return (static_cast<std::uint32_t>(hi) << 8) | lo;
    };
    // Each step needs two bytes, so a trailing odd byte is dropped.
    for (std::size_t i = 0; i + 1 < b.size(); i += 2) {
        std::uint32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < b.size()) {
            std::uint32_t v = unit(i + 2);
            if (v >= 0xDC00 && v <= 0xDFFF) {
                // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra i
                // += 2 and the loop's own step skip both units.
                Append_Utf8(out, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                i += 2;
                continue;
            }
        }
        if (u >= 0xD800 && u <= 0xDFFF)
            u = 0xFFFD; // a lone surrogate
        Append_Utf8(out, u);
    }
    return out;
}

// Length of the well-formed UTF-8 sequence starting at b[i], or 0 when there is none.
std::size_t Utf8_Sequence_Length(std::string_view b, std::size_t i)
{
    auto c = static_cast<unsigned char>(b[i]);
    std::size_t n;
    std::uint32_t cp;
    if (c < 0x80)
        return 1;
    if ((c & 0xE0) == 0xC0) {
        n = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 3;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // A lead byte needs n continuation bytes at i + 1 through i + n, so i + n must be inside the
    // text.
    if (i + n >= b.size())
        return 0;
    for (std::size_t k = 1; k <= n; ++k) {
        auto d = static_cast<unsigned char>(b[i + k]);
        if ((d & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    // Refuses overlong forms, surrogates and values past U+10FFFF. Example: C0 80 decodes to 0,
    // which is below the two-byte minimum of 0x80, so it is not a valid sequence.
    static const std::uint32_t min_for[] = {0, 0x80, 0x800, 0x10000};
    if (cp < min_for[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n + 1;
}

bool Is_Valid_Utf8(std::string_view b)
{
    for (std::size_t i = 0; i < b.size();) {
        std::size_t n = Utf8_Sequence_Length(b, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

// A file that declares UTF-8 may still hold broken bytes; the table only ever holds valid
// UTF-8, so each broken byte becomes U+FFFD.
std::string Repair_Utf8(std::string_view b)
{
    std::string out;
    out.reserve(b.size());
    std::size_t kept = 0; // the first byte of the valid run not copied yet
    for (std::size_t i = 0; i < b.size();) {
        std::size_t n = Utf8_Sequence_Length(b, i);
        if (n == 0) {
            out.append(b.substr(kept, i - kept));
            Append_Utf8(out, 0xFFFD);
            // Replaces one byte per bad spot and tries again at the next byte. Example: "A", 0xFF,
            // "B" becomes "A", U+FFFD, "B".
            kept = ++i;
        } else {
            i += n;
        }
    }
    out.append(b.substr(kept));
    return out;
}

std::string From_Windows_1252(std::string_view b)
{
    // 0x80..0x9F differ from Latin-1; the five undefined bytes map to themselves.
    static const std::uint16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                           0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::string out;
    out.reserve(b.size() + b.size() / 4);
    for (char ch : b) {
        auto c = static_cast<unsigned char>(ch);
        // Bytes below 0x80 and from 0xA0 up equal their code points, so only the 32 bytes in
        // between go through the table.
        Append_Utf8(out, (c >= 0x80 && c < 0xA0) ? high[c - 0x80] : c);
    }
    return out;
}

bool Is_Lower(char c)
{
    return c >= 'a' && c <= 'z';
}

bool Is_Upper(char c)
{
    return c >= 'A' && c <= 'Z';
}

// "de", "ita" or "pt_BR": two or three small letters, then optionally "_" and two capitals.
bool Is_Locale_Name(std::string_view s)
{
    // Example: for "pt_BR", language is 2 and country is "_BR", which has 3 characters. "de_"
    // fails because its country part is only "_".
    const std::size_t language = s.find('_') == std::string_view::npos ? s.size() : s.find('_');
    if (language < 2 || language > 3 || !std::all_of(s.begin(), s.begin() + language, Is_Lower))
        return false;
    const std::string_view country = s.substr(language);
    return country.empty() || (country.size() == 3 && Is_Upper(country[1]) && Is_Upper(country[2]));
}

// The locale of a "LOCALE = de" line, or nothing for any other line or a malformed name.
std::optional<std::string> Locale_Of_Line(std::string_view raw)
{
    std::string_view line = Trim(raw);
    constexpr std::string_view key = "LOCALE";
    // The key is case-sensitive and needs no space after it, so "LOCALE=de" also matches. "LOCALEX
    // = de" fails because the next character is not "=".
    if (line.substr(0, key.size()) != key)
        return std::nullopt;
    line = Trim(line.substr(key.size()));
    if (line.substr(0, 1) != "=")
        return std::nullopt;
    std::string_view name = Trim(line.substr(1));
    // "/#/" starts a trailing comment. When it is absent, find returns npos and the whole rest is
    // kept.
    name = Trim(name.substr(0, name.find("/#/")));
    if (!Is_Locale_Name(name))
        return std::nullopt;
    return std::string(name);
}

// One entry line of a language file; the slot is left alone when the line is not valid.
void Apply_Line(String_Table& table, std::string_view raw)
{
    std::string_view line = Trim(raw);
    if (line.substr(0, 3) != "STR")
        return;
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return;
    // The index text stops one character short of "=": the format puts a blank there.
    std::size_t end = eq;
    if (end > 0) {
        --end;
        // Steps back over UTF-8 continuation bytes so that the character skipped before "=" is a
        // whole character. Example: "STR12 = x" has eq 6 and end 5, so the index text is "12".
        while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
            --end;
    }
    std::string_view index_text = end > 3 ? Trim(line.substr(3, end - 3)) : std::string_view();
    auto index = Int_Text(index_text);
    if (!index || *index < 0 || *index >= String_Count)
        return;
    std::string_view text = Trim(line.substr(eq + 1));
    // An empty value, or one that is only a comment, leaves the slot's earlier text in place, so
    // such a line never erases an entry.
    if (text.empty())
        return;
    std::size_t comment = text.find("/#/");
    if (comment != std::string_view::npos) {
        text = Trim(text.substr(0, comment));
        if (text.empty())
            return;
    }
    // A leading pilcrow is dropped and the next one ends the text. This keeps blanks that Trim
    // would remove: "¶ x ¶" stores " x ", and "¶¶" stores the empty text.
    if (text.substr(0, 2) == Pilcrow)
        text.remove_prefix(2);
    std::size_t stop = text.find(Pilcrow);
    if (stop != std::string_view::npos)
        text = text.substr(0, stop);
    table.Set(*index, std::string(text));
}
} // namespace

std::string Decode_Language_Text(std::string_view b)
{
    // A byte-order mark decides the encoding before any UTF-8 check. The UTF-8 mark itself is not
    // kept.
    if (b.size() >= 3 && b.substr(0, 3) == "\xEF\xBB\xBF")
        return Repair_Utf8(b.substr(3));
    if (b.size() >= 2 && b.substr(0, 2) == "\xFF\xFE")
        return From_Utf16(b.substr(2), false);
    if (b.size() >= 2 && b.substr(0, 2) == "\xFE\xFF")
        return From_Utf16(b.substr(2), true);
    if (Is_Valid_Utf8(b))
        return std::string(b);
    return From_Windows_1252(b);
}

void String_Table::Fill_Default_Strings()
{
    for (auto& t : Texts_)
        t = Blank();
    // Built-in entries overwrite the blanks at their Index values. Slots without a built-in entry
    // stay " ".
    for (std::size_t i = 0; i < Builtin_String_Total; ++i)
        Texts_[static_cast<std::size_t>(Builtin_Strings[i].Index)] = Builtin_Strings[i].Text;
    Locale_.clear();
}

void String_Table::Load_Language_Bytes(std::string_view bytes)
{
    std::string text = Decode_Language_Text(bytes);
    std::size_t start = 0;
    // Using <= means a final empty piece after a trailing line break is still visited. It matches
    // nothing and changes nothing.
    while (start <= text.size()) {
        // One pass for the line end (find_first_of tests each byte against the set apart).
        const auto at = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                                     [](char c) { return c == '\r' || c == '\n'; });
        std::size_t end = at == text.end() ? std::string::npos : static_cast<std::size_t>(at - text.begin());
        std::size_t stop = end == std::string::npos ? text.size() : end;
        const std::string_view line = std::string_view(text).substr(start, stop - start);
        // A LOCALE line is never treated as an entry, and a later LOCALE line replaces an earlier
        // one.
        if (std::optional<std::string> locale = Locale_Of_Line(line))
            Locale_ = std::move(*locale);
        else
            Apply_Line(*this, line);
        if (end == std::string::npos)
            break;
        // CR LF counts as one break, while a lone CR or LF also ends a line. Example: "a\r\nb" has
        // end 1, so the next line starts at 3.
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
}

Io_Result String_Table::Load_Language_File(const std::string& path)
{
    std::string bytes;
    // Reads at most 256 MiB. On a failed read the table is left as it was, and the result is
    // returned to the caller.
    Io_Result r = Read_File(path, bytes, 256u * 1024u * 1024u);
    if (r.Ok)
        Load_Language_Bytes(bytes);
    return r;
}

const std::string& String_Table::operator[](int index) const
{
    if (index < 0 || index >= String_Count)
        return Blank();
    return Texts_[static_cast<std::size_t>(index)];
}

void String_Table::Set(int index, std::string text)
{
    if (index >= 0 && index < String_Count)
        Texts_[static_cast<std::size_t>(index)] = std::move(text);
}

String_Table& Strings()
{
    // A function-local static, created on the first call and shared by every caller.
    static String_Table table;
    return table;
}

std::string Builtin_Language_File()
{
    std::string out = "\xEF\xBB\xBF";
    String_Table defaults;
    for (int i = 0; i < String_Count; ++i) {
        const std::string& t = defaults[i];
        if (t == " ")
            continue;
        // The reader trims blanks and control characters, so such ends go between two pilcrows.
        bool wrap = t.empty() || Is_Trim_Char(static_cast<unsigned char>(t.front())) ||
                    Is_Trim_Char(static_cast<unsigned char>(t.back()));
        out += "STR" + std::to_string(i) + " = ";
        out += wrap ? std::string(Pilcrow) + t + Pilcrow : t;
        out += "\r\n";
    }
    return out;
}

} // namespace zvz
