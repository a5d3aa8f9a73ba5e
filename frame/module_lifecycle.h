#pragma once
// Start-up and shutdown of the module.
//
// The host (and tests) run, in this order:
//   ModuleLoad(commandLine, currentFolder)   what loading the library does: builds the module's
//                                            objects, puts its own error and settings managers in
//                                            force, sets up the kits, writes the trace lines;
//   QRVGL_INIT(errors, settings)             once: the host's managers (either may be null) take
//                                            over, the module's file managers report through the
//                                            error manager in force, the sibling modules start;
//   ... procedures run ...
//   QRVGL_KILL()                             once: the sibling modules shut down;
//   ModuleUnload()                           what unloading the library does: waits for the
//                                            procedures that others started on their own threads,
//                                            closes the kits, clears the managers in force,
//                                            destroys the objects.
// A second QRVGL_INIT or QRVGL_KILL does nothing; they are independent of each other. ModuleLoad
// while loaded and ModuleUnload while not loaded do nothing. Load and unload may be repeated
// (tests do), each load starting afresh.
//
// File managers that start on other threads after QRVGL_INIT report through the error manager in
// force, which is process-wide, so every procedure's file errors reach the host's manager.

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace qrv {
class ErrorManager;
class SettingsManager;
}  // namespace qrv

namespace qrvgl {

void ModuleLoad(std::string_view commandLine, const std::filesystem::path& currentFolder);
void ModuleUnload();
bool moduleLoaded();

void QRVGL_INIT(qrv::ErrorManager* errors, qrv::SettingsManager* settings);
void QRVGL_KILL();

// Switches remembered entries on or off as GLO:EASYAUTOENTRY says and moves their store into the
// company's data folder (DATAPATH).
void TOGGLEEASYAUTOENTRYGL();
// The same with the two values given.
void toggleEasyAutoEntry(int32_t easyAutoEntry, std::string_view dataPath);

// The module's own managers (nullptr when not loaded).
qrv::ErrorManager* moduleErrorManager();
qrv::SettingsManager* moduleSettingsManager();

}  // namespace qrvgl
