/*
 * Builds, connects and takes down the module's process-wide objects, which live in one Module
 * instance. ModuleLoad creates them and puts them in force, QRVGL_INIT lets the host's managers
 * replace them and starts the siblings, and QRVGL_KILL and ModuleUnload undo this. Load, unload
 * and toggle run under the module's mutex, while init and kill rely on atomic once-flags that each
 * load resets.
 */
#include "frame/module_lifecycle.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "frame/frame_error_manager.h"
#include "frame/module_files.h"
#include "frame/module_globals.h"
#include "frame/module_trace.h"
#include "frame/readability_bars_cycle.h"
#include "suite/services/session_globals.h"
#include "suite/services/window_globals.h"
#include "suite/services/queues.h"
#include "pdf/page_files_pdf.h"
#include "runtime/windows/error_manager.h"
#include "runtime/values/field_types.h"
#include "runtime/files/ini_file.h"
#include "runtime/reports/printer.h"
#include "runtime/files/settings_manager.h"
#include "suite/services/easy_auto_entry.h"
#include "suite/services/fuzzy_matcher.h"
#include "suite/services/net_trace.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/running_procedures.h"
#include "suite/services/sibling_modules.h"
#include "suite/services/spell_checker_setup.h"

namespace qrvgl {

namespace {

constexpr std::string_view kSettingsFile = ".\\QRVGL.INI";
constexpr std::string_view kAutoEntryFile = "EasyAutoEntry.tps";

struct Module {
    std::mutex mutex;  // load, unload, toggle
    bool loaded = false;
    // Kept because unload decides on its trace lines by the same switches.
    std::string commandLine;
    std::unique_ptr<qrv::EasyAutoEntry> autoEntry;
    qrv::FuzzyMatcher fuzzy;  // shut down at unload, never destroyed
    std::unique_ptr<qrv::ErrorManager> errors;
    std::unique_ptr<qrv::SettingsManager> settings;
    std::atomic<bool> initDone{false};
    std::atomic<bool> killDone{false};
    // Copies of the owning pointers that the getters can read without the mutex. What they return
    // is valid only until ModuleUnload.
    std::atomic<qrv::EasyAutoEntry*> autoEntryView{nullptr};
    std::atomic<qrv::ErrorManager*> errorsView{nullptr};
    std::atomic<qrv::SettingsManager*> settingsView{nullptr};
};

Module& module() {
    static Module m;
    return m;
}

void clearModuleValues() {
    setSpellLanguage("");
    qrv::ExportQ.lock()->row = qrv::ExportQRow{};
    qrv::ReadabilityBarCounter = 0;
}

// ModuleGlobalsInit
void moduleGlobalsInit(Module& m, const std::filesystem::path& currentFolder) {
    m.errors->setProcedureName();
    m.settings->Init(qrv::joinWindowsPath(currentFolder.string(), kSettingsFile));
    setSettingsManagerInForce(m.settings.get());
    // An error manager that is already in force stays; the settings manager above is replaced
    // regardless.
    if (!qrv::errorManagerInForceIsSet()) qrv::setErrorManagerInForce(m.errors.get());

    m.fuzzy.Init();
    m.fuzzy.SetOption(qrv::FuzzyMatcher::kIgnoreCase, 1);
    m.fuzzy.SetOption(qrv::FuzzyMatcher::kWholeWords, 0);

    qrv::JSPELL_SETEXEPATH(std::filesystem::absolute(currentFolder).string());
    (void)qrv::JSPELL_GETINIFILENAME("sol.ini");
    setSpellLanguage("en_US");

    if (netTraceAskedFor(m.commandLine)) writeStartupTrace();

    m.autoEntry->InitGlobals(qrv::joinWindowsPath(currentFolder.string(), kAutoEntryFile), 1, "");
}

// ModuleGlobalsKill
void moduleGlobalsKill(Module& m) {
    qrv::NetCloseCallBackWindow();
    if (netTraceAskedFor(m.commandLine)) writeShutdownTrace();
    m.autoEntry->CloseWindow();
    m.fuzzy.Kill();
    m.settings->Kill();
    // Clears whichever managers are in force, the host's included. ModuleUnload destroys the
    // module's own only afterwards, so neither pointer is left dangling.
    setSettingsManagerInForce(nullptr);
    qrv::setErrorManagerInForce(nullptr);
}

QRV_REGISTER_PROCEDURE("TOGGLEEASYAUTOENTRYGL", &TOGGLEEASYAUTOENTRYGL);

}  // namespace

void ModuleLoad(std::string_view commandLine, const std::filesystem::path& currentFolder) {
    Module& m = module();
    std::lock_guard lock(m.mutex);
    if (m.loaded) return;
    m.commandLine = commandLine;
    clearModuleValues();
    // Allows QRVGL_INIT and QRVGL_KILL to run once more after this load.
    m.initDone = false;
    m.killDone = false;

    m.autoEntry = std::make_unique<qrv::EasyAutoEntry>();
    m.errors = std::make_unique<qrv::FrameErrorManager>();
    m.settings = std::make_unique<qrv::SettingsManager>();
    m.autoEntryView = m.autoEntry.get();
    m.errorsView = m.errors.get();
    m.settingsView = m.settings.get();

    // Uses the error manager, settings and auto-entry objects unchecked, so they have to be built
    // by now.
    moduleGlobalsInit(m, currentFolder);
    qrv::Printer::instance().setPageRenderer(qrv::writePageFilesPdf);  // reports print their pages as one PDF
    m.loaded = true;
}

void ModuleUnload() {
    // Done before taking the mutex: a running procedure may need it, for instance through
    // moduleFuzzyMatcher, and waiting for that procedure with the mutex held would deadlock.
    qrv::RunningProcedures::ofProcess().joinAll();  // a procedure another started ends before what it uses goes
    Module& m = module();
    std::lock_guard lock(m.mutex);
    if (!m.loaded) return;
    moduleGlobalsKill(m);
    qrv::Printer::instance().setPageRenderer(nullptr);

    // The views go null before the objects are destroyed, so a getter called from here on returns
    // nullptr.
    m.settingsView = nullptr;
    m.errorsView = nullptr;
    m.autoEntryView = nullptr;
    m.settings.reset();
    m.errors.reset();
    m.autoEntry.reset();
    qrv::ExportQ.lock()->free();
    m.loaded = false;
}

bool moduleLoaded() {
    Module& m = module();
    std::lock_guard lock(m.mutex);
    return m.loaded;
}

void QRVGL_INIT(qrv::ErrorManager* errors, qrv::SettingsManager* settings) {
    Module& m = module();
    // The exchange lets just one caller through, even when two threads arrive together.
    if (m.initDone.exchange(true)) return;
    // A null argument leaves the manager that ModuleLoad put in force.
    if (errors) qrv::setErrorManagerInForce(errors);
    if (settings) setSettingsManagerInForce(settings);
    reportModuleFilesThroughErrorManagerInForce();

    // The siblings get the host's arguments as they came, nulls included, not the managers in
    // force.
    qrv::qrvmisc::INIT(errors, settings);
    qrv::qrvjc::INIT(errors, settings);
    qrv::qrvdata::INIT(errors, settings);
    qrv::qrvm2::INIT(errors, settings);
    qrv::qrvap::INIT(errors, settings);
    qrv::qrvar::INIT(errors, settings);
    qrv::qrveq::INIT(errors, settings);
    qrv::qrvin::INIT(errors, settings);
    qrv::qrvpr::INIT(errors, settings);
}

void QRVGL_KILL() {
    Module& m = module();
    // Does not look at initDone, so the siblings are shut down even if QRVGL_INIT was not called.
    if (m.killDone.exchange(true)) return;
    qrv::qrvmisc::KILL();
    qrv::qrvjc::KILL();
    qrv::qrvdata::KILL();
    qrv::qrvm2::KILL();
    qrv::qrvap::KILL();
    qrv::qrvar::KILL();
    qrv::qrveq::KILL();
    qrv::qrvin::KILL();
    qrv::qrvpr::KILL();
}

void toggleEasyAutoEntry(int32_t easyAutoEntry, std::string_view dataPath) {
    Module& m = module();
    std::lock_guard lock(m.mutex);
    // The object exists only between load and unload; outside that the toggle has no effect.
    if (!m.autoEntry) return;
    // Any nonzero value counts as on.
    m.autoEntry->SetStatus(easyAutoEntry == 0 ? 0 : 1, 0);
    m.autoEntry->InitGlobals(qrv::joinWindowsPath(qrv::clipView(dataPath), "\\EasyAutoEntry.tps"), 1, "");
}

qrv::ErrorManager* moduleErrorManager() { return module().errorsView.load(); }
qrv::SettingsManager* moduleSettingsManager() { return module().settingsView.load(); }
void TOGGLEEASYAUTOENTRYGL() { toggleEasyAutoEntry(qrv::GLO_EASYAUTOENTRY.load(), qrv::DATAPATH.get().str()); }

qrv::EasyAutoEntry* moduleAutoEntry() { return module().autoEntryView.load(); }
// moduleLoaded takes the module's mutex, which is not recursive, so code that runs with it held,
// such as moduleGlobalsInit, must not call this.
qrv::FuzzyMatcher* moduleFuzzyMatcher() { return moduleLoaded() ? &module().fuzzy : nullptr; }

}  // namespace qrvgl
