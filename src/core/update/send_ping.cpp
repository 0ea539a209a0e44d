/*
 * Runs the pre-update echo test as a small state machine driven by repeated Step calls. Start
 * resets the counters. Step then either sends a request or polls for its reply without blocking,
 * and the test ends on enough replies, a spent budget or a client error. T0_ marks the start of
 * the test and T1_ the send time of the request in flight, both read from the injected Tick_Clock.
 * Result and Verdict read what the last step left; Send_Ping wraps the loop for callers that may
 * block.
 */
#include "core/update/send_ping.h"

#include <chrono>
#include <thread>

namespace zvz {

std::int64_t Steady_Tick_Clock::Now_Ms()
{
    using namespace std::chrono;
    // A steady clock never jumps with the wall clock, so the differences taken against T0_ and T1_
    // keep their meaning.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Steady_Tick_Clock::Sleep_Ms(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

Text_Id Ping_Message_String(Ping_Verdict verdict)
{
    switch (verdict) {
    case Ping_Verdict::Answered:
        return Text_Id::None;
    case Ping_Verdict::Not_Found:
        return Text_Id::Update_Device_Not_Found;
    case Ping_Verdict::Check_Address:
        return Text_Id::Update_Check_Address;
    case Ping_Verdict::No_Socket:
        return Text_Id::Update_No_Echo_Socket;
    }
    // Reached only for a value outside the four enumerators; it is treated like an unusable
    // address.
    return Text_Id::Update_Check_Address;
}

Ping_Test::Ping_Test(Echo_Client& client, Tick_Clock& clock, Ping_Timing timing)
    : Client_(client), Clock_(clock), Timing_(timing)
{
}

void Ping_Test::Start(const std::string& address)
{
    Address_ = address;
    T0_ = Clock_.Now_Ms();
    T1_ = T0_;
    Ping_Res_ = 0;
    Requests_ = 0;
    Replies_ = 0;
    Error_ = {};
    State_ = State::Sending;
}

bool Ping_Test::Step()
{
    std::int64_t now = Clock_.Now_Ms();
    if (State_ == State::Sending)
        return Send(now);
    if (State_ != State::Waiting)
        return true;

    Echo_Reply r = Client_.Poll_Reply(0);
    now = Clock_.Now_Ms();
    if (r.Status == Echo_Status::Reply) {
        // A reply that carries no data counts like no reply: Ping_Res_ becomes 2 and Replies_ does
        // not grow.
        Ping_Res_ = r.Bytes > 0 ? 1 : 2;
    } else if (r.Status == Echo_Status::Pending) {
        if (now - T1_ <= Timing_.Reply_Timeout_Ms)
            return false;
        // With the default 400 ms timeout and steps every 10 ms, a silent device gets a new
        // request about every 410 ms, so roughly a dozen go out before the 5000 ms budget ends the
        // test.
        Ping_Res_ = 2;
    } else {
        return Fail(r);
    }
    // Each request is judged on its own reply: a reply to an earlier one does not count again.
    if (Ping_Res_ == 1)
        ++Replies_;
    if (Replies_ >= Timing_.Replies_Wanted || now - T0_ > Timing_.Budget_Ms) {
        State_ = State::Done;
        return true;
    }
    return Send(now);
}

bool Ping_Test::Send(std::int64_t now)
{
    T1_ = now;
    ++Requests_;
    Echo_Reply r = Client_.Send_Request(Address_, Address_);
    if (r.Status != Echo_Status::Pending)
        return Fail(r);
    State_ = State::Waiting;
    return false;
}

bool Ping_Test::Fail(const Echo_Reply& r)
{
    // The outcome of the request before stays as it was: the verdict still tells a device that
    // stopped answering from an address that could never be used.
    Error_ = r;
    State_ = State::Done;
    return true;
}

bool Ping_Test::Result() const
{
    // Only the last request decides: a test that ends on the budget with a single reply, to its
    // final request, still gives true.
    return State_ == State::Done && Error_.Status == Echo_Status::Pending && Ping_Res_ == 1;
}

Ping_Verdict Ping_Test::Verdict() const
{
    if (Result())
        return Ping_Verdict::Answered;
    if (Error_.Status == Echo_Status::No_Socket)
        return Ping_Verdict::No_Socket;
    if (Ping_Res_ == 2)
        return Ping_Verdict::Not_Found;
    return Ping_Verdict::Check_Address;
}

bool Send_Ping(Ping_Test& test, const std::string& address, const std::function<void()>& process_events)
{
    test.Start(address);
    while (!test.Step()) {
        if (process_events)
            process_events();
        test.Clock().Sleep_Ms(test.Timing().Wait_Step_Ms);
    }
    return test.Result();
}

} // namespace zvz
