#pragma once
// PLAYTRAINING: plays the training video of a window. Procedures take no arguments, so the
// window's Training button names its video first (playTrainingVideo does both):
//
//     qrv::setTrainingVideoCode("GLFP");
//     qrv::PlayTraining();
//
// No training videos are installed with this module: the procedure says so for the code given.

#include <string>
#include <string_view>

namespace qrv {

class Window;

void setTrainingVideoCode(std::string_view code);  // process-wide; the last one set is played
std::string trainingVideoCode();
std::string trainingVideoMissingText(std::string_view code);

void PlayTraining();

// A window's training button: plays the video `code`, then moves the focus on as the Tab key does.
void playTrainingVideo(Window& window, std::string_view code);

}  // namespace qrv
