// The echo client and the namespaces these tests make are Linux's.
#if defined(__linux__)

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include <linux/capability.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "core/update/send_ping.h"
#include "platform/icmp_echo.h"

using namespace zvz;

namespace {

// The address serves both as the target and as the second argument of each Send_Echo call.
const std::string Loopback = "127.0.0.1";

// Whole milliseconds since the given point, truncated.
std::int64_t Elapsed_Ms(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count();
}

// Runs body on a thread of its own, moved into a network namespace made for it alone: only
// loopback, brought up, and the given net.ipv4 settings. The namespace goes with the thread.
// Returns why it could not be made, or the empty text.
std::string In_Own_Network_Namespace(const std::vector<std::pair<std::string, std::string>>& ipv4_settings,
                                     const std::function<void()>& body)
{
    // Written only by the thread, and read after join, so no lock is needed.
    std::string failure;
    std::thread t([&] {
        // unshare moves only the calling thread into the new namespace, so the test's main thread
        // keeps its own network. Without the needed privilege this fails and becomes the skip
        // reason.
        if (::unshare(CLONE_NEWNET) != 0) {
            failure = std::string("cannot make a network namespace: ") + std::strerror(errno);
            return;
        }
        // Any IPv4 datagram socket serves as the handle for the interface ioctls below.
        int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        ifreq ifr{};
        std::strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
        // The flags are read first and IFF_UP is added to them, so the other flags of lo are kept
        // when they are set again.
        bool up = fd >= 0 && ::ioctl(fd, SIOCGIFFLAGS, &ifr) == 0;
        ifr.ifr_flags |= IFF_UP;
        up = up && ::ioctl(fd, SIOCSIFFLAGS, &ifr) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!up) {
            failure = std::string("cannot bring up loopback in the namespace: ") + std::strerror(errno);
            return;
        }
        // /proc/sys/net shows the namespace of the thread that opens it.
        for (const auto& [name, value] : ipv4_settings) {
            std::ofstream f("/proc/sys/net/ipv4/" + name);
            // Fails when the setting does not exist in this kernel or cannot be written, and the
            // body is then not run.
            if (!(f << value << '\n') || !f.flush()) {
                failure = "cannot set net.ipv4." + name + " in the namespace";
                return;
            }
        }
        body();
    });
    t.join();
    return failure;
}

// Drops CAP_NET_RAW from the calling thread's effective capabilities.
bool Drop_Net_Raw()
{
    // Version 3 of the interface spreads the capability bits over two data entries, and pid 0
    // means the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    // Selects the entry and the bit for CAP_NET_RAW. Only the effective set is changed; the
    // permitted set is left as it was.
    data[CAP_NET_RAW / 32].effective &= ~(1u << (CAP_NET_RAW % 32));
    return ::syscall(SYS_capset, &header, data) == 0;
}

const char* Kind_Name(Icmp_Socket_Kind k)
{
    switch (k) {
    case Icmp_Socket_Kind::Automatic:
        return "automatic";
    case Icmp_Socket_Kind::Datagram:
        return "datagram";
    case Icmp_Socket_Kind::Raw:
        return "raw";
    }
    // Reached only for a value outside the three enumerators.
    return "?";
}

} // namespace

// Found by GoogleTest beside the kind itself.
namespace zvz {
static void PrintTo(Icmp_Socket_Kind k, std::ostream* os)
{
    *os << Kind_Name(k);
}
} // namespace zvz

namespace {

TEST(Icmp_Echo_Client, LoopbackAnswers)
{
    Icmp_Echo_Client client;
    Echo_Reply r = client.Send_Echo(Loopback, Loopback, 400);
    // A machine that allows neither kind of ICMP socket skips the test rather than failing it.
    if (r.Status == Echo_Status::No_Socket)
        GTEST_SKIP() << r.Error;
    ASSERT_EQ(r.Status, Echo_Status::Reply) << r.Error;
    EXPECT_EQ(r.Bytes, 8 + static_cast<int>(Loopback.size())) << "the echo reply carries the data back";
    // After a send, the client reports the kind it actually opened, never Automatic.
    EXPECT_NE(client.Opened_Kind(), Icmp_Socket_Kind::Automatic);

    // Later requests on the same socket are matched to their own replies.
    for (int i = 0; i < 3; ++i) {
        r = client.Send_Echo("127.0.0.2", "127.0.0.2", 400);
        EXPECT_EQ(r.Status, Echo_Status::Reply) << r.Error;
    }
}

TEST(Icmp_Echo_Client, SendPingToLoopbackEndsAfterTwoReplies)
{
    Icmp_Echo_Client client;
    Steady_Tick_Clock clock;
    Ping_Test test(client, clock);
    auto start = std::chrono::steady_clock::now();
    bool answered = Send_Ping(test, Loopback);
    if (test.Verdict() == Ping_Verdict::No_Socket)
        GTEST_SKIP() << test.Error().Error;
    EXPECT_TRUE(answered) << test.Error().Error;
    EXPECT_EQ(test.ping_res(), 1);
    // Two requests exactly, with ping_res 1 for this answered ping.
    EXPECT_EQ(test.Requests(), 2);
    // It stops at the second reply instead of asking until the budget is spent (a wide margin, as
    // the test may share a loaded machine).
    EXPECT_LT(Elapsed_Ms(start), Ping_Timing{}.Budget_Ms / 2);
}

// Each address is not a plain dotted IPv4 address: an octet above 255, letters, empty text, three
// parts, a host name, and a trailing space. Names are therefore not looked up and spaces are not
// trimmed.
class Unusable_Address_Test : public ::testing::TestWithParam<const char*> {};

TEST_P(Unusable_Address_Test, EndsAtOnceWithoutSending)
{
    const std::string address = GetParam();
    Icmp_Echo_Client client;
    Echo_Reply r = client.Send_Echo(address, address, 400);
    EXPECT_EQ(r.Status, Echo_Status::Bad_Address);
    // Automatic is still reported because the address was refused before any socket was opened.
    EXPECT_EQ(client.Opened_Kind(), Icmp_Socket_Kind::Automatic) << "no socket opened, nothing sent";

    Steady_Tick_Clock clock;
    Ping_Test test(client, clock);
    auto start = std::chrono::steady_clock::now();
    // The same address through Send_Ping also ends at once.
    EXPECT_FALSE(Send_Ping(test, address));
    // Without waiting for any reply (a wide margin, as the test may share a loaded machine).
    EXPECT_LT(Elapsed_Ms(start), Ping_Timing{}.Reply_Timeout_Ms);
    // The refused attempt still counts as one request.
    EXPECT_EQ(test.Requests(), 1);
    EXPECT_EQ(test.ping_res(), 0);
    EXPECT_EQ(test.Verdict(), Ping_Verdict::Check_Address);
}

INSTANTIATE_TEST_SUITE_P(Addresses, Unusable_Address_Test,
                         ::testing::Values("300.1.1.1", "abc", "", "10.0.0", "localhost", "127.0.0.1 "));

// The kinds of socket, each in a namespace that allows unprivileged ICMP sockets.
class Icmp_Socket_Kind_Test : public ::testing::TestWithParam<Icmp_Socket_Kind> {};

TEST_P(Icmp_Socket_Kind_Test, AnswersInOwnNamespace)
{
    const Icmp_Socket_Kind kind = GetParam();
    // "0 2147483647" lets every group open unprivileged ICMP datagram sockets in this namespace.
    std::string skip = In_Own_Network_Namespace({{"ping_group_range", "0 2147483647"}}, [&] {
        Icmp_Echo_Client client(kind);
        Echo_Reply r = client.Send_Echo(Loopback, Loopback, 400);
        ASSERT_EQ(r.Status, Echo_Status::Reply) << r.Error;
        EXPECT_EQ(r.Bytes, 8 + static_cast<int>(Loopback.size()));
        // Automatic must settle on a datagram socket when one is allowed, while Raw keeps a raw
        // one.
        const Icmp_Socket_Kind expected = kind == Icmp_Socket_Kind::Raw ? kind : Icmp_Socket_Kind::Datagram;
        EXPECT_EQ(client.Opened_Kind(), expected);
        r = client.Send_Echo(Loopback, Loopback, 400);
        EXPECT_EQ(r.Status, Echo_Status::Reply) << r.Error;
    });
    // An ASSERT inside the body returns from the body only, and the skip reason is looked at after
    // the thread has ended.
    if (!skip.empty())
        GTEST_SKIP() << skip;
}

INSTANTIATE_TEST_SUITE_P(Kinds, Icmp_Socket_Kind_Test,
                         ::testing::Values(Icmp_Socket_Kind::Automatic, Icmp_Socket_Kind::Datagram,
                                           Icmp_Socket_Kind::Raw),
                         [](const ::testing::TestParamInfo<Icmp_Socket_Kind>& info) {
                             return std::string(Kind_Name(info.param));
                         });

TEST(Icmp_Echo_Client, DeviceThatIgnoresEchoIsNotFoundAfterTheBudget)
{
    std::string skip =
        In_Own_Network_Namespace({{"ping_group_range", "0 2147483647"}, {"icmp_echo_ignore_all", "1"}}, [&] {
            for (Icmp_Socket_Kind kind : {Icmp_Socket_Kind::Datagram, Icmp_Socket_Kind::Raw}) {
                Icmp_Echo_Client client(kind);
                auto start = std::chrono::steady_clock::now();
                Echo_Reply r = client.Send_Echo(Loopback, Loopback, 40);
                EXPECT_EQ(r.Status, Echo_Status::Timed_Out) << Kind_Name(kind) << ": " << r.Error;
                // The wait lasts at least the 40 ms given to Send_Echo.
                EXPECT_GE(Elapsed_Ms(start), 40) << Kind_Name(kind);
            }

            // The window's 5 s budget and 400 ms per request, scaled down to keep the test short.
            Ping_Timing timing;
            timing.Reply_Timeout_Ms = 20;
            timing.Budget_Ms = 150;
            Icmp_Echo_Client client;
            Steady_Tick_Clock clock;
            Ping_Test test(client, clock, timing);
            auto start = std::chrono::steady_clock::now();
            EXPECT_FALSE(Send_Ping(test, Loopback));
            const std::int64_t elapsed = Elapsed_Ms(start);
            EXPECT_EQ(test.ping_res(), 2);
            EXPECT_EQ(test.Verdict(), Ping_Verdict::Not_Found);
            EXPECT_GT(test.Requests(), 1) << "requests go on until the budget is spent";
            EXPECT_GT(elapsed, timing.Budget_Ms);
            // Requests keep going until the budget is spent. The upper bound allows one more reply
            // timeout after the budget, plus a second of slack.
            EXPECT_LT(elapsed, timing.Budget_Ms + timing.Reply_Timeout_Ms + 1000);
        });
    if (!skip.empty())
        GTEST_SKIP() << skip;
}

TEST(Icmp_Echo_Client, AddressWithoutRouteFailsAtOnce)
{
    // The namespace has loopback only, so nothing outside it is reachable.
    std::string skip = In_Own_Network_Namespace({}, [&] {
        Icmp_Echo_Client client;
        Steady_Tick_Clock clock;
        Ping_Test test(client, clock);
        auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(Send_Ping(test, "192.168.2.205"));
        EXPECT_LT(Elapsed_Ms(start), 50);
        // The error is Failed, not Timed_Out, and its message must name the address.
        EXPECT_EQ(test.Error().Status, Echo_Status::Failed) << test.Error().Error;
        EXPECT_NE(test.Error().Error.find("192.168.2.205"), std::string::npos) << test.Error().Error;
        EXPECT_EQ(test.Verdict(), Ping_Verdict::Check_Address);
    });
    if (!skip.empty())
        GTEST_SKIP() << skip;
}

TEST(Icmp_Echo_Client, WithoutAnyRightSaysWhichIsMissing)
{
    bool dropped = false;
    // "1 0" is an empty group range, so no group may open ICMP datagram sockets. Dropping
    // CAP_NET_RAW below then rules out raw sockets as well.
    std::string skip = In_Own_Network_Namespace({{"ping_group_range", "1 0"}}, [&] {
        // Capabilities belong to each thread, so dropping one here leaves the main test thread
        // unchanged.
        dropped = Drop_Net_Raw();
        if (!dropped)
            return;
        Icmp_Echo_Client client;
        Echo_Reply r = client.Send_Echo(Loopback, Loopback, 400);
        // The message must name both ways in: the sysctl with its current value quoted, and the
        // capability.
        ASSERT_EQ(r.Status, Echo_Status::No_Socket);
        EXPECT_NE(r.Error.find("net.ipv4.ping_group_range"), std::string::npos) << r.Error;
        EXPECT_NE(r.Error.find("\"1 0\""), std::string::npos) << r.Error;
        EXPECT_NE(r.Error.find("CAP_NET_RAW"), std::string::npos) << r.Error;

        Icmp_Echo_Client raw_only(Icmp_Socket_Kind::Raw);
        r = raw_only.Send_Echo(Loopback, Loopback, 400);
        ASSERT_EQ(r.Status, Echo_Status::No_Socket);
        // A client set to Raw tries no datagram socket, so its message leaves out the sysctl.
        EXPECT_EQ(r.Error.find("ping_group_range"), std::string::npos) << "only the raw socket was tried";
        EXPECT_NE(r.Error.find("CAP_NET_RAW"), std::string::npos) << r.Error;
    });
    if (!skip.empty())
        GTEST_SKIP() << skip;
    // A namespace failure is reported first. Otherwise a failed drop skips the test, because the
    // body returned before checking anything.
    if (!dropped)
        GTEST_SKIP() << "cannot drop CAP_NET_RAW from a thread";
}

} // namespace

#endif
