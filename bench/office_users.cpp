// Several users at once on the office server: 1, 5 and 20 signed-in users (each a browser of its own,
// through the web display's requests), each making the same acts in a loop: open a list (the chart
// of accounts), open a form (change the user's own account), cancel it; the list is closed between
// rounds. An act's time runs from its request until the state shows its window, no procedure busy.
// Prints, side by side, the median and 95th percentile of each act and the memory of a worker.
//
//     bench_office_users [rounds]     (default 20; build with -DCMAKE_BUILD_TYPE=Release)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/web/office_client.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

const std::vector<std::string> kActs{"open a list", "open a form", "cancel"};

struct Figures {
    std::map<std::string, std::vector<double>> ms;  // by act
    std::vector<long> workerKiB;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

long residentKiBOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

bool onlyWindow(const json& s, const std::string& title) {
    return !s.value("busy", true) && s["dialogs"].empty() && !s["windows"].empty() &&
           s["windows"].back().value("title", "").find(title) != std::string::npos;
}

// One user's rounds; false when an act did not come about.
bool rounds(qrvtest::OfficeBrowser& b, int row, int count, std::map<std::string, std::vector<double>>& ms) {
    for (int i = 0; i < count; ++i) {
        auto t0 = Clock::now();
        b.start("BROWSEGLMASTER");
        std::optional<json> list = b.waitFor(
            [](const json& s) { return onlyWindow(s, "General Ledger Accounts") && s["windows"].size() == 1; });
        if (!list) return false;
        ms["open a list"].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        json listWindow = (*list)["windows"].back();
        b.act(listWindow, "select", "?BROWSE:1", json{{"row", row}});
        t0 = Clock::now();
        b.act(listWindow, "press", "?CHANGE:2");
        std::optional<json> form = b.waitFor([](const json& s) { return onlyWindow(s, "Changing a GL Account"); });
        if (!form) return false;
        ms["open a form"].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        t0 = Clock::now();
        b.act((*form)["windows"].back(), "press", "?Cancel");
        if (!b.waitFor(
                [](const json& s) { return onlyWindow(s, "General Ledger Accounts") && s["windows"].size() == 1; }))
            return false;
        ms["cancel"].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        b.act(listWindow, "press", "?Close");
        if (!b.waitFor([](const json& s) { return s["windows"].empty() && !s.value("busy", true); })) return false;
    }
    return true;
}

std::optional<Figures> measure(int users, int count) {
    std::vector<std::string> ids;
    for (int i = 1; i <= 20; ++i) ids.push_back("U" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    qrvtest::OfficeSetup setup;
    setup.extraUsers = ids;
    qrvtest::OfficeUnderTest office(setup);
    if (!office.running()) return std::nullopt;
    std::vector<qrvtest::OfficeBrowser> browsers;
    for (int i = 0; i < users; ++i) {
        browsers.emplace_back(office.port(), "127.0.0." + std::to_string(i + 1));
        if (!browsers.back().signIn(ids[static_cast<size_t>(i)]).value("ok", false)) return std::nullopt;
    }
    std::vector<std::map<std::string, std::vector<double>>> each(static_cast<size_t>(users));
    std::vector<int> done(static_cast<size_t>(users), 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < users; ++i)
        threads.emplace_back([&, i] {
            done[static_cast<size_t>(i)] =
                rounds(browsers[static_cast<size_t>(i)], i + 1, count, each[static_cast<size_t>(i)]);
        });
    for (std::thread& t : threads) t.join();
    if (std::count(done.begin(), done.end(), 0) > 0) return std::nullopt;
    Figures f;
    for (const auto& m : each)
        for (const auto& [act, v] : m) f.ms[act].insert(f.ms[act].end(), v.begin(), v.end());
    for (const qrvtest::SignedInRow& r : office.signedIn()) f.workerKiB.push_back(residentKiBOf(r.pid));
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const std::vector<int> crowds{1, 5, 20};
    std::map<int, Figures> by;
    for (int users : crowds) {
        std::optional<Figures> f = measure(users, count);
        if (!f) {
            std::fprintf(stderr, "%d users: the acts did not come about\n", users);
            return 1;
        }
        by[users] = *f;
    }
    std::printf("%-12s", "act (ms)");
    for (int users : crowds) std::printf(" | %2d users: median    p95", users);
    std::printf("\n");
    for (const std::string& act : kActs) {
        std::printf("%-12s", act.c_str());
        for (int users : crowds)
            std::printf(" |        %8.1f %8.1f", percentile(by[users].ms[act], 0.5),
                        percentile(by[users].ms[act], 0.95));
        std::printf("\n");
    }
    std::printf("%-12s", "worker MiB");
    for (int users : crowds) {
        std::vector<double> kib(by[users].workerKiB.begin(), by[users].workerKiB.end());
        std::printf(" |        %8.1f %8.1f", percentile(kib, 0.5) / 1024, percentile(kib, 1.0) / 1024);
    }
    std::printf("   (median, largest)\n");
    return 0;
}
