/*
 * Holds one video code for the process and answers a request to play it with an information box.
 * playTrainingVideo stores the code, PlayTraining reads it back for the text, and the focus then
 * moves on.
 */
#include "suite/services/play_training.h"

#include <mutex>

#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/windows/window.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

std::mutex codeMutex;
// Built on first use and returned by reference, so callers must hold codeMutex while they touch
// it.
std::string& storedCode() {
    static std::string code;
    return code;
}

}  // namespace

void setTrainingVideoCode(std::string_view code) {
    std::lock_guard lock(codeMutex);
    storedCode() = clip(code);
}

std::string trainingVideoCode() {
    std::lock_guard lock(codeMutex);
    return storedCode();
}

std::string trainingVideoMissingText(std::string_view code) {
    if (code.empty()) return "No training video was named for this window.";
    return "The training video \"" + std::string(code) + "\" is not installed.";
}

void PlayTraining() { message(trainingVideoMissingText(trainingVideoCode()), "Training", Icon::Information); }

void playTrainingVideo(Window& window, std::string_view code) {
    setTrainingVideoCode(code);
    PlayTraining();
    window.pressKey(Key::Tab);
}

QRV_REGISTER_PROCEDURE("PLAYTRAINING", &PlayTraining);

}  // namespace qrv
