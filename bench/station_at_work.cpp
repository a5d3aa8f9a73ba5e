// A user's sign-in, a switch of company and the opening of every exported procedure, each measured
// twice: with the company to itself, and while another station (a process of its own) holds the
// company's write lock, as a long posting does. Neither waits for the other station, so the two
// columns should be alike.
//
//     bench_station_at_work [rounds]     (default 3; build with -DCMAKE_BUILD_TYPE=Release)
//
// Printed: milliseconds per sign-in and per switch of company, the total of the openings of the
// exported procedures, the total of those that open to add a record (apart: they number and store
// the new record as they open, the user's own write, which waits its turn as a save does), and the
// procedures of the first group whose opening took longest with the lock held.

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/installation/demo_company.h"
#include "host/installation/host_session.h"
#include "host/installation/installation.h"
#include "host/installation/session.h"
#include "runtime/records/database.h"
#include "runtime/records/number_holds.h"
#include "runtime/values/clock.h"
#include "runtime/windows/ui_driver.h"
#include "suite/services/procedure_registry.h"

extern char** environ;

namespace {

constexpr const char* kPassword = "Bench-Password-1";
constexpr const char* kSecondCompany = "BENCH";

// The other station, run as this program with "hold DATABASE HELD-FD WORD-FD": takes the write lock,
// says so with a byte, and holds it until the word pipe closes.
int holdTheLock(const char* database, int held, int word) {
    sqlite3* db = nullptr;
    if (sqlite3_open(database, &db) != SQLITE_OK || sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr))
        return 1;
    const char byte = 1;
    if (::write(held, &byte, 1) != 1) return 1;
    pollfd answer{word, POLLIN, 0};
    ::poll(&answer, 1, -1);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return 0;
}

class OtherStation {
public:
    explicit OtherStation(const std::string& database) {
        // Only the other process's ends reach it: it sees its word come when this process closes its own.
        int held[2], word[2];
        if (::pipe2(held, O_CLOEXEC) != 0 || ::pipe2(word, O_CLOEXEC) != 0 || ::fcntl(held[1], F_SETFD, 0) != 0 ||
            ::fcntl(word[0], F_SETFD, 0) != 0)
            std::exit(1);
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        const std::string heldFd = std::to_string(held[1]), wordFd = std::to_string(word[0]);
        std::vector<char*> args = {const_cast<char*>(self.c_str()),     const_cast<char*>("hold"),
                                   const_cast<char*>(database.c_str()), const_cast<char*>(heldFd.c_str()),
                                   const_cast<char*>(wordFd.c_str()),   nullptr};
        if (::posix_spawn(&child_, self.c_str(), nullptr, nullptr, args.data(), environ) != 0) std::exit(1);
        ::close(held[1]);
        ::close(word[0]);
        word_ = word[1];
        char byte;
        if (::read(held[0], &byte, 1) != 1) {
            std::fprintf(stderr, "the other station could not take the lock\n");
            std::exit(1);
        }
        ::close(held[0]);
    }
    ~OtherStation() {
        ::close(word_);
        int status = 0;
        ::waitpid(child_, &status, 0);
    }

private:
    pid_t child_ = -1;
    int word_ = -1;
};

double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Measured {
    double signIn = 0, switchOfCompany = 0;
    std::map<std::string, double> opening;  // per procedure
};

// Procedures that open to add a record (a form opened on its own): they hold the new record's number
// as they open, a write the user asked for, which waits its turn as any save does. Measured apart.
std::set<std::string> openToAddARecord;

// Whether this process holds a number of the company's (a form open to add a record).
bool holdsANumber(const std::string& company) {
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    bool holds = false;
    if (sqlite3_open_v2(company.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT 1 FROM qrv_number_hold WHERE holder = ?1", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_bind_text(s, 1, qrv::thisHolder().c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK)
        holds = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return holds;
}

double total(const Measured& m, bool adding) {
    double sum = 0;
    for (const auto& [name, ms] : m.opening)
        if (openToAddARecord.contains(name) == adding) sum += ms;
    return sum;
}

void signIn(const qrv::InstallationFolders& folders, const char* company, qrv::SessionInfo& session) {
    qrv::endSession(folders, session);
    qrv::OpenedSession opened = qrv::openSignedInSession(folders, "ADM", kPassword, company, nullptr);
    if (!opened.session) {
        std::fprintf(stderr, "sign-in refused: %s\n", opened.refusal.c_str());
        std::exit(1);
    }
    session = *opened.session;
}

// Classifies the procedures that open to add a record when `company` (its database) is given.
Measured measure(const qrv::InstallationFolders& folders, qrv::SessionInfo& session, int rounds,
                 const std::string& company = {}) {
    Measured m;
    for (int i = 0; i < rounds; ++i) {
        m.signIn += millisecondsOf([&] { signIn(folders, qrv::kDemoCompanyId, session); }) / rounds;
        signIn(folders, kSecondCompany, session);
        m.switchOfCompany += millisecondsOf([&] { signIn(folders, qrv::kDemoCompanyId, session); }) / rounds;
    }
    for (const std::string& name : qrv::ProcedureRegistry::instance().names()) {
        double taken = 0;
        for (int i = 0; i < rounds; ++i) {
            std::unique_ptr<qrv::UiDriver> ui;
            taken += millisecondsOf([&] {
                ui = std::make_unique<qrv::UiDriver>(
                    qrv::UiDriver::start([name] { qrv::ProcedureRegistry::instance().call(name); }));
            });
            if (!company.empty() && holdsANumber(company)) openToAddARecord.insert(name);
            ui->closeDown();
        }
        m.opening[name] = taken / rounds;
    }
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "hold") == 0)
        return holdTheLock(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "qrv-bench-station-at-work";
    std::filesystem::remove_all(home);
    qrv::InstallationFolders folders(home);
    qrv::InstallationOptions options;
    options.demoPassword = kPassword;
    qrv::createInstallation(folders, options, qrv::today());
    const std::filesystem::path second = folders.company(kSecondCompany);
    qrv::makeInstallationFolder(second);
    const qrv::DemoCompanyFacts facts = qrv::writeDemoCompany(second.string(), qrv::today());
    qrv::addInstallationCompany(folders.control().string(), kSecondCompany, facts.name, second);
    const std::string company = (folders.company(qrv::kDemoCompanyId) / qrv::kCompanyDatabaseName).string();

    qrv::SessionInfo session;
    signIn(folders, qrv::kDemoCompanyId, session);
    const Measured alone = measure(folders, session, rounds, company);
    Measured beside;
    {
        OtherStation other(company);
        beside = measure(folders, session, rounds);
    }
    std::printf("%-40s %14s %14s\n", "", "alone", "lock held");
    std::printf("%-40s %11.2f ms %11.2f ms\n", "sign-in", alone.signIn, beside.signIn);
    std::printf("%-40s %11.2f ms %11.2f ms\n", "switch of company", alone.switchOfCompany, beside.switchOfCompany);
    std::printf("%-40s %11.2f ms %11.2f ms\n", "openings of the exported procedures", total(alone, false),
                total(beside, false));
    std::printf("%-40s %11.2f ms %11.2f ms\n", "openings that add a record", total(alone, true), total(beside, true));
    std::printf("slowest openings beside the lock, of those that add no record:\n");
    std::vector<std::pair<double, std::string>> slowest;
    for (const auto& [name, ms] : beside.opening)
        if (!openToAddARecord.contains(name)) slowest.emplace_back(ms, name);
    std::sort(slowest.rbegin(), slowest.rend());
    for (size_t i = 0; i < std::min<size_t>(5, slowest.size()); ++i)
        std::printf("  %-38s %11.2f ms %11.2f ms\n", slowest[i].second.c_str(), alone.opening.at(slowest[i].second),
                    slowest[i].first);
    qrv::endSession(folders, session);
    std::filesystem::remove_all(home);
    return 0;
}
