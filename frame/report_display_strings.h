#pragma once
// The texts of the report progress, preview, printer and cancel windows, read once per report
// run from section "DISPLAY STRINGS 2.0" of a settings file so an installation can reword or
// translate them; a missing entry takes its built-in text.

#include <string>
#include <string_view>

namespace qrv {

struct ReportTexts {
    std::string ProgWinTitlePrvw, ProgWinTitlePrnt, ProgWinPctText, ProgWinRecText, ProgWinUsrText, PrinterDlgTitle,
        AskPrvwDialogTitle, AskPrvwDialogText, CancelAreYouSureTitle, CancelAreYouSureText, CancelPrvwPartialTitle,
        CancelPrvwPartialText, NoDfltPrtrTitle, NoDfltPrtrText, NothingToPrvwTitle, NothingToPrvwText,
        NothingToPrntTitle, NothingToPrntText, AsciiOutTitle, AsciiOutMasks, DynLblErrTitle, DynLblErrText1,
        DynLblErrText2, ButtonYesNoCancel, ButtonYesNo, ButtonYes, ButtonYesNoIgnore, ButtonOk;
};

// Loads the texts; every report calls it with ("Do you wish to PREVIEW this Report?", "Preview",
// "", "ZUVAZAZU.INI"). A blank file name reads "WIN.INI". A name without a folder is looked up
// in the report settings folder.
void ReportDisplayStrings(std::string_view askText, std::string_view askTitle, std::string_view userText,
                          std::string_view settingsFile);

// A copy of the texts last loaded (the built-in texts before the first load).
ReportTexts reportTexts();

// The folder where bare settings file names are looked up (default: the current folder).
void setReportSettingsFolder(const std::string& folder);
std::string reportSettingsFolder();

}  // namespace qrv
