// How long a sign-in takes for a user that exists (right and wrong password) and for one that
// does not: the three should be the same, so the answer's time does not tell which user ids exist.
//
//     bench_sign_in [rounds]     (default 20; build with -DCMAKE_BUILD_TYPE=Release)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/values/clock.h"
#include "host/installation/installation.h"
#include "host/installation/sign_in.h"

namespace {

constexpr const char* kPassword = "Bench-Password-1";

double millisecondsPerSignIn(const qrv::InstallationFolders& folders, const char* user, const char* password,
                             int rounds) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) qrv::signIn(folders, user, password);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / rounds;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "qrv-bench-sign-in";
    std::filesystem::remove_all(home);
    qrv::InstallationFolders folders(home);
    qrv::InstallationOptions options;
    options.demoPassword = kPassword;
    qrv::createInstallation(folders, options, qrv::today());
    std::printf("known user, right password: %8.2f ms\n", millisecondsPerSignIn(folders, "ADM", kPassword, rounds));
    std::printf("known user, wrong password: %8.2f ms\n", millisecondsPerSignIn(folders, "ADM", "wrong", rounds));
    std::printf("unknown user:               %8.2f ms\n", millisecondsPerSignIn(folders, "QQQ", "wrong", rounds));
    std::printf("user id too long:           %8.2f ms\n", millisecondsPerSignIn(folders, "QQQQQ", "wrong", rounds));
    std::filesystem::remove_all(home);
    return 0;
}
