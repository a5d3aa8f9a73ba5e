// qrvhost: the suite's main program. It keeps the installation, signs the user in, starts the
// ledger module and serves its windows to a display: the web display when one is built in, or the
// headless display through a script of user acts.

#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "frame/designer/designer_settings.h"
#include "frame/module_lifecycle.h"
#include "frame/standard_warning.h"
#include "runtime/files/private_temp.h"
#include "pdf/wmf_render.h"
#include "runtime/files/file_replace.h"
#include "runtime/reports/mailer.h"
#include "runtime/reports/preview_window.h"
#include "runtime/reports/report_font.h"
#include "runtime/values/clock.h"
#include "runtime/values/text.h"
#include "host/installation/demo_group.h"
#include "host/installation/menu_entry_start.h"
#include "host/installation/display_server.h"
#include "host/installation/host_command_line.h"
#include "host/installation/host_managers.h"
#include "host/installation/host_session.h"
#include "host/installation/installation.h"
#include "host/installation/installation_folders.h"
#include "host/installation/favourite_reports.h"
#include "host/installation/mail_setup.h"
#include "host/installation/main_menu.h"
#include "host/installation/sign_in.h"
#include "host/installation/script_runner.h"
#include "host/installation/stored_passwords.h"
#include "host/shipped_designs.h"
#include "host/web/office_server.h"
#include "host/web/session_worker.h"
#include "suite/services/session_globals.h"
#include "suite/services/net_trace.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/running_procedures.h"

namespace {

namespace fs = std::filesystem;

constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;
constexpr int kExitProgramEnd = 3;
constexpr const char* kFoldersNeedTheAdministrator =
    "The server cannot start your session: the installation's folders need the administrator's attention. The "
    "server's log names the folder.";

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : " ") + p;
    return out;
}

int initialise(const qrv::InstallationFolders& folders, const qrv::HostOptions& options) {
    qrv::InstallationOptions io;
    io.demoPassword = options.password;
    io.systemPassword = options.systemPassword;
    qrv::CreatedInstallation created = qrv::createInstallation(folders, io, qrv::today());
    std::cout << "Created the installation in " << folders.home().string() << "\n"
              << "Company " << created.companyId << ": " << created.company.name << ", " << created.company.accounts
              << " accounts, " << created.company.periods << " fiscal periods, current period "
              << created.company.currentLabel << "\n";
    const bool passwordsGiven = !options.password.empty();
    std::cout << (passwordsGiven ? "Users (with the password given):\n"
                                 : "Users and their passwords (shown only now; keep them safe):\n");
    for (const qrv::CreatedUser& u : created.users)
        std::cout << "  " << u.id << "  " << (passwordsGiven ? "" : u.password + "  ") << u.name << " (" << u.role
                  << ")\n";
    if (options.systemPassword.empty())
        std::cout << "System password (Beginning Balances asks for it; shown only now): " << created.systemPassword
                  << "\n";
    else std::cout << "System password: the one given\n";
    std::cout
        << "Sign in as ADM to set the ledger up. A lost password is replaced with \"qrvhost user-password USER\"\n"
           "or \"qrvhost system-password\".\n";
    return 0;
}

int addDemoCompanies(const qrv::InstallationFolders& folders) {
    for (const qrv::AddedDemoCompany& c : qrv::addDemoGroup(folders, qrv::today()))
        std::cout << "Company " << c.id << ": " << c.name << ", " << c.accounts << " accounts, " << c.periods
                  << " fiscal periods\n";
    std::cout << "Company " << qrv::kDemoCompanyId << " holds the multi-company format \"" << qrv::kDemoGroupFormatName
              << "\" over the three companies.\n";
    return 0;
}

// The new password of a password command: the one given, or a random one that is printed.
std::string newPassword(const qrv::HostOptions& options, bool& made) {
    made = qrv::clip(options.password).empty();
    return made ? qrv::randomPassword() : options.password;
}

int setSystemPassword(const qrv::InstallationFolders& folders, const qrv::HostOptions& options) {
    bool made = false;
    std::string password = newPassword(options, made);
    qrv::storeSystemPassword(folders.control().string(), password);
    std::cout << "The system password is set" << (made ? ": " + password + " (shown only now)" : ".") << "\n";
    return 0;
}

int setUserPassword(const qrv::InstallationFolders& folders, const qrv::HostOptions& options) {
    bool made = false;
    std::string password = newPassword(options, made);
    if (!qrv::storeUserPassword(folders.control().string(), options.user, password)) {
        std::cerr << "There is no user " << options.user << " in this installation.\n";
        return kExitRefused;
    }
    std::cout << "The password of " << qrv::upper(qrv::clip(options.user)) << " is set"
              << (made ? ": " + password + " (shown only now)" : ".") << "\n";
    return 0;
}

// The module loaded and started with the host's managers for the life of the object.
class RunningModule {
public:
    RunningModule(const qrv::InstallationFolders& folders, const qrv::HostOptions& options) {
        qrv::setNetTraceSink([](std::string_view line) { std::cerr << line << "\n"; });
        errors_.setSink([](std::string_view line) { std::cerr << line << "\n"; });
        settings_.Init(folders.hostSettingsFile());
        // The installation folder is the program folder the module keeps its own files in.
        qrvgl::ModuleLoad(joined(options.traceSwitches), folders.home());
        qrvgl::QRVGL_INIT(&errors_, &settings_);
        qrv::setShippedReportFolder(qrv::findShippedDesigns());
        // Reports preview on the display of the procedure that prints them; e-mail goes through the
        // installation's mail command, or waits in the outbox without one.
        qrv::setPreviewSink(
            std::make_shared<qrv::DisplayPreviewSink>([](const std::string& page, const std::string& png, double dpi) {
                return qrv::renderPageFileToPng(page, png, dpi);
            }));
        qrv::setMailSettings(qrv::installationMailSettings(settings_, folders));
        // A warning that ends the program: say why, then stop at once (the data is already committed).
        qrv::setProgramEndHandler([](const std::string& text) {
            std::cerr << text << "\n";
            std::quick_exit(kExitProgramEnd);
        });
    }
    ~RunningModule() {
        qrv::setProgramEndHandler({});
        qrv::setPreviewSink({});
        qrvgl::QRVGL_KILL();
        qrvgl::ModuleUnload();
        settings_.Kill();
        qrv::setNetTraceSink({});
    }
    RunningModule(const RunningModule&) = delete;
    RunningModule& operator=(const RunningModule&) = delete;

    qrv::HostErrorManager& errors() { return errors_; }
    const qrv::SettingsManager& settings() const { return settings_; }

private:
    qrv::HostErrorManager errors_;
    qrv::HostSettingsManager settings_;
};

// The signed-in session for the life of the object.
class SignedIn {
public:
    SignedIn(const qrv::InstallationFolders& folders, qrv::SessionInfo s) : folders_(folders), session_(std::move(s)) {
        qrvgl::TOGGLEEASYAUTOENTRYGL();  // remembered entries now come from the company's folder
    }
    ~SignedIn() { qrv::endSession(folders_, session_); }
    SignedIn(const SignedIn&) = delete;
    SignedIn& operator=(const SignedIn&) = delete;

private:
    const qrv::InstallationFolders& folders_;
    qrv::SessionInfo session_;
};

int runScript(const qrv::InstallationFolders& folders, const qrv::HostOptions& options) {
    std::vector<qrv::ScriptAct> acts;
    try {
        acts = qrv::readUserScript(options.scriptFile);
    } catch (const std::exception& e) {
        std::cerr << options.scriptFile << ": " << e.what() << "\n";
        return kExitUsage;
    }
    RunningModule module(folders, options);
    qrv::OpenedSession opened =
        qrv::openSignedInSession(folders, options.user, options.password, options.company, &module.settings());
    if (!opened.session) {
        std::cerr << opened.refusal << "\n";
        return kExitRefused;
    }
    SignedIn signedIn(folders, *opened.session);
    module.errors().setSink([](std::string_view line) { std::cout << "error: " << line << "\n"; });
    return qrv::runUserScript(acts, std::cout);
}

// A worker of the office server: the session of the user the server hands over, served until the
// server ends it (host/web/session_worker.h).
int serveWorker(const qrv::InstallationFolders& folders, const qrv::HostOptions& options,
                std::unique_ptr<qrv::DisplayServer> display) {
    qrv::endWithTheServer();
    std::optional<qrv::WorkerSignIn> given = qrv::readWorkerSignIn();
    if (!given) {
        qrv::reportToServer(false, 0, "The sign-in cannot be read.");
        return kExitUsage;
    }
    RunningModule module(folders, options);
    qrv::OpenedSession opened =
        qrv::openSignedInSession(folders, given->user, given->password, given->company, &module.settings());
    if (!opened.session) {
        qrv::reportToServer(false, 0, opened.refusal);
        return kExitRefused;
    }
    std::optional<SignedIn> signedIn(std::in_place, folders, *opened.session);
    qrv::RunningProcedures procedures;  // failures go to standard error, the server's log
    qrv::DisplayServerContext context;
    context.folders = &folders;
    context.port = 0;
    context.session = opened.session;
    context.sessionToken = given->token;
    context.listening = [](uint16_t port) { qrv::reportToServer(true, port, ""); };
    context.menu = qrv::availableMenu(qrv::ProcedureRegistry::instance());
    context.startProcedure = [&](std::string_view name, qrv::Display* d) {
        for (const qrv::MenuEntry& e : context.menu)
            if (qrv::menuKey(e) == name) return qrv::startMenuEntry(procedures, e, d);
        throw qrv::UnknownProcedure(std::string(name));
    };
    context.favourites = [] { return qrv::favouriteMenu(qrv::USERID.get().str()); };
    context.startFavourite = [&](uint16_t favourite, qrv::Display* d) {
        return qrv::startFavourite(qrv::USERID.get().str(), favourite, procedures, d);
    };
    context.waitForProcedures = [&](std::chrono::milliseconds limit) { return procedures.waitUntilAllEnded(limit); };
    context.joinProcedures = [&] { procedures.joinAll(); };
    context.companies = [&folders] {
        std::vector<std::string> ids;
        for (const qrv::CompanyEntry& c : qrv::installationCompanies(folders)) ids.push_back(c.id);
        return ids;
    };
    context.signOut = [&signedIn] { signedIn.reset(); };
    int rc = display->serve(context);
    procedures.joinAll();  // every procedure has ended before the module shuts down
    return rc;
}

// The office server: each signed-in user's session in a worker, this program started again.
int serveOffice(const qrv::InstallationFolders& folders, const qrv::HostOptions& options) {
    if (!options.user.empty()) {
        const qrv::SignInOutcome checked = qrv::signIn(folders, options.user, options.password);
        if (checked.unreadable.failed() || !checked.user) {
            std::cerr << (checked.unreadable.failed() ? checked.unreadable.text() : qrv::kSignInRefused) << "\n";
            return kExitRefused;
        }
    }
    qrv::HostSettingsManager settings;
    settings.Init(folders.hostSettingsFile());
    qrv::OfficeServerConfig config;
    config.folders = &folders;
    config.port = options.port;
    config.idleTime = qrv::idleTimeSetting(settings.Fetch("Web", "SessionIdleMinutes"));
    config.uploadLimit =
        qrv::uploadLimitsSetting(settings.Fetch("Web", "UploadLimitMB"), settings.Fetch("Web", "UploadSessionLimitMB"))
            .perFile;
    if (!options.listen.empty()) {
        // Beyond this machine only over TLS, with the installation's certificate and key.
        qrv::OfficeTls tls{qrv::clip(settings.Fetch("Web", "Certificate")),
                           qrv::clip(settings.Fetch("Web", "PrivateKey")),
                           qrv::clip(settings.Fetch("Web", "ServerName"))};
        if (tls.certificateFile.empty() || tls.keyFile.empty()) {
            std::cerr << "--listen serves the office's network over HTTPS only: set Certificate= and PrivateKey= (PEM "
                         "files) in the section [Web] of "
                      << folders.hostSettingsFile().string() << " first.\n";
            return kExitRefused;
        }
        if (tls.serverName.empty()) tls.serverName = options.listen;
        config.address = options.listen;
        config.tls = tls;
    }
    settings.Kill();
    config.worker.program = fs::read_symlink("/proc/self/exe");
    config.worker.arguments = {"--home", folders.home().string()};
    config.worker.arguments.insert(config.worker.arguments.end(), options.traceSwitches.begin(),
                                   options.traceSwitches.end());
    if (!options.user.empty()) std::cout << "Sign in as " << options.user << " in the browser.\n";
    qrv::OfficeServer server(std::move(config));
    return server.serve();
}

// Each procedure runs on a thread of its own. When a thread ends, the C library would give the free
// top of its heap back to the system, and the next procedure's thread would take the same pages
// again, one fault at a time: a third of the processor time of opening a form in a worker. Up to
// 32 MiB of free heap is kept instead, and blocks up to 4 MiB come from the heap (the library would
// otherwise map each one anew, since fixing the first limit fixes the second).
void keepFreedHeapForTheNextProcedure() {
    ::mallopt(M_MMAP_THRESHOLD, 4 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 32 << 20);
}

}  // namespace

// Frees the font caches when the program ends (a report may have measured or drawn text).
struct FontCachesReleasedAtEnd {
    ~FontCachesReleasedAtEnd() { qrv::releaseFontCaches(); }
};

int main(int argc, char** argv) {
    keepFreedHeapForTheNextProcedure();
    const FontCachesReleasedAtEnd fontCaches;
    qrv::HostOptions options;
    try {
        const char* envPassword = std::getenv(qrv::kPasswordVariable);
        options =
            qrv::parseHostCommandLine(std::vector<std::string>(argv + 1, argv + argc), envPassword ? envPassword : "");
    } catch (const std::invalid_argument& e) {
        std::cerr << e.what() << "\n" << qrv::hostUsage();
        return kExitUsage;
    }
    if (options.command == qrv::HostCommand::Help) {
        std::cout << qrv::hostUsage();
        return 0;
    }
    std::optional<fs::path> home =
        options.home ? std::optional<fs::path>(*options.home) : qrv::defaultInstallationHome();
    if (!home) {
        std::cerr << "No installation folder: give --home DIR (HOME is not set).\n";
        return kExitUsage;
    }
    qrv::InstallationFolders folders(*home);
    try {
        if (options.command == qrv::HostCommand::Init) return initialise(folders, options);
        std::unique_ptr<qrv::DisplayServer> display;
        if (options.command == qrv::HostCommand::Worker) {
            display = qrv::makeDisplayServer();
            if (!display) {
                std::cout << qrv::kNoDisplayMessage << "\n";
                return 0;
            }
        }
        if (!folders.exists()) {
            std::cerr << "There is no installation in " << home->string() << ": create one with \"qrvhost --home "
                      << home->string() << " init\".\n";
            return kExitRefused;
        }
        qrv::setInstallationFolder(folders.home());
        bool runs = true;
        for (const std::string& refused : qrv::foldersLeadingOutside(folders, runs)) std::cerr << refused << "\n";
        if (!runs) {
            // The user of a worker's session is told whom to ask; the server's log names the folder.
            if (options.command == qrv::HostCommand::Worker && qrv::readWorkerSignIn())
                qrv::reportToServer(false, 0, kFoldersNeedTheAdministrator);
            return kExitRefused;
        }
        if (options.command == qrv::HostCommand::DemoGroup) return addDemoCompanies(folders);
        // What saves killed midway left (a hidden file beside the one saved) goes when the program
        // starts to serve; a save another process has in progress keeps its own.
        if (options.command == qrv::HostCommand::Script || options.command == qrv::HostCommand::Serve)
            qrv::removeLeftoverSaves(folders.home());
        // So do the temporary folders of processes killed midway (a worker's report pages), there
        // and at each worker's start; a running process's folder stays.
        if (options.command == qrv::HostCommand::Script || options.command == qrv::HostCommand::Serve ||
            options.command == qrv::HostCommand::Worker)
            qrv::removeLeftoverPrivateFolders();
        if (options.command == qrv::HostCommand::Script) return runScript(folders, options);
        if (options.command == qrv::HostCommand::SystemPassword) return setSystemPassword(folders, options);
        if (options.command == qrv::HostCommand::UserPassword) return setUserPassword(folders, options);
        if (options.command == qrv::HostCommand::Worker) return serveWorker(folders, options, std::move(display));
        return serveOffice(folders, options);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return kExitRefused;
    }
}
