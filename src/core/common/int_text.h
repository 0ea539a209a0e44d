#pragma once
// Integer text: the one way typed values become numbers everywhere in the program.
// Optional leading blanks, an optional sign, then decimal digits, or hexadecimal
// digits after "$", "0x", "0X", "x" or "X". Nothing may follow the digits.
#include <cstdint>
#include <optional>
#include <string_view>

namespace zvz {

// The value when the text is a number that fits a signed 32-bit integer.
std::optional<std::int32_t> Int_Text(std::string_view text);

// The same grammar with the signed 64-bit range (the compiler's four-byte fields).
std::optional<std::int64_t> Int_Text_64(std::string_view text);

// The usual text of a table cell, read without measuring it first: one to nine decimal digits,
// or "0x" or "0X" and one to seven hexadecimal digits, and nothing after them. Its value fits
// every range read, and is the one Int_Text gives; any other text gives nothing.
inline std::optional<std::uint32_t> Plain_Int_Text(const char* text)
{
    std::uint32_t value = 0;
    const char* p = text;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        p += 2;
        for (unsigned n = 0; n < 7; ++n, ++p) {
            const auto c = static_cast<unsigned char>(*p);
            if (const unsigned d = c - unsigned{'0'}; d <= 9)
                value = value * 16 + d;
            else if (const unsigned letter = (c | 0x20u) - unsigned{'a'}; letter < 6)
                value = value * 16 + letter + 10;
            else
                break;
        }
        if (*p != '\0' || p == text + 2)
            return std::nullopt;
        return value;
    }
    for (unsigned d, n = 0; n < 9 && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++n, ++p)
        value = value * 10 + d;
    if (*p != '\0' || p == text)
        return std::nullopt;
    return value;
}

// Int_Text with the value a caller uses when the text is not a number.
inline std::int32_t Int_Text_Or(std::string_view text, std::int32_t fallback)
{
    auto v = Int_Text(text);
    return v ? *v : fallback;
}

} // namespace zvz
