#pragma once
// What a validation reports: the string to show and the text that follows it, never the
// message itself, so the window builds it from the language in use at that moment.
#include <string>

#include "core/l10n/string_table.h"

namespace zvz {

struct Check_Result {
    Text_Id String_Index = Text_Id::None; // None: every check passed
    std::string Suffix;
    int Column = 0;                  // the table column whose cell failed, from 1; 0 when no table's
    const char* Attribute = nullptr; // the attribute or element whose value failed

    bool Ok() const { return String_Index == Text_Id::None; }
    std::string Message() const { return Ok() ? std::string() : Str(String_Index) + Suffix; }
};

// A failing row of a table: "Error row " + the row number + the check's message.
struct Row_Check_Result {
    Check_Result Check;
    int Table = -1; // 0 the first tab's table, 1 the second's
    int Row = 0;    // data row, from 1
    Text_Id Row_Prefix_Index = Text_Id::None;

    bool Ok() const { return Check.Ok(); }
    std::string Message() const
    {
        return Ok() ? std::string() : Str(Row_Prefix_Index) + std::to_string(Row) + Check.Message();
    }
};

} // namespace zvz
