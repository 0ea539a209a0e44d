#include "core/common/int_text.h"

#include <array>
#include <limits>

namespace zvz {
namespace {

// The value of every byte as a digit, 255 for a byte that is none.
constexpr std::array<std::uint8_t, 256> Digit_Values = [] {
    std::array<std::uint8_t, 256> values{};
    values.fill(255);
    for (int c = '0'; c <= '9'; ++c)
        values[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c) {
        values[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - 'a' + 10);
        values[static_cast<std::size_t>(c - 'a' + 'A')] = static_cast<std::uint8_t>(c - 'a' + 10);
    }
    return values;
}();

unsigned Digit_Value(char c)
{
    return Digit_Values[static_cast<unsigned char>(c)];
}

// Parses into a magnitude that may not pass `limit`; negative limits are handled by the caller.
// One instance per range, each inlined into its one caller.
template <class Int> std::optional<std::int64_t> Parse(std::string_view text)
{
    // The usual text, up to nine decimal digits and nothing else, fits every range read here.
    if (!text.empty() && text.size() <= 9) {
        std::uint32_t value = 0;
        std::size_t i = 0;
        for (; i < text.size(); ++i) {
            const unsigned d = static_cast<unsigned char>(text[i]) - unsigned{'0'};
            if (d > 9)
                break;
            value = value * 10 + d;
        }
        if (i == text.size())
            return value;
    }
    // Next the usual hexadecimal text: "0x" or "0X" and up to seven digits, which fit every range.
    if (text.size() >= 3 && text.size() <= 9 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        std::uint32_t value = 0;
        std::size_t i = 2;
        for (; i < text.size(); ++i) {
            const unsigned d = Digit_Value(text[i]);
            if (d > 15)
                break;
            value = value * 16 + d;
        }
        if (i == text.size())
            return value;
    }
    constexpr std::int64_t min = std::numeric_limits<Int>::min();
    constexpr std::int64_t max = std::numeric_limits<Int>::max();
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    unsigned base = 10;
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
    std::uint64_t value = 0;
    // Up to 15 hexadecimal or 18 decimal digits cannot leave 63 bits, so the usual short
    // text is read without an overflow test per digit.
    if (text.size() - i <= (base == 16 ? 15u : 18u)) {
        for (; i < text.size(); ++i) {
            const unsigned d = Digit_Value(text[i]);
            if (d >= base)
                return std::nullopt;
            value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        }
        if (value > limit)
            return std::nullopt;
    } else {
        // Below max_before a step cannot pass the limit by more than a digit, so the sum never
        // leaves 64 bits. The divisions are by constants, which compile to multiplications.
        const std::uint64_t max_before = base == 16 ? limit / 16 : limit / 10;
        for (; i < text.size(); ++i) {
            const unsigned d = Digit_Value(text[i]);
            if (d >= base || value > max_before)
                return std::nullopt;
            value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
            if (value > limit)
                return std::nullopt;
        }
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
    auto v = Parse<std::int32_t>(text);
    if (!v)
        return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

std::optional<std::int64_t> Int_Text_64(std::string_view text)
{
    return Parse<std::int64_t>(text);
}

} // namespace zvz
