/*
 * Checks where the report dialogs' texts come from: built-in defaults, the caller's arguments, and
 * a settings file that overrides both. A test writes its settings file into a temporary folder,
 * calls ReportDisplayStrings to load the texts, then reads them back with reportTexts(). The
 * folder must be set first, which SetUp does.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdlib.h>

#include "frame/report_display_strings.h"

namespace qrv {
namespace {

struct DisplayStrings : ::testing::Test {
    std::string folder;
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "qrvds-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable string, which afterwards holds
        // the real path.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        folder = tmpl;
        setReportSettingsFolder(folder);
    }
    void TearDown() override {
        // Unset before the folder is deleted, so the setting does not outlive it.
        setReportSettingsFolder("");
        std::filesystem::remove_all(folder);
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(folder + "/" + name) << text; }
};

TEST_F(DisplayStrings, DefaultsAndTheCallersTexts) {
    ReportDisplayStrings("Do you wish to PREVIEW this Report?", "Preview", "", "ZUVAZAZU.INI");
    const ReportTexts t = reportTexts();
    EXPECT_EQ(t.ProgWinTitlePrvw, "Generating Report");
    EXPECT_EQ(t.AskPrvwDialogText, "Do you wish to PREVIEW this Report?");
    EXPECT_EQ(t.AskPrvwDialogTitle, "Preview");
    EXPECT_EQ(t.ProgWinUsrText, "");
    EXPECT_EQ(t.CancelPrvwPartialText, "Report Cancellation Requested!||Preview Report generated so far?");
    EXPECT_EQ(t.NoDfltPrtrText.substr(0, 43), "Warning:  No DEFAULT Printer Driver Found!|");
    EXPECT_EQ(t.ButtonYesNoCancel, "&Yes|&No|&Cancel");
    EXPECT_EQ(t.ButtonOk, "&Ok");
}

TEST_F(DisplayStrings, EntriesOfTheSettingsFileWinEvenWhenEmpty) {
    // The entry under [Other] must be ignored, the section name matches in any case, and blanks
    // round "=" are dropped.
    write("ZUVAZAZU.INI",
          "[Other]\nButtonOk=wrong section\n"
          "[display strings 2.0]\n"
          "ButtonOk = &Aceptar\n"
          "ProgWinPctText=\n"
          "AskPrvwDialogTitle=Vista previa\n"
          "ProgWinTitlePrvw=" +
              std::string(80, 'x') +
              "\n"
              "CancelPrvwPartialText=" +
              std::string(200, 'y') +
              "\n"
              "NoDfltPrtrText=" +
              std::string(300, 'z') + "\n");
    // The trailing blanks are not part of the file name.
    ReportDisplayStrings("Ask?", "Preview", "user", "ZUVAZAZU.INI   ");
    const ReportTexts t = reportTexts();
    EXPECT_EQ(t.ButtonOk, "&Aceptar");
    EXPECT_EQ(t.ProgWinPctText, "");  // present but empty: empty, not the default
    EXPECT_EQ(t.AskPrvwDialogTitle, "Vista previa");
    EXPECT_EQ(t.AskPrvwDialogText, "Ask?");
    EXPECT_EQ(t.ProgWinUsrText, "user");
    // Overlong entries are cut, not refused: 80 characters to 63, 200 to 127 and 300 to 254.
    EXPECT_EQ(t.ProgWinTitlePrvw, std::string(63, 'x'));
    EXPECT_EQ(t.CancelPrvwPartialText, std::string(127, 'y'));
    EXPECT_EQ(t.NoDfltPrtrText, std::string(254, 'z'));
}

TEST_F(DisplayStrings, ABlankFileNameReadsWinIni) {
    write("WIN.INI", "[DISPLAY STRINGS 2.0]\nButtonYes=&Oui\n");
    ReportDisplayStrings("a", "b", "", "   ");
    EXPECT_EQ(reportTexts().ButtonYes, "&Oui");
}

}  // namespace
}  // namespace qrv
