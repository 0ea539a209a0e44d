// The language file reader on raw bytes: decoding (UTF-8, UTF-16 LE / BE, Windows-1252)
// and the line parser, the same path a file from disk takes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/l10n/string_table.h"

namespace {

// The windows hand every text to the toolkit as UTF-8, so the table may hold nothing else.
bool Is_Utf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 9;
        if (n == 9 || i + n >= s.size())
            return false;
        std::uint32_t cp = n == 0 ? c : c & (0x3F >> n);
        for (std::size_t k = 1; k <= n; ++k) {
            auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        static const std::uint32_t min_for[] = {0, 0x80, 0x800, 0x10000};
        if (cp < min_for[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!Is_Utf8(zvz::Decode_Language_Text(bytes)))
        std::abort();
    static zvz::String_Table table;
    table.Fill_Default_Strings();
    table.Load_Language_Bytes(bytes);
    for (int i = -1; i <= zvz::String_Count; ++i)
        if (!Is_Utf8(table[i]))
            std::abort();
    return 0;
}
