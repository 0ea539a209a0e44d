#pragma once
// The maker's version service: where it is asked, what the reply may be, and the rule that
// decides whether the reply names a newer version than this program's.
#include <string>
#include <string_view>

namespace zvz {

// The build gives the one version text of the program.
inline constexpr const char* Program_Version = ZVZ_VERSION_TEXT;
inline constexpr const char* Document_Code = "MN40925";
// The software code the service is asked about (the same text as SW_Code).
inline constexpr const char* Version_Software_Code = "SW40925";
// The service's answer when it knows no version at all.
inline constexpr const char* No_Version_Reply = "VER. 0.000";

inline constexpr const char* Version_Service_Path = "/home/download/GetversionSW.asp";
inline constexpr const char* Version_Query_Key = "nomesw";
inline constexpr const char* Download_Page_Path = "/Home/download/download.asp#HD40925";
inline constexpr const char* Version_Accept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";

inline constexpr int First_Check_Interval_Ms = 60000;
inline constexpr int Later_Check_Interval_Ms = 7200000;
// A dead server must not keep a check open for ever.
inline constexpr int Version_Check_Timeout_Ms = 10000;
// A version reply is a few bytes; anything this large is not one.
inline constexpr std::size_t Version_Reply_Limit = 64 * 1024;

// The numeric value of a version text such as "2.002" or "VER. 2.002" (2002): the 1st, 3rd,
// 4th and 5th characters of the part after the first blank, read as integer text; -1 when
// that part is shorter than five characters or the joined characters are not a number.
int Conv_Version(std::string_view text);

// The reply rule of the version check: true only when the reply names a version whose value
// is above this program's. An empty reply and "VER. 0.000" in any letter case name none.
bool Is_Newer_Version(std::string_view reply);

} // namespace zvz
