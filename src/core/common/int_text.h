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

// Int_Text with the value a caller uses when the text is not a number.
inline std::int32_t Int_Text_Or(std::string_view text, std::int32_t fallback)
{
    auto v = Int_Text(text);
    return v ? *v : fallback;
}

} // namespace zvz
