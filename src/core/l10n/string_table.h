#pragma once
// The program-wide indexed string table: 1600 texts, English built in, any subset
// replaceable by a language file.
#include <array>
#include <cstddef>
#include <string>

#include "core/common/file_io.h"
#include "core/l10n/text_ids.h"

namespace zvz {

inline constexpr int String_Count = 1600;

struct Builtin_String {
    constexpr Builtin_String(Text_Id id, const char* text) : Index(Index_Of(id)), Text(text) {}

    int Index;
    const char* Text; // UTF-8
};
// The built-in English texts of every slot in use, in index order; every other slot is " ".
extern const Builtin_String Builtin_Strings[];
extern const std::size_t Builtin_String_Total;

class String_Table {
public:
    String_Table() { Fill_Default_Strings(); }

    // Every slot back to its built-in English text.
    void Fill_Default_Strings();

    // Overlays the table with the valid entries of a language file. Malformed lines are
    // skipped one by one; a file that cannot be read leaves the table as it is.
    Io_Result Load_Language_File(const std::string& path);

    // Overlays the table with language file content already in memory (any encoding).
    void Load_Language_Bytes(std::string_view bytes);

    // The text at an index; outside 0..1599 the single blank.
    const std::string& operator[](int index) const;

    void Set(int index, std::string text);

    // The locale the loaded language file names on its "LOCALE = it" line (a language code,
    // optionally "_" and a country code, as "de" or "pt_BR"), for the texts that come with
    // the toolkit; empty for the built-in English and for a file that names none.
    const std::string& Locale() const { return Locale_; }

private:
    std::array<std::string, String_Count> Texts_;
    std::string Locale_;
};

// The table every window reads.
String_Table& Strings();

// Shorthand for a text of the program-wide table.
inline const std::string& Str(Text_Id id)
{
    return Strings()[Index_Of(id)];
}

// Decodes language file bytes to UTF-8: a byte-order mark selects UTF-8, UTF-16 LE or
// UTF-16 BE; without one, valid UTF-8 stays UTF-8 and anything else is read as Windows-1252.
std::string Decode_Language_Text(std::string_view bytes);

// The built-in English table as a language file: UTF-8 with a byte-order mark, CR LF,
// one "STR<index> = <text>" line per slot in use.
std::string Builtin_Language_File();

} // namespace zvz
