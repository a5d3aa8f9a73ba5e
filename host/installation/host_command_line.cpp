/*
 * Turns the program's arguments into HostOptions in one pass from left to right, then checks what
 * depends on the whole line. Options may stand before or after the command word, but only one
 * command is accepted. Whatever cannot be read ends in std::invalid_argument with a message meant
 * for the user. With no command word the default, Serve, stands.
 */
#include "host/installation/host_command_line.h"

#include <charconv>
#include <stdexcept>

namespace qrv {

namespace {

constexpr int kHighestPort = 65535;

int portNumber(const std::string& text) {
    int port = 0;
    // from_chars stops at the first character that is no digit, so the end is compared as well:
    // "80a" parses as 80 but is refused. A number too large for int is reported through ec.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || port < 1 || port > kHighestPort)
        throw std::invalid_argument("the port must be a number from 1 to 65535: " + text);
    return port;
}

// Needs at least one character after "/net"; the bare word falls through to the unknown arguments.
bool isTraceSwitch(const std::string& a) { return a.size() > 4 && a.compare(0, 4, "/net") == 0; }

}  // namespace

std::string hostUsage() {
    return "usage:\n"
           "  qrvhost [--home DIR] [--port N] [--listen ADDRESS] [--user U --password P --company C]\n"
           "      serve the ledger to browsers on this machine, or over HTTPS at ADDRESS to the office\n"
           "      (the certificate and key set in the section [Web] of the host settings)\n"
           "  qrvhost [--home DIR] --user U --password P [--company C] script FILE\n"
           "      run a file of user acts and print what the user sees\n"
           "  qrvhost [--home DIR] [--password P] [--system-password S] init\n"
           "      create the installation and its demo company\n"
           "  qrvhost [--home DIR] demo-group\n"
           "      add the demo company's equipment and property companies and their consolidated format\n"
           "  qrvhost [--home DIR] [--password P] system-password\n"
           "      set a new system password (the one Beginning Balances asks for)\n"
           "  qrvhost [--home DIR] [--password P] user-password USER\n"
           "      set a new password for USER\n"
           "The password may be given in the environment variable QRVGL_PASSWORD instead; without one,\n"
           "init and the password commands make random passwords and print them once.\n"
           "DIR defaults to $XDG_DATA_HOME/qrvgl or ~/.local/share/qrvgl.\n";
}

HostOptions parseHostCommandLine(const std::vector<std::string>& args, const std::string& environmentPassword) {
    HostOptions o;
    bool commandGiven = false;
    bool passwordGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it again as an option. Call it once per value.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        // The options are tested before commandGiven, which lets "script FILE --user U" work. Past
        // that test a second word is refused, so "init demo-group" fails on "demo-group".
        if (a == "--help" || a == "-h") o.command = HostCommand::Help, commandGiven = true;
        else if (a == "--home") o.home = value();
        else if (a == "--port") o.port = portNumber(value());
        else if (a == "--listen") o.listen = value();
        else if (a == "--user") o.user = value();
        else if (a == "--password") o.password = value(), passwordGiven = true;
        else if (a == "--company") o.company = value();
        else if (a == "--system-password") o.systemPassword = value();
        else if (isTraceSwitch(a)) o.traceSwitches.push_back(a);
        else if (commandGiven) throw std::invalid_argument("unexpected argument: " + a);
        else if (a == "init") o.command = HostCommand::Init, commandGiven = true;
        else if (a == "demo-group") o.command = HostCommand::DemoGroup, commandGiven = true;
        else if (a == "worker") o.command = HostCommand::Worker, commandGiven = true;
        else if (a == "system-password") o.command = HostCommand::SystemPassword, commandGiven = true;
        else if (a == "user-password") {
            o.command = HostCommand::UserPassword;
            // Shares the field with --user, so whichever of the two comes later on the line wins.
            o.user = value();
            commandGiven = true;
        } else if (a == "script") {
            o.command = HostCommand::Script;
            o.scriptFile = value();
            commandGiven = true;
        } else throw std::invalid_argument("unknown argument: " + a);
    }
    if (o.home && o.home->empty()) throw std::invalid_argument("--home needs a folder");
    // A flag rather than a test for an empty string: an explicitly empty --password "" keeps the
    // environment's password from being used.
    if (!passwordGiven) o.password = environmentPassword;
    // Checked after the loop because --user may follow the script's file name. Only the user's
    // name is required here; the password may be empty.
    if (o.command == HostCommand::Script && o.user.empty())
        throw std::invalid_argument("a script runs as a user: give --user and --password");
    return o;
}

}  // namespace qrv
