// Several users at once on the office server: 1, 5 and 20 signed-in users (each a browser of its own,
// through the web display's requests), each making the same acts in a loop: open a list (the chart
// of accounts), open a form (change the user's own account), cancel it; the list is closed between
// rounds. An act's time runs from its request until the state shows its window, no procedure busy.
// Prints, side by side, the median and 95th percentile of each act and the memory of a worker (all
// it holds resident, and the private part of it: the rest are pages of files, such as a company
// file read through a mapping, which the system shares between the workers); then
// the processor time an act costs (the user's own worker, and the server), and how many processors
// the whole run kept busy (server, workers and this program's browsers), so that waiting can be
// told from queueing for a processor.
//
//     bench_office_users [rounds [users...]]     (default 20 rounds of 1, 5 and 20 users; build with
//                                                 -DCMAKE_BUILD_TYPE=Release)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <time.h>
#include <vector>

#include "tests/web/office_client.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int kMostUsers = 20;
const std::vector<std::string> kActs{"open a list", "open a form", "cancel"};

// What one user's acts took: wall time, and the processor time of the user's worker and of the
// server meanwhile (the server's is the act's own only when the user is alone).
struct Taken {
    std::map<std::string, std::vector<double>> ms, workerCpuMs, serverCpuMs;  // by act
};

struct Figures {
    Taken acts;
    std::vector<long> workerKiB, workerPrivateKiB;
    double wallMs = 0;  // the rounds, all users at once
    double serverCpuMs = 0, workersCpuMs = 0, browsersCpuMs = 0;  // over the rounds
    size_t actCount = 0;
};

// Processor time a process has used so far, all its threads (ended ones too), in ms.
double processorMs(clockid_t clock) {
    timespec t{};
    if (::clock_gettime(clock, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

clockid_t processorClockOf(pid_t pid) {
    clockid_t clock{};
    if (::clock_getcpuclockid(pid, &clock) != 0)
        throw std::runtime_error("no processor clock of " + std::to_string(pid));
    return clock;
}

// Times one act of a user: from construction to done().
class ActTimer {
public:
    ActTimer(clockid_t worker, clockid_t server)
        : worker_(worker), server_(server), t0_(Clock::now()), w0_(processorMs(worker)), s0_(processorMs(server)) {}
    void done(Taken& into, const std::string& act) const {
        into.ms[act].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0_).count());
        into.workerCpuMs[act].push_back(processorMs(worker_) - w0_);
        into.serverCpuMs[act].push_back(processorMs(server_) - s0_);
    }

private:
    clockid_t worker_, server_;
    Clock::time_point t0_;
    double w0_, s0_;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

// A line of /proc/PID/status in KiB: "VmRSS" all resident memory, "RssAnon" its private part.
long statusKiBOf(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
    return 0;
}

bool onlyWindow(const json& s, const std::string& title) {
    return !s.value("busy", true) && s["dialogs"].empty() && !s["windows"].empty() &&
           s["windows"].back().value("title", "").find(title) != std::string::npos;
}

// One user's rounds; false when an act did not come about.
bool rounds(qrvtest::OfficeBrowser& b, int row, int count, clockid_t worker, clockid_t server, Taken& taken) {
    for (int i = 0; i < count; ++i) {
        ActTimer opening(worker, server);
        b.start("BROWSEGLMASTER");
        std::optional<json> list = b.waitFor(
            [](const json& s) { return onlyWindow(s, "General Ledger Accounts") && s["windows"].size() == 1; });
        if (!list) return false;
        opening.done(taken, "open a list");
        json listWindow = (*list)["windows"].back();
        b.act(listWindow, "select", "?BROWSE:1", json{{"row", row}});
        ActTimer changing(worker, server);
        b.act(listWindow, "press", "?CHANGE:2");
        std::optional<json> form = b.waitFor([](const json& s) { return onlyWindow(s, "Changing a GL Account"); });
        if (!form) return false;
        changing.done(taken, "open a form");
        ActTimer cancelling(worker, server);
        b.act((*form)["windows"].back(), "press", "?Cancel");
        if (!b.waitFor(
                [](const json& s) { return onlyWindow(s, "General Ledger Accounts") && s["windows"].size() == 1; }))
            return false;
        cancelling.done(taken, "cancel");
        b.act(listWindow, "press", "?Close");
        if (!b.waitFor([](const json& s) { return s["windows"].empty() && !s.value("busy", true); })) return false;
    }
    return true;
}

std::optional<Figures> measure(int users, int count) {
    std::vector<std::string> ids;
    for (int i = 1; i <= kMostUsers; ++i) ids.push_back("U" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    qrvtest::OfficeSetup setup;
    setup.extraUsers = ids;
    qrvtest::OfficeUnderTest office(setup);
    if (!office.running()) return std::nullopt;
    std::vector<qrvtest::OfficeBrowser> browsers;
    for (int i = 0; i < users; ++i) {
        browsers.emplace_back(office.port(), "127.0.0." + std::to_string(i + 1));
        if (!browsers.back().signIn(ids[static_cast<size_t>(i)]).value("ok", false)) return std::nullopt;
    }
    const clockid_t server = processorClockOf(office.pid());
    std::vector<clockid_t> workers(static_cast<size_t>(users));
    const std::vector<qrvtest::SignedInRow> signedIn = office.signedIn();
    for (int i = 0; i < users; ++i) {
        auto row = std::find_if(signedIn.begin(), signedIn.end(),
                                [&](const qrvtest::SignedInRow& r) { return r.user == ids[static_cast<size_t>(i)]; });
        if (row == signedIn.end()) return std::nullopt;
        workers[static_cast<size_t>(i)] = processorClockOf(row->pid);
    }
    auto workersMs = [&] {
        double sum = 0;
        for (clockid_t w : workers) sum += processorMs(w);
        return sum;
    };
    std::vector<Taken> each(static_cast<size_t>(users));
    std::vector<int> done(static_cast<size_t>(users), 0);
    std::vector<std::thread> threads;
    Figures f;
    const double server0 = processorMs(server), workers0 = workersMs(),
                 browsers0 = processorMs(CLOCK_PROCESS_CPUTIME_ID);
    const auto t0 = Clock::now();
    for (int i = 0; i < users; ++i)
        threads.emplace_back([&, i] {
            const auto u = static_cast<size_t>(i);
            done[u] = rounds(browsers[u], i + 1, count, workers[u], server, each[u]);
        });
    for (std::thread& t : threads) t.join();
    f.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    f.serverCpuMs = processorMs(server) - server0;
    f.workersCpuMs = workersMs() - workers0;
    f.browsersCpuMs = processorMs(CLOCK_PROCESS_CPUTIME_ID) - browsers0;
    if (std::count(done.begin(), done.end(), 0) > 0) return std::nullopt;
    for (const Taken& t : each) {
        for (const auto& [act, v] : t.ms) {
            f.acts.ms[act].insert(f.acts.ms[act].end(), v.begin(), v.end());
            f.actCount += v.size();
        }
        for (const auto& [act, v] : t.workerCpuMs)
            f.acts.workerCpuMs[act].insert(f.acts.workerCpuMs[act].end(), v.begin(), v.end());
        for (const auto& [act, v] : t.serverCpuMs)
            f.acts.serverCpuMs[act].insert(f.acts.serverCpuMs[act].end(), v.begin(), v.end());
    }
    for (const qrvtest::SignedInRow& r : office.signedIn()) {
        f.workerKiB.push_back(statusKiBOf(r.pid, "VmRSS"));
        f.workerPrivateKiB.push_back(statusKiBOf(r.pid, "RssAnon"));
    }
    return f;
}

void printRow(const std::string& caption, const std::vector<int>& crowds,
              const std::function<std::pair<double, double>(int)>& pair) {
    std::printf("%-14s", caption.c_str());
    for (int users : crowds) {
        auto [a, b] = pair(users);
        std::printf(" |      %8.1f %8.1f", a, b);
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    std::vector<int> crowds;
    for (int i = 2; i < argc; ++i) crowds.push_back(std::clamp(std::atoi(argv[i]), 1, kMostUsers));
    if (crowds.empty()) crowds = {1, 5, 20};
    std::map<int, Figures> by;
    for (int users : crowds) {
        std::optional<Figures> f = measure(users, count);
        if (!f) {
            std::fprintf(stderr, "%d users: the acts did not come about\n", users);
            return 1;
        }
        by[users] = *f;
    }
    std::printf("%-14s", "act (ms)");
    for (int users : crowds) std::printf(" | %2d users: median    p95", users);
    std::printf("\n");
    for (const std::string& act : kActs)
        printRow(act, crowds, [&](int users) {
            const std::vector<double>& ms = by[users].acts.ms[act];
            return std::pair{percentile(ms, 0.5), percentile(ms, 0.95)};
        });
    auto mib = [&](std::vector<long> Figures::*kind) {
        return [&, kind](int users) {
            std::vector<double> kib((by[users].*kind).begin(), (by[users].*kind).end());
            return std::pair{percentile(kib, 0.5) / 1024, percentile(kib, 1.0) / 1024};
        };
    };
    printRow("worker MiB", crowds, mib(&Figures::workerKiB));
    printRow("private MiB", crowds, mib(&Figures::workerPrivateKiB));
    std::printf("(worker MiB: resident, median and largest; private MiB: the part no other process shares)\n\n");

    std::printf("%-14s", "processor (ms)");
    for (int users : crowds) std::printf(" | %2d users: worker   server", users);
    std::printf("\n");
    for (const std::string& act : kActs)
        printRow(act, crowds, [&](int users) {
            return std::pair{percentile(by[users].acts.workerCpuMs[act], 0.5),
                             percentile(by[users].acts.serverCpuMs[act], 0.5)};
        });
    printRow("all acts", crowds, [&](int users) {
        const Figures& f = by[users];
        return std::pair{f.workersCpuMs / static_cast<double>(f.actCount),
                         f.serverCpuMs / static_cast<double>(f.actCount)};
    });
    printRow("busy cores", crowds, [&](int users) {
        const Figures& f = by[users];
        return std::pair{(f.workersCpuMs + f.serverCpuMs) / f.wallMs, f.browsersCpuMs / f.wallMs};
    });
    std::printf(
        "(per act: medians of the user's own worker and of the server meanwhile, which holds the others' acts\n"
        " too when there are several; all acts: the run's processor time over its acts, the list's closing\n"
        " included; busy cores: server and workers, and this program's browsers, over the run's wall time)\n");
    return 0;
}
