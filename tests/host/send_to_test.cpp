// Send To's text file, in an installation as the host keeps it: the list can never be written over
// the company's or the installation's own files, an existing file is replaced only when the user
// says so, and the file lands in the folder its name was checked in.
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
    const fs::path data = folders_->company("DEMO");
    const fs::path company = data / kCompanyDatabaseName;
    const fs::path control = folders_->control() / kControlDatabaseName;
    const fs::path settings = folders_->hostSettingsFile();
    std::ofstream(settings, std::ios::app) << "[User ADM]\nPrintPreview=1\n";
    const fs::path away = folder_->path() / "away";
    fs::create_directories(away);
    fs::create_directories(data / "Attachments");
    std::ofstream(data / "Attachments" / "1") << "an attachment's stored copy";
    std::ofstream(data / "posting.lock") << "";
    fs::create_symlink(company, away / "chart.txt");  // a link that leads to the database
    fs::create_hard_link(control, away / "control-copy.txt");  // another name for the control database
    for (const fs::path& target : {company, control, settings, fs::path(company.string() + "-wal"),
                                   data / "posting.lock", data / "Attachments" / "1", data / "EasyAutoEntry.tps",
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
    // Any other name in the company's data folder is the user's to write.
    EXPECT_EQ(sendChartTo(data / "chart.txt"), "");
    EXPECT_NE(contents(data / "chart.txt").find("Account"), std::string::npos);
    fs::remove(data / "chart.txt");
}

// The folder checked is the folder written: one swapped for a link to another while the question
// whether to replace the file waits takes nothing, and the list lands where its name was checked.
TEST_F(SendTo, AFolderSwappedForALinkWhileTheQuestionWaitsTakesNothing) {
    const fs::path reports = folder_->path() / "reports", checked = folder_->path() / "reports-checked",
                   away = folder_->path() / "elsewhere";
    fs::create_directories(reports);
    fs::create_directories(away);
    std::ofstream(reports / "chart.txt") << "keep me";
    auto ui = TestDriver::start("BROWSEGLMASTER");
    ui.press("?SendTo").choosePopup("Text File...").answerFile((reports / "chart.txt").string());
    ASSERT_TRUE(ui.showsMessage());
    ASSERT_NE(ui.message().text.find("already exists"), std::string::npos) << ui.message().text;
    fs::rename(reports, checked);
    fs::create_directory_symlink(away, reports);
    ui.answer("&Yes");
    ui.press("?Close");
    EXPECT_TRUE(fs::is_empty(away));
    EXPECT_NE(contents(checked / "chart.txt").find("Account"), std::string::npos);
    fs::remove(reports);
    fs::remove_all(checked);
    fs::remove_all(away);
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
