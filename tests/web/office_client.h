#pragma once
// The office server under test: the host program serving a scratch installation (demo company,
// every user with one password), and browsers that speak to it through the web display's own
// requests, each with a cookie of its own. What the workers write is read back from the
// installation's databases with connections of the test's own.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/scratch_folder.h"
#include "tests/web/condition_wait.h"
#include "tests/web/http_test_client.h"

namespace qrvtest {

inline constexpr const char* kOfficePassword = "Gravel-Truck-7";

struct SignedInRow {
    std::string user;
    pid_t pid = -1;  // the process the row names
};

struct OfficeSetup {
    std::vector<std::string> extraUsers;  // more users with ACC's rights
    std::string webSettings;  // lines of the host settings' section [Web]
    std::vector<std::string> arguments;  // more arguments of the server
    bool demoGroup = false;  // the demo group's two other companies added
    bool keepErrors = false;  // what the server writes to its standard error kept for errorOutput()
    std::vector<std::string> environment;  // variables ("NAME=value") set for the server and its workers
};

class OfficeUnderTest {
public:
    explicit OfficeUnderTest(const OfficeSetup& setup = {});
    ~OfficeUnderTest();
    OfficeUnderTest(const OfficeUnderTest&) = delete;
    OfficeUnderTest& operator=(const OfficeUnderTest&) = delete;

    bool running() const { return port_ != 0; }
    uint16_t port() const { return port_; }
    pid_t pid() const { return pid_; }
    const std::filesystem::path& home() const { return home_; }
    // What the server said it serves ("https://localhost:1234/").
    const std::string& servedAt() const { return servedAt_; }
    // What the server and its workers wrote to their standard error (with OfficeSetup::keepErrors).
    std::string errorOutput() const;
    std::string companyDatabase() const;
    // The rows of the file of logged-in users.
    std::vector<SignedInRow> signedIn() const;
    // Who holds the batch in use ("" when no one).
    std::string batchInUseBy(int batchId) const;
    // Ends the server (SIGTERM) and answers its status as waitpid() gives it.
    int stop();
    // Kills the server at once (SIGKILL), as a power loss would, and waits for its end.
    void kill();
    // Starts the server again on the same installation (after stop or kill); running() says
    // whether it serves.
    void start();

private:
    std::vector<std::string> arguments_;
    std::vector<std::string> environment_;
    bool keepErrors_ = false;
    qrv::test::ScratchFolder scratch_;
    std::filesystem::path home_;
    pid_t pid_ = -1;
    int output_ = -1;  // the server's standard output
    uint16_t port_ = 0;
    std::string servedAt_;
};

// A certificate for "localhost" and its key (PEM files in `folder`), made with the openssl
// program; false when it cannot be made.
bool makeTestCertificate(const std::filesystem::path& folder);

// One request (written whole, with "Connection: close") over TLS to 127.0.0.1:port, the server's
// certificate checked against `caFile` for `name`; nothing when no TLS connection was made.
std::optional<std::string> requestOverTls(uint16_t port, const std::string& caFile, const std::string& name,
                                          const std::string& request);

// Waits for a process that is not this one's child to end (pidfd): true when it has.
bool waitForProcessEnd(pid_t pid, std::chrono::milliseconds limit);

class OfficeBrowser {
public:
    OfficeBrowser(uint16_t port, std::string from = "127.0.0.1") : port_(port), from_(std::move(from)) {}

    // The sign-in's answer ({"ok", "refusal", "takeOver"}); keeps the cookie given.
    nlohmann::json signIn(const std::string& user, bool takeOver = false);
    nlohmann::json get(const std::string& target);
    nlohmann::json post(const std::string& target, const nlohmann::json& body);
    int lastStatus() const { return status_; }

    // Long polls until `holds` is true of the display's state; nothing when it did not come
    // within the limit or the session ended.
    std::optional<nlohmann::json> waitFor(const std::function<bool(const nlohmann::json&)>& holds,
                                          std::chrono::milliseconds limit = qrv::test::kNeverAnswered);
    // The window whose title contains `title` once it is open and no procedure is busy.
    std::optional<nlohmann::json> waitForWindow(const std::string& title);
    // The message box once one shows (its lines joined by blanks in "text").
    std::optional<nlohmann::json> waitForMessage();

    nlohmann::json start(const std::string& procedure);
    // An act on a window's control named by its equate.
    nlohmann::json act(const nlohmann::json& window, const std::string& type, const std::string& equate,
                       nlohmann::json more = nlohmann::json::object());
    nlohmann::json answer(const nlohmann::json& dialog, int choice);
    // A file brought in from this machine, as the page sends it (POST /api/upload?...: the bytes).
    nlohmann::json upload(const std::string& target, const std::string& bytes);
    // The head of such a request announcing `length` bytes, and a connection of this browser's to
    // send it on piece by piece.
    std::string uploadHead(const std::string& target, size_t length) const;
    qrv::test::TestConnection connect() const { return qrv::test::TestConnection(port_, from_); }

private:
    nlohmann::json request(const std::string& method, const std::string& target, const std::string& body);

    uint16_t port_;
    std::string from_;
    std::string cookie_;
    int status_ = 0;
    long version_ = 0;
};

// The worker of the user's session, by the logged-in users' file; -1 when none.
pid_t workerOf(const OfficeUnderTest& office, const std::string& user);

inline constexpr const char* kBatchDesk = "General Ledger Transactions";
// The batch desk open, showing the batch of that description.
std::optional<nlohmann::json> deskShowing(OfficeBrowser& b, const std::string& batch);
// Adds a batch on the desk (left open, the new batch highlighted); fails the test when it cannot.
void addBatch(OfficeBrowser& b, const std::string& description);

// The id of the control of `window` with that equate; -1 when none.
long controlId(const nlohmann::json& window, const std::string& equate);
// A list's rows as shown: row r, column c (from 1).
std::string cellOf(const nlohmann::json& window, const std::string& equate, int row, int column);
// The row (from 1) of the list whose cells contain `text`; 0 when none.
int rowWith(const nlohmann::json& window, const std::string& equate, const std::string& text);

}  // namespace qrvtest
