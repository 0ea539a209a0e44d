/*
 * Runs one echo as two virtual steps, Send_Request then Poll_Reply, and reads dotted IPv4 text
 * strictly into four bytes.
 */
#include "core/update/echo.h"

namespace zvz {

Echo_Reply Echo_Client::Send_Echo(const std::string& address, const std::string& data, int timeout_ms)
{
    Echo_Reply r = Send_Request(address, data);
    if (r.Status != Echo_Status::Pending)
        return r;
    // The whole time-out goes to one Poll_Reply; a result still Pending becomes Timed_Out, while
    // Reply and Failed pass through.
    r = Poll_Reply(timeout_ms);
    if (r.Status == Echo_Status::Pending)
        r.Status = Echo_Status::Timed_Out;
    return r;
}

std::optional<std::array<std::uint8_t, 4>> Parse_IPv4_Address(std::string_view text)
{
    std::array<std::uint8_t, 4> bytes{};
    std::size_t pos = 0;
    for (std::size_t part = 0; part < 4; ++part) {
        if (part > 0) {
            if (pos >= text.size() || text[pos] != '.')
                return std::nullopt;
            ++pos;
        }
        std::size_t start = pos;
        int value = 0;
        // At most three digits per part: "1234.0.0.1" stops after 123 and fails at the '4', where
        // a dot is needed.
        while (pos < text.size() && pos - start < 3 && text[pos] >= '0' && text[pos] <= '9')
            value = value * 10 + (text[pos++] - '0');
        std::size_t digits = pos - start;
        if (digits == 0 || value > 255 || (digits > 1 && text[start] == '0'))
            return std::nullopt;
        bytes[part] = static_cast<std::uint8_t>(value);
    }
    if (pos != text.size())
        return std::nullopt;
    return bytes;
}

} // namespace zvz
