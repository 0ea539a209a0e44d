/*
 * Holds what both EDS writers share. It reads the local clock, or the text of the time option,
 * into an Eds_Time, prints that time's date, formats hexadecimal, and hands finished text to the
 * atomic file writer. Parse_Eds_Time checks in three steps: the fixed layout first, then that
 * every field is digits, then the calendar ranges through Days_In_Month.
 */
#include "core/eds/eds_common.h"

#include <cstdio>
#include <ctime>

namespace zvz {

namespace {
bool Is_Leap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int Days_In_Month(int y, int m)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1..12 because it indexes the table as m - 1. Parse_Eds_Time tests the month range
    // before it calls this.
    return m == 2 && Is_Leap(y) ? 29 : days[m - 1];
}

// Reads exactly `count` decimal digits at `pos`.
std::optional<int> Digits(std::string_view text, std::size_t pos, std::size_t count)
{
    if (pos + count > text.size())
        return std::nullopt;
    int v = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}
} // namespace

Eds_Time Eds_Time_Now()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r is the POSIX re-entrant form: it fills the caller's tm and shares no static
    // buffer.
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
            // a leap second would otherwise print as 60
            local.tm_sec > 59 ? 59 : local.tm_sec};
}

std::optional<Eds_Time> Parse_Eds_Time(std::string_view text)
{
    // YYYY-MM-DDTHH:MM:SS
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    auto y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
    auto h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
    if (!y || !mo || !d || !h || !mi || !s)
        return std::nullopt;
    // Short-circuit order keeps Days_In_Month from seeing a bad month. Example:
    // "2023-02-29T10:00:00" is refused, while "2024-02-29T10:00:00" passes as a leap day.
    if (*y < 1 || *mo < 1 || *mo > 12 || *d < 1 || *d > Days_In_Month(*y, *mo) || *h > 23 || *mi > 59 || *s > 59)
        return std::nullopt;
    return Eds_Time{*y, *mo, *d, *h, *mi, *s};
}

std::string Eds_Date_Text(const Eds_Time& t)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.Month, t.Day, t.Year);
    return buf;
}

std::string Hex_Text(unsigned long value, int digits)
{
    // Two hex digits per byte of unsigned long is enough for its largest value. Digits are written
    // backward from the end, and do/while makes 0 print as "0".
    char buf[2 * sizeof value];
    char* const end = buf + sizeof buf;
    char* p = end;
    do {
        *--p = "0123456789ABCDEF"[value & 0xFu];
        value >>= 4;
    } while (value != 0);
    const std::size_t length = static_cast<std::size_t>(end - p);
    // Pads with zeros only when fewer digits were produced than asked for. Longer values are never
    // cut. Example: Hex_Text(0x1A, 4) gives "001A".
    std::string text(digits > 0 && static_cast<std::size_t>(digits) > length ? digits - length : 0, '0');
    text.append(p, length);
    return text;
}

Io_Result Write_Eds_Text(const std::string& path, std::string_view text)
{
    return Write_File_Atomic(path, text);
}

} // namespace zvz
