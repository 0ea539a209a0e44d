#pragma once
// Delimited text as spreadsheets read and write it: CSV files ("," or ";") and the
// tab-separated blocks they put on the clipboard. A field holding the separator, a quote or
// a line break stands between quotes, a quote inside doubled.
#include <string>
#include <string_view>
#include <vector>

namespace zvz {

using Text_Rows = std::vector<std::vector<std::string>>;

struct Delimited_Parse {
    Text_Rows Rows;
    // 0 when the text was well formed; otherwise the line (from 1) where a quoted field opens
    // and never closes. The rows then hold everything up to the end of the text.
    int Unclosed_Quote_Line = 0;
};

// Splits text into records and fields. Records end with CR LF, LF or CR; a line break at the
// very end of the text ends the last record and opens none. A field is quoted only when it
// begins with a quote; a quote elsewhere is an ordinary character, and so is whatever follows
// a closing quote up to the next separator.
Delimited_Parse Parse_Delimited(std::string_view text, char separator);

// One field as written: quoted when it holds the separator, a quote, CR or LF.
std::string Quote_Field(std::string_view field, char separator);

// Records written with Quote_Field, every record ended with CR LF.
std::string Format_Delimited(const Text_Rows& rows, char separator);

} // namespace zvz
