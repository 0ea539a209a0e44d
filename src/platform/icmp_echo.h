#pragma once
// ICMP echo over IPv4 sockets. An unprivileged ICMP datagram socket is used where the system
// allows it (net.ipv4.ping_group_range), a raw socket otherwise.
#include <cstdint>
#include <string>

#include "core/update/echo.h"

namespace zvz {

enum class Icmp_Socket_Kind {
    Automatic, // the datagram socket, else the raw one
    Datagram,
    Raw
};

class Icmp_Echo_Client final : public Echo_Client {
public:
    explicit Icmp_Echo_Client(Icmp_Socket_Kind kind = Icmp_Socket_Kind::Automatic);
    ~Icmp_Echo_Client() override;
    Icmp_Echo_Client(const Icmp_Echo_Client&) = delete;
    Icmp_Echo_Client& operator=(const Icmp_Echo_Client&) = delete;

    Echo_Reply Send_Request(const std::string& address, const std::string& data) override;
    Echo_Reply Poll_Reply(int wait_ms) override;

    // The kind of the socket opened by the first request; Automatic while none is open.
    Icmp_Socket_Kind Opened_Kind() const { return Opened_; }

private:
    Echo_Reply Open_Socket();

    Icmp_Socket_Kind Wanted_;
    Icmp_Socket_Kind Opened_ = Icmp_Socket_Kind::Automatic;
    int Fd_ = -1;
    std::uint16_t Identifier_ = 0; // raw sockets only: the kernel picks it for datagram ones
    std::uint16_t Sequence_ = 0;
    std::uint32_t Target_ = 0; // network byte order
    bool Awaiting_ = false;
};

} // namespace zvz
