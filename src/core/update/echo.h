#pragma once
// The ICMP echo client the update window tests the device address with. The interface sends
// and looks for replies without waiting, so the window can keep painting in between.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zvz {

enum class Echo_Status {
    Reply,       // the reply to the last request arrived
    Pending,     // request sent, no reply yet
    Timed_Out,   // no reply within the time-out (Send_Echo only)
    Bad_Address, // the text is not a dotted IPv4 address
    No_Socket,   // no ICMP socket can be opened; Error names the missing privilege
    Failed       // the system refused to send or receive; Error says why
};

struct Echo_Reply {
    Echo_Status Status = Echo_Status::Pending;
    int Bytes = 0;     // Reply: size of the echo reply message received
    std::string Error; // for the user, on every status from Bad_Address on
};

class Echo_Client {
public:
    virtual ~Echo_Client() = default;

    // Sends one echo request carrying data. Pending when it has left; otherwise Bad_Address,
    // No_Socket or Failed. A new request makes any reply to an earlier one be ignored.
    virtual Echo_Reply Send_Request(const std::string& address, const std::string& data) = 0;

    // Looks for the reply to the last request, waiting at most wait_ms (0: only looks):
    // Reply, Pending, or Failed.
    virtual Echo_Reply Poll_Reply(int wait_ms) = 0;

    // One request and its reply, blocking for at most timeout_ms: Reply, Timed_Out or an error.
    Echo_Reply Send_Echo(const std::string& address, const std::string& data, int timeout_ms);
};

// Only the plain dotted form is an address here: four decimal numbers from 0 to 255, nothing around
// them, and no leading zeros, which some stacks read as octal (the updater gets the same text).
// Host names are refused too: the device is addressed by number and no lookup is wanted.
std::optional<std::array<std::uint8_t, 4>> Parse_IPv4_Address(std::string_view text);

} // namespace zvz
