#pragma once
// What the two EDS writers share: the moment they stamp into the file, the text
// helpers of the format, and the one way they put the finished text on disk.
#include <optional>
#include <string>
#include <string_view>

#include "core/common/file_io.h"

namespace zvz {

// A local date and time as the writers print it. Passed in rather than read inside the
// writers, so that a run can be repeated byte for byte.
struct Eds_Time {
    int Year = 2000;
    int Month = 1;  // 1..12
    int Day = 1;    // 1..31
    int Hour = 0;   // 0..23
    int Minute = 0; // 0..59
    int Second = 0; // 0..59
};

// The local clock now.
Eds_Time Eds_Time_Now();

// "YYYY-MM-DDTHH:MM:SS" (the command line's --time); nothing when the text is not
// exactly that or names no real date and time.
std::optional<Eds_Time> Parse_Eds_Time(std::string_view text);

// "MM-DD-YYYY", the date form of both files.
std::string Eds_Date_Text(const Eds_Time& t);

// Upper-case hexadecimal with at least `digits` digits.
std::string Hex_Text(unsigned long value, int digits);

// Writes a finished EDS text over `path` in one step; a read-only target is refused, as
// every atomic write refuses it.
Io_Result Write_Eds_Text(const std::string& path, std::string_view text);

} // namespace zvz
