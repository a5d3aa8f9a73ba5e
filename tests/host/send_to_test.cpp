// Send To's text file, in an installation as the host keeps it: the list can never be written over
// the company's or the installation's own files, and an existing file is replaced only when the user
// says so.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/host/signed_in_installation.h"
#include "runtime/records/database.h"
#include "support/test_driver.h"

namespace {

using namespace qrv;
namespace fs = std::filesystem;

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::string integrity(const fs::path& database) {
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        else answer = sqlite3_errmsg(db);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return answer;
}

class SendTo : public test::SignedInInstallation {
protected:
    // Sends the chart of accounts to `file`; the message shown then, "" when none.
    std::string sendChartTo(const fs::path& file, const char* replaceAnswer = "&No") {
        auto ui = TestDriver::start("BROWSEGLMASTER");
        ui.press("?SendTo").choosePopup("Text File...").answerFile(file.string());
        std::string shown;
        if (ui.showsMessage()) {
            shown = ui.message().text;
            ui.answer(shown.find("already exists") != std::string::npos ? replaceAnswer : "&OK");
        }
        ui.press("?Close");
        return shown;
    }
};

TEST_F(SendTo, NeverWritesOverAFileOfTheInstallation) {
    const fs::path company = folders_->company("DEMO") / kCompanyDatabaseName;
    const fs::path control = folders_->control() / kControlDatabaseName;
    const fs::path settings = folders_->hostSettingsFile();
    std::ofstream(settings, std::ios::app) << "[User ADM]\nPrintPreview=1\n";
    const fs::path away = folder_->path() / "away";
    fs::create_directories(away);
    fs::create_symlink(company, away / "chart.txt");  // a link that leads to the database
    fs::create_hard_link(control, away / "control-copy.txt");  // another name for the control database
    for (const fs::path& target :
         {company, control, settings, fs::path(company.string() + "-wal"), folders_->company("DEMO") / "chart.txt",
          away / "chart.txt", away / "control-copy.txt", away / "company.SQLITE"}) {
        SCOPED_TRACE(target.string());
        const bool existed = fs::exists(target);
        const std::string before = existed ? contents(target) : "";
        EXPECT_NE(sendChartTo(target).find("cannot be written"), std::string::npos);
        EXPECT_EQ(fs::exists(target), existed);
        if (existed) { EXPECT_EQ(contents(target), before); }
    }
    EXPECT_EQ(integrity(company), "ok");
    EXPECT_EQ(integrity(control), "ok");
}

TEST_F(SendTo, ReplacesAnExistingFileOnlyWhenTheUserSaysSo) {
    const fs::path list = folder_->path() / "chart.txt";
    EXPECT_EQ(sendChartTo(list), "");
    const std::string written = contents(list);
    EXPECT_NE(written.find("Account"), std::string::npos) << written;
    std::ofstream(list, std::ios::trunc) << "keep me";
    EXPECT_NE(sendChartTo(list, "&No").find("already exists"), std::string::npos);
    EXPECT_EQ(contents(list), "keep me");
    sendChartTo(list, "&Yes");
    EXPECT_EQ(contents(list), written);
}

}  // namespace
