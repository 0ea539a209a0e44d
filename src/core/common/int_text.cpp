#include "core/common/int_text.h"

#include <limits>

namespace zvz {
namespace {

int Digit_Value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Parses into a magnitude that may not pass `limit`; negative limits are handled by the caller.
std::optional<std::int64_t> Parse(std::string_view text, std::int64_t min, std::int64_t max)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    } else if (i < text.size() && (text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    }
    if (i >= text.size())
        return std::nullopt;
    // The magnitude may reach |min| for negative numbers, which is one more than max.
    const std::uint64_t limit = negative ? static_cast<std::uint64_t>(-(min + 1)) + 1 : static_cast<std::uint64_t>(max);
    // One division per call, none per digit: below max_before a step cannot pass the limit
    // by more than a digit, so the sum never leaves 64 bits.
    const std::uint64_t max_before = limit / static_cast<std::uint64_t>(base);
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        int d = Digit_Value(text[i]);
        if (d < 0 || d >= base || value > max_before)
            return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        if (value > limit)
            return std::nullopt;
    }
    if (negative) {
        if (value == 0)
            return 0;
        return -static_cast<std::int64_t>(value - 1) - 1;
    }
    return static_cast<std::int64_t>(value);
}

} // namespace

std::optional<std::int32_t> Int_Text(std::string_view text)
{
    auto v = Parse(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    if (!v)
        return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

std::optional<std::int64_t> Int_Text_64(std::string_view text)
{
    return Parse(text, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}

} // namespace zvz
