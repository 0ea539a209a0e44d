#pragma once
// The echo test run before an update: requests to the typed address until two replies have
// come back or the time budget is spent. It never waits by itself: Step does the next bit of
// work and returns, so the window can call it from a timer and keep painting meanwhile.
#include <cstdint>
#include <functional>
#include <string>

#include "core/l10n/text_ids.h"
#include "core/update/echo.h"

namespace zvz {

// A millisecond tick count and a short sleep; tests give a clock whose time they move.
class Tick_Clock {
public:
    virtual ~Tick_Clock() = default;
    virtual std::int64_t Now_Ms() = 0;
    virtual void Sleep_Ms(int ms) = 0;
};

class Steady_Tick_Clock final : public Tick_Clock {
public:
    std::int64_t Now_Ms() override;
    void Sleep_Ms(int ms) override;
};

struct Ping_Timing {
    int Reply_Timeout_Ms = 400; // a request without a reply after this long has failed
    int Budget_Ms = 5000;       // no new request once this much has passed since the start
    int Replies_Wanted = 2;
    int Wait_Step_Ms = 10; // pause between steps of the blocking Send_Ping
};

// What the window tells the user when the test is over.
enum class Ping_Verdict {
    Answered,      // go on with the update
    Not_Found,     // the last request went unanswered: Update_Device_Not_Found, warning
    Check_Address, // the address cannot be used: Update_Check_Address, error
    No_Socket      // no right to send echo requests: Update_No_Echo_Socket with Error().Error, error
};

// The message for a verdict; None for Answered, which shows none.
Text_Id Ping_Message_String(Ping_Verdict verdict);

class Ping_Test {
public:
    Ping_Test(Echo_Client& client, Tick_Clock& clock, Ping_Timing timing = {});

    // Starts a test of the address (the four edit texts joined with "."), which is also the
    // data of every request. Starting again while a test runs abandons that one.
    void Start(const std::string& address);

    // Sends, or looks for the reply to the request in flight, and returns at once;
    // true once the test is over (also when none was started).
    bool Step();

    bool Running() const { return State_ == State::Sending || State_ == State::Waiting; }

    // Outcome of the last request: 0 none yet, 1 a reply with data, 2 no reply in time.
    int ping_res() const { return Ping_Res_; }

    // True when the last request was answered and nothing went wrong.
    bool Result() const;
    Ping_Verdict Verdict() const;

    // The error that ended the test early; Status Pending when there was none.
    const Echo_Reply& Error() const { return Error_; }

    int Requests() const { return Requests_; }
    int Replies() const { return Replies_; }

    Tick_Clock& Clock() const { return Clock_; }
    const Ping_Timing& Timing() const { return Timing_; }

private:
    enum class State { Idle, Sending, Waiting, Done };

    bool Send(std::int64_t now);
    bool Fail(const Echo_Reply& r);

    Echo_Client& Client_;
    Tick_Clock& Clock_;
    Ping_Timing Timing_;
    State State_ = State::Idle;
    std::string Address_;
    std::int64_t T0_ = 0;
    std::int64_t T1_ = 0;
    int Ping_Res_ = 0;
    int Requests_ = 0;
    int Replies_ = 0;
    Echo_Reply Error_;
};

// The blocking form: runs the test to its end, calling process_events after every step and
// then sleeping Wait_Step_Ms on the test's clock. Returns Result().
bool Send_Ping(Ping_Test& test, const std::string& address, const std::function<void()>& process_events = {});

} // namespace zvz
