#pragma once
// How fast one client may try passwords. A client is the address its connections come from, so
// failures from one client slow that client only. One sign-in of a client is checked at a time
// (another meanwhile is refused at once); from its third failure in a row, the client's next check
// waits the first pause (1 s) after the failure, then twice that, four times ... up to 30 times
// (30 s). A success, or a quarter of an hour without a failure, forgets the failures.

#include <chrono>
#include <string>
#include <unordered_map>

namespace qrv {

class SignInThrottle {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kFirstPause = std::chrono::seconds(1);

    explicit SignInThrottle(Clock::duration firstPause = kFirstPause) : firstPause_(firstPause) {}

    struct Admission {
        bool admitted = false;  // false: a check of this client is under way
        Clock::duration wait{};  // how long the check must wait first
    };

    enum class Outcome { Succeeded, Failed, NotChecked };

    Admission admit(const std::string& client, Clock::time_point now);
    // The check admitted for `client` has ended.
    void finished(const std::string& client, Outcome outcome, Clock::time_point now);

    Clock::duration pause(int failures) const;

private:
    struct Record {
        int failures = 0;
        Clock::time_point lastFailure;
        bool checking = false;
    };
    void prune(Clock::time_point now);

    Clock::duration firstPause_;
    std::unordered_map<std::string, Record> clients_;
};

}  // namespace qrv
