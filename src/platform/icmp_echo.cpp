/*
 * Sends one ICMP echo request at a time to an IPv4 address and polls for the matching reply, never
 * blocking past the caller's wait. Send_Request checks the address and opens a socket on first use
 * through Open_Socket: the datagram kind first, then raw, as Wanted_ allows. It then builds the
 * packet with a new sequence number and records the target. Poll_Reply drains the socket and keeps
 * only replies from that target with that sequence, and also that identifier on a raw socket. Fd_,
 * Opened_, Sequence_, Target_ and Awaiting_ carry this state from one call to the next. Off Linux,
 * every call reports that the test is unavailable, after the address check.
 */
#include "platform/icmp_echo.h"

#if defined(__linux__)

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <random>

#include <arpa/inet.h>
#include <linux/icmp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zvz {

namespace {
constexpr std::uint8_t Icmp_Echo_Request = 8;
constexpr std::uint8_t Icmp_Echo_Reply = 0;
constexpr std::size_t Icmp_Header_Size = 8;

// Turns an errno value into the text appended to the messages that Echo_Reply carries back to the
// window.
std::string Reason(int err)
{
    return std::strerror(err);
}

// Internet checksum over the whole packet. For example, the bytes 08 00 00 00 12 34 00 01 sum to
// 0x1A35, and its complement gives 0xE5CA.
std::uint16_t Checksum(const std::string& packet)
{
    std::uint32_t sum = 0;
    // Adds big-endian 16-bit words. An odd last byte counts as the high byte of a word padded with
    // zero.
    for (std::size_t i = 0; i + 1 < packet.size(); i += 2)
        sum += (static_cast<std::uint8_t>(packet[i]) << 8) | static_cast<std::uint8_t>(packet[i + 1]);
    if (packet.size() % 2)
        sum += static_cast<std::uint8_t>(packet.back()) << 8;
    // Folds carries back into the low 16 bits until none are left. For example, 0x1FFFE becomes
    // 0xFFFE + 0x1 = 0xFFFF.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

std::uint16_t Read_U16(const unsigned char* p)
{
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

// Reads the two bounds only for the failure message. Any read failure gives the word unknown
// instead.
std::string Ping_Group_Range()
{
    std::ifstream f("/proc/sys/net/ipv4/ping_group_range");
    std::string low, high;
    if (!(f >> low >> high))
        return "unknown";
    return low + " " + high;
}

// Uses the steady clock, so a change of wall-clock time cannot stretch or cut the reply deadline.
std::int64_t Now_Ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Errors the kernel queues on a datagram socket when an ICMP error comes back for a request:
// for the echo test that request has simply gone unanswered.
bool Is_Icmp_Error(int err)
{
    return err == ECONNREFUSED || err == EHOSTUNREACH || err == ENETUNREACH || err == EHOSTDOWN || err == ENETDOWN ||
           err == EPROTO || err == EMSGSIZE;
}
} // namespace

Icmp_Echo_Client::Icmp_Echo_Client(Icmp_Socket_Kind kind) : Wanted_(kind)
{
    // Drawn at random for each client. On a raw socket, Poll_Reply uses it to skip replies meant
    // for other senders.
    std::random_device rd;
    Identifier_ = static_cast<std::uint16_t>(rd());
}

Icmp_Echo_Client::~Icmp_Echo_Client()
{
    if (Fd_ >= 0)
        ::close(Fd_);
}

// The first socket that opens sets Opened_ and returns a default reply, which Send_Request treats
// as Pending. With Automatic, both errno values are kept, so the message can explain both
// refusals.
Echo_Reply Icmp_Echo_Client::Open_Socket()
{
    int datagram_err = 0;
    int raw_err = 0;
    if (Wanted_ != Icmp_Socket_Kind::Raw) {
        Fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (Fd_ >= 0) {
            Opened_ = Icmp_Socket_Kind::Datagram;
            return {};
        }
        datagram_err = errno;
    }
    if (Wanted_ != Icmp_Socket_Kind::Datagram) {
        Fd_ = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (Fd_ >= 0) {
            // A raw socket sees every ICMP message the host receives; echo replies are all we read.
            icmp_filter filter{};
            // A set bit drops that ICMP type, so every type except echo reply is dropped. A failed
            // setsockopt is not checked, and Poll_Reply still tests the type itself.
            filter.data = ~(1u << ICMP_ECHOREPLY);
            ::setsockopt(Fd_, SOL_RAW, ICMP_FILTER, &filter, sizeof filter);
            Opened_ = Icmp_Socket_Kind::Raw;
            return {};
        }
        raw_err = errno;
    }

    // The window puts its own headline above this text, so it says only what each kind needs.
    std::string why;
    if (Wanted_ != Icmp_Socket_Kind::Raw)
        why += "An unprivileged ICMP socket needs the program's group (" + std::to_string(::getegid()) +
               ") within net.ipv4.ping_group_range, which is \"" + Ping_Group_Range() + "\" (" + Reason(datagram_err) +
               ").";
    if (Wanted_ != Icmp_Socket_Kind::Datagram)
        why += std::string(why.empty() ? "" : " ") +
               "A raw ICMP socket needs the CAP_NET_RAW capability, which the program does not have (" +
               Reason(raw_err) + ").";
    // Fd_ stays negative, so the next Send_Request tries both sockets again.
    return {Echo_Status::No_Socket, 0, why};
}

Echo_Reply Icmp_Echo_Client::Send_Request(const std::string& address, const std::string& data)
{
    // Cleared first, so a request that fails leaves Poll_Reply refusing rather than waiting on an
    // older request.
    Awaiting_ = false;
    auto bytes = Parse_IPv4_Address(address);
    if (!bytes)
        return {Echo_Status::Bad_Address, 0, "\"" + address + "\" is not an IPv4 address such as 192.168.2.205"};
    if (Fd_ < 0) {
        Echo_Reply r = Open_Socket();
        if (r.Status != Echo_Status::Pending)
            return r;
    }

    // Every request takes a new sequence number, wrapping from 65535 to 0, so late replies to
    // earlier requests no longer match.
    ++Sequence_;
    // Type 8 and code 0. Bytes 2 and 3 stay zero while the checksum is summed. Identifier goes in
    // bytes 4 and 5, sequence in 6 and 7, both big-endian, followed by the caller's data.
    std::string packet(Icmp_Header_Size, '\0');
    packet[0] = static_cast<char>(Icmp_Echo_Request);
    // A datagram socket puts its own identifier and checksum in; a raw one sends these as they are.
    packet[4] = static_cast<char>(Identifier_ >> 8);
    packet[5] = static_cast<char>(Identifier_ & 0xFF);
    packet[6] = static_cast<char>(Sequence_ >> 8);
    packet[7] = static_cast<char>(Sequence_ & 0xFF);
    packet += data;
    std::uint16_t sum = Checksum(packet);
    packet[2] = static_cast<char>(sum >> 8);
    packet[3] = static_cast<char>(sum & 0xFF);

    sockaddr_in to{};
    to.sin_family = AF_INET;
    std::memcpy(&to.sin_addr.s_addr, bytes->data(), 4);
    const auto* to_address = reinterpret_cast<const sockaddr*>(&to);
    // MSG_DONTWAIT keeps a full send buffer from blocking. That case fails the request with the
    // errno text.
    if (::sendto(Fd_, packet.data(), packet.size(), MSG_DONTWAIT, to_address, sizeof to) < 0)
        return {Echo_Status::Failed, 0, "Cannot send the echo request to " + address + ": " + Reason(errno)};
    // Kept in network byte order, so it compares directly with the sender address that recvfrom
    // fills in.
    Target_ = to.sin_addr.s_addr;
    Awaiting_ = true;
    return {};
}

Echo_Reply Icmp_Echo_Client::Poll_Reply(int wait_ms)
{
    if (!Awaiting_)
        return {Echo_Status::Failed, 0, "No echo request is waiting for its reply"};
    // A wait of zero or less still reads whatever is already queued once, then returns at the
    // first deadline check.
    const std::int64_t deadline = Now_Ms() + (wait_ms > 0 ? wait_ms : 0);
    unsigned char buffer[2048];
    for (;;) {
        // Reads queued datagrams without blocking until EAGAIN, then moves on to the deadline
        // check and poll.
        for (;;) {
            sockaddr_in from{};
            socklen_t from_size = sizeof from;
            ssize_t n =
                ::recvfrom(Fd_, buffer, sizeof buffer, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &from_size);
            if (n < 0) {
                int err = errno;
                if (err == EAGAIN || err == EWOULDBLOCK)
                    break;
                // Interrupted calls and ICMP errors queued on the socket do not end the wait. The
                // next datagram is read.
                if (err == EINTR || Is_Icmp_Error(err))
                    continue;
                return {Echo_Status::Failed, 0, "Cannot receive the echo reply: " + Reason(err)};
            }
            if (from.sin_addr.s_addr != Target_)
                continue;
            // A raw socket hands over the IP header too; a datagram socket the ICMP message only.
            std::size_t offset = 0;
            if (Opened_ == Icmp_Socket_Kind::Raw) {
                if (n < 20)
                    continue;
                // The low nibble of the first IP byte counts 32-bit words, so a first byte of 0x45
                // gives an offset of 20.
                offset = static_cast<std::size_t>(buffer[0] & 0x0F) * 4;
            }
            // Skips anything too short to hold a full ICMP header after the IP header.
            if (static_cast<std::size_t>(n) < offset + Icmp_Header_Size)
                continue;
            const unsigned char* icmp = buffer + offset;
            if (icmp[0] != Icmp_Echo_Reply || icmp[1] != 0 || Read_U16(icmp + 6) != Sequence_)
                continue;
            // The kernel delivers to a datagram socket only the replies carrying its identifier.
            if (Opened_ == Icmp_Socket_Kind::Raw && Read_U16(icmp + 4) != Identifier_)
                continue;
            Awaiting_ = false;
            // The size counts the ICMP header plus the echoed data, never the IP header.
            return {Echo_Status::Reply, static_cast<int>(n - static_cast<ssize_t>(offset)), {}};
        }
        std::int64_t remaining = deadline - Now_Ms();
        // A timeout returns the default reply and leaves Awaiting_ set, so Poll_Reply may be
        // called again for the same request.
        if (remaining <= 0)
            return {};
        pollfd p{Fd_, POLLIN, 0};
        // An interrupted poll loops back. It reads again, and the remaining time is computed anew.
        if (::poll(&p, 1, static_cast<int>(remaining)) < 0 && errno != EINTR)
            return {Echo_Status::Failed, 0, "Cannot wait for the echo reply: " + Reason(errno)};
    }
}

} // namespace zvz

#else

namespace zvz {

Icmp_Echo_Client::Icmp_Echo_Client(Icmp_Socket_Kind kind) : Wanted_(kind) {}

Icmp_Echo_Client::~Icmp_Echo_Client() = default;

Echo_Reply Icmp_Echo_Client::Open_Socket()
{
    return {Echo_Status::No_Socket, 0, "The echo test is not available on this system"};
}

// The address is checked before the unavailability message, so a bad address gives the same status
// as on Linux.
Echo_Reply Icmp_Echo_Client::Send_Request(const std::string& address, const std::string&)
{
    if (!Parse_IPv4_Address(address))
        return {Echo_Status::Bad_Address, 0, "\"" + address + "\" is not an IPv4 address such as 192.168.2.205"};
    return Open_Socket();
}

Echo_Reply Icmp_Echo_Client::Poll_Reply(int)
{
    return {Echo_Status::Failed, 0, "No echo request is waiting for its reply"};
}

} // namespace zvz

#endif
