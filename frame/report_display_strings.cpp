/*
 * Keeps one process-wide set of report window texts and replaces it as a whole on a load. A table
 * ties a settings key to the member it fills, its built-in text and its greatest width; the load
 * walks that table, takes the entry found in the settings file or else a fallback, and cuts it to
 * the width. One mutex guards both the set and the folder for bare file names, and readers get
 * copies, so a report keeps the texts it started with even if another load follows.
 */
#include "frame/report_display_strings.h"

#include <filesystem>
#include <mutex>

#include "frame/report_display_strings_ini.h"
#include "runtime/values/field_types.h"

namespace qrv {
namespace {

constexpr const char* kSection = "DISPLAY STRINGS 2.0";

// The pointer to member lets one loop fill the whole struct: a new text needs its member and a row
// in the table below. One whose default comes from the caller also needs its line in
// ReportDisplayStrings.
struct Entry {
    const char* key;
    std::string ReportTexts::*field;
    const char* defaultText;  // nullptr: taken from the caller
    size_t width;
};

// The entries in the order they are read.
const Entry kEntries[] = {
    {"ProgWinTitlePrvw", &ReportTexts::ProgWinTitlePrvw, "Generating Report", 63},
    {"ProgWinTitlePrnt", &ReportTexts::ProgWinTitlePrnt, "Printing Report", 63},
    {"ProgWinPctText", &ReportTexts::ProgWinPctText, "% Completed", 63},
    {"ProgWinRecText", &ReportTexts::ProgWinRecText, "Records Read", 63},
    {"ProgWinUsrText", &ReportTexts::ProgWinUsrText, nullptr, 63},
    {"PrinterDlgTitle", &ReportTexts::PrinterDlgTitle, "Report Destination", 63},
    {"AskPrvwDialogTitle", &ReportTexts::AskPrvwDialogTitle, nullptr, 63},
    {"AskPrvwDialogText", &ReportTexts::AskPrvwDialogText, nullptr, 63},
    {"CancelAreYouSureTitle", &ReportTexts::CancelAreYouSureTitle, "Question", 63},
    {"CancelAreYouSureText", &ReportTexts::CancelAreYouSureText, "Are you sure you want to CANCEL this Report?", 63},
    {"CancelPrvwPartialTitle", &ReportTexts::CancelPrvwPartialTitle, "Question", 63},
    {"CancelPrvwPartialText", &ReportTexts::CancelPrvwPartialText,
     "Report Cancellation Requested!||Preview Report generated so far?", 127},
    {"NoDfltPrtrTitle", &ReportTexts::NoDfltPrtrTitle, "WARNING!", 63},
    {"NoDfltPrtrText", &ReportTexts::NoDfltPrtrText,
     "Warning:  No DEFAULT Printer Driver Found!||Printing may not occur correctly (or at all)|without a Default "
     "printer assigned.||Use CONTROL PANEL (PRINTERS) to set a|printer as your Default.||Continue with report anyway?",
     254},
    {"NothingToPrvwTitle", &ReportTexts::NothingToPrvwTitle, "NOTE...", 63},
    {"NothingToPrvwText", &ReportTexts::NothingToPrvwText, "Nothing to Preview.", 63},
    {"NothingToPrntTitle", &ReportTexts::NothingToPrntTitle, "NOTE...", 63},
    {"NothingToPrntText", &ReportTexts::NothingToPrntText, "Nothing to Print.", 63},
    {"AsciiOutTitle", &ReportTexts::AsciiOutTitle, "Save to what Filename?", 63},
    {"AsciiOutMasks", &ReportTexts::AsciiOutMasks, "Text|*.TXT|All Files|*.*", 63},
    {"DynLblErrTitle", &ReportTexts::DynLblErrTitle, "Problem!", 63},
    {"DynLblErrText1", &ReportTexts::DynLblErrText1, "Sorry!||", 63},
    {"DynLblErrText2", &ReportTexts::DynLblErrText2, "||Does not support paper type:", 63},
    {"ButtonYesNoCancel", &ReportTexts::ButtonYesNoCancel, "&Yes|&No|&Cancel", 63},
    {"ButtonYesNo", &ReportTexts::ButtonYesNo, "&Yes|&No", 63},
    {"ButtonYes", &ReportTexts::ButtonYes, "&Yes", 63},
    {"ButtonYesNoIgnore", &ReportTexts::ButtonYesNoIgnore, "&Yes|&No|&Ignore", 63},
    {"ButtonOk", &ReportTexts::ButtonOk, "&Ok", 63},
};

// Rows without a built-in text become blank here, because no caller has supplied one before the
// first load.
ReportTexts builtInTexts() {
    ReportTexts t;
    for (const Entry& e : kEntries) t.*e.field = e.defaultText ? e.defaultText : "";
    return t;
}

// Guards what texts() and settingsFolder() refer to. Both hand out bare references, so call them
// with this mutex held.
std::mutex textsLock;
ReportTexts& texts() {
    static ReportTexts t = builtInTexts();
    return t;
}
std::string& settingsFolder() {
    static std::string f;
    return f;
}

}  // namespace

void setReportSettingsFolder(const std::string& folder) {
    std::lock_guard lock(textsLock);
    settingsFolder() = folder;
}

std::string reportSettingsFolder() {
    std::lock_guard lock(textsLock);
    return settingsFolder();
}

void ReportDisplayStrings(std::string_view askText, std::string_view askTitle, std::string_view userText,
                          std::string_view settingsFile) {
    // A longer name is cut to 62 characters, not refused.
    std::string file(clipView(cutToChars(settingsFile, 62)));
    if (file.empty()) file = "WIN.INI";
    const std::filesystem::path p(file);
    // A name such as "texts/x.ini" has a folder of its own and is used as it stands.
    if (!p.has_parent_path()) {
        // This call takes textsLock itself, and the mutex is not recursive, so it has to come
        // before the lock at the end of this function.
        const std::string folder = reportSettingsFolder();
        if (!folder.empty()) file = (std::filesystem::path(folder) / p).string();
    }
    const SettingsSection section = readSettingsSection(file, kSection);
    ReportTexts loaded;
    for (const Entry& e : kEntries) {
        std::string fallback = e.defaultText ? e.defaultText : "";
        // These three fallbacks come from the caller; an entry in the settings file still wins
        // over them.
        if (e.field == &ReportTexts::ProgWinUsrText) fallback = std::string(userText);
        if (e.field == &ReportTexts::AskPrvwDialogTitle) fallback = std::string(askTitle);
        if (e.field == &ReportTexts::AskPrvwDialogText) fallback = std::string(askText);
        const auto found = section.find(e.key);
        // An entry that is present but empty blanks its text, since the fallback is for a missing
        // key.
        loaded.*e.field = cutToChars(found != section.end() ? found->second : fallback, e.width);
    }
    std::lock_guard lock(textsLock);
    // The new set was built outside the lock, so readers wait just for this move and see either
    // the old texts or the new ones.
    texts() = std::move(loaded);
}

ReportTexts reportTexts() {
    std::lock_guard lock(textsLock);
    return texts();
}

}  // namespace qrv
