/*
 * Drives Send_Ping and Ping_Test with a fake clock and a scripted echo client, so time moves only
 * when the code under test sleeps. Replies appear at scripted times after each send. Each case
 * checks the result, ping_res, the verdict, the number of requests, the elapsed time against
 * Ping_Timing's budget and time-out, and that the event callback runs at least once per wait step.
 * A manual test steps Ping_Test by hand to show that Step never blocks and that Start resets all
 * state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/update/send_ping.h"

using namespace zvz;

namespace {

// Now starts at 1000 and advances only through Sleep_Ms, so elapsed time is exactly the sum of the
// requested sleeps.
class Fake_Clock final : public Tick_Clock {
public:
    std::int64_t Now_Ms() override { return Now; }
    void Sleep_Ms(int ms) override { Now += ms; }
    std::int64_t Now = 1000;
};

// What the device does with one request: the send outcome, and when (if ever) the reply comes.
struct Scripted_Request {
    // Pending means the send succeeded and the reply is then polled. Any other status is returned
    // at once by Send_Request.
    Echo_Status Send = Echo_Status::Pending;
    int Reply_After_Ms = -1; // -1: never
};

constexpr Scripted_Request Silent{};
constexpr Scripted_Request Answer{Echo_Status::Pending, 0};
constexpr Scripted_Request Answer_After_150{Echo_Status::Pending, 150};
constexpr Scripted_Request Answer_After_450{Echo_Status::Pending, 450};
constexpr Scripted_Request Bad_Address{Echo_Status::Bad_Address};
constexpr Scripted_Request No_Socket{Echo_Status::No_Socket};
constexpr Scripted_Request Send_Fails{Echo_Status::Failed};

// Plays the script one request at a time; the last entry repeats for every later request.
class Scripted_Echo_Client final : public Echo_Client {
public:
    Scripted_Echo_Client(Fake_Clock& clock, std::vector<Scripted_Request> script)
        : Clock(clock), Script(std::move(script))
    {
    }

    Echo_Reply Send_Request(const std::string& address, const std::string& data) override
    {
        // The number of requests already sent indexes the script, clamped to its last entry. With
        // {Answer, Silent}, request 0 answers and every later one stays silent.
        Current = Script[std::min(Sent_At.size(), Script.size() - 1)];
        Sent_At.push_back(Clock.Now);
        Addresses.push_back(address);
        Data.push_back(data);
        if (Current.Send != Echo_Status::Pending)
            return {Current.Send, 0, "scripted"};
        return {};
    }

    Echo_Reply Poll_Reply(int wait_ms) override
    {
        // The test must never wait inside the client: the window keeps painting meanwhile.
        EXPECT_EQ(wait_ms, 0);
        // A reply appears once Reply_After_Ms has passed since the latest send. Current describes
        // only that request, so an earlier request's reply can never arrive later. The reply size
        // is the data length plus 8.
        if (Current.Reply_After_Ms >= 0 && Clock.Now - Sent_At.back() >= Current.Reply_After_Ms)
            return {Echo_Status::Reply, 8 + static_cast<int>(Data.back().size()), {}};
        return {};
    }

    Fake_Clock& Clock;
    std::vector<Scripted_Request> Script;
    Scripted_Request Current;
    std::vector<std::int64_t> Sent_At;
    std::vector<std::string> Addresses;
    std::vector<std::string> Data;
};

struct Ping_Case {
    const char* Name;
    std::vector<Scripted_Request> Script;
    bool Result;
    int Ping_Res;
    Ping_Verdict Verdict;
    // Requests is 0 for cases that run until the time budget ends instead of a known count.
    int Requests; // 0: as many as fit the time budget
};

void PrintTo(const Ping_Case& c, std::ostream* os)
{
    *os << c.Name;
}

class Send_Ping_Test : public ::testing::TestWithParam<Ping_Case> {};

TEST_P(Send_Ping_Test, FollowsTheDevice)
{
    const Ping_Case& c = GetParam();
    const Ping_Timing timing;
    const std::string address = "192.168.2.205";
    Fake_Clock clock;
    Scripted_Echo_Client client(clock, c.Script);
    Ping_Test test(client, clock, timing);
    int events = 0;
    const std::int64_t start = clock.Now;

    // The callback stands in for the window's event processing and only counts its calls.
    EXPECT_EQ(Send_Ping(test, address, [&] { ++events; }), c.Result);
    const std::int64_t elapsed = clock.Now - start;

    EXPECT_EQ(test.Result(), c.Result);
    EXPECT_EQ(test.ping_res(), c.Ping_Res);
    EXPECT_EQ(test.Verdict(), c.Verdict);
    EXPECT_FALSE(test.Running());
    EXPECT_EQ(test.Requests(), static_cast<int>(client.Sent_At.size()));
    for (std::size_t i = 0; i < client.Sent_At.size(); ++i) {
        EXPECT_EQ(client.Addresses[i], address);
        EXPECT_EQ(client.Data[i], address) << "the address text is the data of every request";
    }
    // A request that got no reply is given up only after its whole time-out.
    for (std::size_t i = 0; i + 1 < client.Sent_At.size(); ++i) {
        // Same clamped script index as the client, so request i is matched to the entry it played.
        const Scripted_Request& r = c.Script[std::min(i, c.Script.size() - 1)];
        // A reply later than Reply_Timeout_Ms counts as no reply.
        if (r.Reply_After_Ms < 0 || r.Reply_After_Ms > timing.Reply_Timeout_Ms) {
            EXPECT_GT(client.Sent_At[i + 1] - client.Sent_At[i], timing.Reply_Timeout_Ms) << "request " << i;
        }
    }
    if (c.Requests > 0) {
        EXPECT_EQ(test.Requests(), c.Requests);
        // Each request may take at most its time-out plus two wait steps.
        EXPECT_LE(elapsed, c.Requests * (timing.Reply_Timeout_Ms + 2 * timing.Wait_Step_Ms));
    } else {
        // Budget cases must run past the budget but stop within one more request of it.
        EXPECT_GT(elapsed, timing.Budget_Ms);
        EXPECT_LE(elapsed, timing.Budget_Ms + timing.Reply_Timeout_Ms + 2 * timing.Wait_Step_Ms);
    }
    EXPECT_GE(events, elapsed / timing.Wait_Step_Ms) << "the window processes events after every step";
}

// Two answered requests end the test with true. Since 150 ms still counts and 450 ms does not, the
// default reply time-out lies between the two. "WakesUpAfterAMiss" needs 3 requests: one miss,
// then two replies. A bad address or missing socket ends after the first request. A send failure
// after a reply gives Check_Address, while one after a miss keeps Not_Found.
INSTANTIATE_TEST_SUITE_P(
    Scripts, Send_Ping_Test,
    ::testing::Values(Ping_Case{"TwoRepliesEndIt", {Answer}, true, 1, Ping_Verdict::Answered, 2},
                      Ping_Case{"SlowRepliesStillCount", {Answer_After_150}, true, 1, Ping_Verdict::Answered, 2},
                      Ping_Case{"SilentDeviceUsesTheBudget", {Silent}, false, 2, Ping_Verdict::Not_Found, 0},
                      Ping_Case{"LateRepliesDoNotCount", {Answer_After_450}, false, 2, Ping_Verdict::Not_Found, 0},
                      // The first reply must not be counted again for the requests after it.
                      Ping_Case{"OneReplyThenSilence", {Answer, Silent}, false, 2, Ping_Verdict::Not_Found, 0},
                      Ping_Case{"WakesUpAfterAMiss", {Silent, Answer}, true, 1, Ping_Verdict::Answered, 3},
                      Ping_Case{"UnusableAddressEndsAtOnce", {Bad_Address}, false, 0, Ping_Verdict::Check_Address, 1},
                      Ping_Case{"NoSocketEndsAtOnce", {No_Socket}, false, 0, Ping_Verdict::No_Socket, 1},
                      Ping_Case{"SendFailureKeepsTheMiss", {Silent, Send_Fails}, false, 2, Ping_Verdict::Not_Found, 2},
                      Ping_Case{
                          "SendFailureAfterAReply", {Answer, Send_Fails}, false, 1, Ping_Verdict::Check_Address, 2}),
    [](const ::testing::TestParamInfo<Ping_Case>& info) { return std::string(info.param.Name); });

TEST(Ping_Test, StepsWithoutWaitingAndCanRunAgain)
{
    Fake_Clock clock;
    Scripted_Echo_Client client(clock, {Silent});
    // Built without a Ping_Timing, so the default timing applies.
    Ping_Test test(client, clock);
    // Step returns true when there is nothing left to do, which is already the case before any
    // Start.
    EXPECT_TRUE(test.Step()) << "nothing to do before a start";
    EXPECT_FALSE(test.Result());

    test.Start("10.0.0.1");
    EXPECT_TRUE(test.Running());
    EXPECT_FALSE(test.Step()); // sends
    // The clock has not moved, so the Silent request is still waiting and ping_res stays 0.
    EXPECT_FALSE(test.Step()); // looks, time has not moved
    EXPECT_EQ(client.Sent_At.size(), 1u);
    EXPECT_EQ(test.ping_res(), 0);

    // A second start begins afresh, with the state of the first test gone.
    client.Script = {Answer};
    test.Start("10.0.0.2");
    EXPECT_EQ(test.Requests(), 0);
    // The clock advances only by the 10 ms sleeps here, and Step returns true once two replies
    // have arrived.
    while (!test.Step())
        clock.Sleep_Ms(10);
    EXPECT_TRUE(test.Result());
    EXPECT_EQ(test.Replies(), 2);
    EXPECT_EQ(client.Addresses.back(), "10.0.0.2");
}

TEST(Ping_Message_String, NamesTheWindowMessages)
{
    // Answered maps to Text_Id::None; each failing verdict maps to its own message index.
    EXPECT_EQ(Ping_Message_String(Ping_Verdict::Answered), zvz::Text_Id::None) << "the window shows no message";
    EXPECT_EQ(zvz::Index_Of(Ping_Message_String(Ping_Verdict::Not_Found)), 1036);
    EXPECT_EQ(zvz::Index_Of(Ping_Message_String(Ping_Verdict::Check_Address)), 1037);
    EXPECT_EQ(zvz::Index_Of(Ping_Message_String(Ping_Verdict::No_Socket)), 1040);
}

} // namespace
