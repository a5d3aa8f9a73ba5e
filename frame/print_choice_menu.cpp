/*
 * Pops up the print menu and answers a print choice by posting Accepted for the given button, as
 * if it had been pressed; any other answer posts nothing.
 */
#include "frame/print_choice_menu.h"

#include "runtime/windows/display.h"
#include "runtime/windows/event.h"
#include "runtime/windows/window.h"
#include "suite/services/report_globals.h"

namespace qrv {

namespace {
constexpr const char* kPrintMenu = "&Preview the Report to Screen|Print Report Directly to Default Printer|Cancel";
}

void offerPrintChoice(Window& window, std::string_view printButton) {
    switch (
        Display::current().popupMenu({.items = kPrintMenu, .icons = {"~preview.ico", "~print.ico", "~cross.ico"}})) {
        case 1: window.post(Ev::Accepted, window.id(printButton)); break;
        case 2:
            // Cleared before the post; choice 1 leaves the flag as it stands.
            GLO_PRINTPREVIEW = 0;
            window.post(Ev::Accepted, window.id(printButton));
            break;
        default: break;
    }
}

}  // namespace qrv
