#pragma once
// The host program's command line:
//
//     qrvhost [--home DIR] [--port N] [--listen ADDRESS] [--user U --password P --company C]
//                                                 serve the web display
//     qrvhost [--home DIR] --user U --password P [--company C] script FILE  run a script of user acts
//     qrvhost [--home DIR] [--password P] [--system-password S] init
//                                                 create the installation and its demo company
//     qrvhost [--home DIR] demo-group             add the demo group's two other companies
//     qrvhost [--home DIR] [--password P] system-password   set a new system password
//     qrvhost [--home DIR] [--password P] user-password U   set a new password for user U
//     qrvhost --help
//
// The two password commands take the new password from --password (or QRVGL_PASSWORD), else make
// a random one and print it.
//
// The password may come from the environment variable QRVGL_PASSWORD instead of the command line,
// where other users of the machine could read it in the process list.

#include <optional>
#include <string>
#include <vector>

namespace qrv {

// Worker: one signed-in user's session, started by the serving host itself (host/web/session_worker.h).
enum class HostCommand { Serve, Script, Init, DemoGroup, SystemPassword, UserPassword, Help, Worker };

struct HostOptions {
    HostCommand command = HostCommand::Serve;
    std::optional<std::string> home;
    int port = 8080;
    std::string listen;  // serve this address (TLS) in place of 127.0.0.1
    std::string user;  // who signs in; for user-password, whose password is set
    std::string password;
    std::string systemPassword;  // init: the system password (blank: a random one)
    std::string company;
    std::string scriptFile;
    // Switches for the networking kit's trace ("/netall" ...), passed on to the module as they are.
    std::vector<std::string> traceSwitches;
};

inline constexpr const char* kPasswordVariable = "QRVGL_PASSWORD";
inline constexpr int kDefaultPort = 8080;

// std::invalid_argument with a message for the user when the command line cannot be read.
// `environmentPassword` is QRVGL_PASSWORD's value (empty when not set).
HostOptions parseHostCommandLine(const std::vector<std::string>& args, const std::string& environmentPassword);

std::string hostUsage();

}  // namespace qrv
