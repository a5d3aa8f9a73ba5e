#pragma once
// The hook through which a display for people (the web display) plugs into the host program. The
// display registers a factory with a static registrar in its own file:
//
//     static const qrv::DisplayServerRegistrar reg([] { return std::make_unique<WebDisplay>(); });
//
// The host then hands it the installation and its services and lets it serve until it returns.
// With no display registered, the host says so and ends.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/installation/installation_folders.h"
#include "host/installation/main_menu.h"
#include "host/installation/session.h"

namespace qrv {

class Display;

// What the host offers a display.
struct DisplayServerContext {
    const InstallationFolders* folders = nullptr;
    int port = 0;  // listen on 127.0.0.1 at this port
    std::optional<SessionInfo> session;  // open when the command line signed in
    // A worker of the office server (office_server.h) serves one session the server holds: the
    // browser's requests come through the server with this token in the cookie, signing in is not
    // served, and `listening` learns the port in place of the banner for people.
    std::string sessionToken;
    std::function<void(uint16_t port)> listening;
    // Signs the user in and opens the company (the globals are set); nothing when refused. Closes
    // a session that was open first.
    std::function<std::optional<SessionInfo>(std::string_view user, std::string_view password,
                                             std::string_view company)>
        signIn;
    std::function<void()> signOut;
    // The companies a user may choose from.
    std::function<std::vector<std::string>()> companies;
    // The main menu: entries whose procedures exist.
    std::vector<MenuEntry> menu;
    // Starts a menu entry's procedure on a thread of its own, its windows on `display`; the host
    // joins it before shutting down. Throws UnknownProcedure for a name the menu does not offer,
    // TooManyProcedures when the session runs as many as it may.
    std::function<void(std::string_view procedure, Display* display)> startProcedure;
    // The signed-in user's favourite reports, read now (MenuEntry::favourite set); none when empty.
    std::function<std::vector<MenuEntry>()> favourites;
    // Opens a favourite report (its limit set) as startProcedure opens an entry; false when it is
    // not one of the user's favourites.
    std::function<bool(uint16_t favourite, Display* display)> startFavourite;
    // For the display's stop, which tears the display down only once no procedure can reach it:
    // waits (at most the time given) until every procedure started has ended, true when they have;
    std::function<bool(std::chrono::milliseconds)> waitForProcedures;
    // and joins their threads.
    std::function<void()> joinProcedures;
};

class DisplayServer {
public:
    virtual ~DisplayServer() = default;
    // Serves until the display is told to stop; returns the program's exit code.
    virtual int serve(DisplayServerContext& context) = 0;
};

using DisplayServerFactory = std::function<std::unique_ptr<DisplayServer>()>;

// The display registered last (nullptr when none).
std::unique_ptr<DisplayServer> makeDisplayServer();
void registerDisplayServer(DisplayServerFactory factory);
// Removes the registered display (for tests).
void clearDisplayServer();

struct DisplayServerRegistrar {
    explicit DisplayServerRegistrar(DisplayServerFactory factory) { registerDisplayServer(std::move(factory)); }
};

inline constexpr const char* kNoDisplayMessage =
    "The web display is not there yet: use \"qrvhost script FILE\" to run the ledger's windows.";

}  // namespace qrv
