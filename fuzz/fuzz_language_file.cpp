// The language file reader on raw bytes: decoding (UTF-8, UTF-16 LE / BE, Windows-1252)
// and the line parser, the same path a file from disk takes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/l10n/string_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)zvz::Decode_Language_Text(bytes);
    static zvz::String_Table table;
    table.Fill_Default_Strings();
    table.Load_Language_Bytes(bytes);
    // Every slot must still be readable text.
    std::size_t total = 0;
    for (int i = -1; i <= zvz::String_Count; ++i)
        total += table[i].size();
    (void)total;
    return 0;
}
