/*
 * Does a station's work on a company: sets it up, adds accounts and adds periods. Setup inserts
 * its records directly, while the additions go through the program's own windows, driven by
 * TestDriver. openCompany sets the session values the process works with, so it must come before
 * any addition; setUpCompany calls it itself. The work functions answer an empty string on success
 * and otherwise the reason, which is the form startChild expects.
 */
#include "tests/crash/station_work.h"

#include <array>

#include "accounts/account_form_placement.h"
#include "accounts/account_form_procedures.h"
#include "accounts/account_form_statement_placement.h"
#include "accounts/statement_placement_tab.h"
#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/glstmt.h"
#include "data/systems.h"
#include "ledger/balance_rows.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "statement_design/design_state.h"
#include "suite/services/session_globals.h"
#include "support/test_driver.h"

namespace qrvtest {

using namespace qrv;

namespace {

// An open message is looked at first, since its text says most about why a step stopped.
std::string whatShows(const TestDriver& ui) {
    if (ui.showsMessage()) return "\"" + ui.message().title + "\": " + ui.message().text;
    return ui.finished() ? "ended without completing" : "still open";
}

std::string addLine(const char* type, const char* description, uint16_t sort) {
    LocalRecord<GLGROUPRecord> g;
    g.rec.StatementID = 1;
    g.rec.TYPE = type;
    g.rec.Description = description;
    g.rec.SortID = sort;
    return g.file().tryInsert() == 0 ? "" : g.file().errorText();
}

// Station 1 has the numbers whose thousands are 1: with 1001 and 1002 stored it gets 1002, with
// none 1000, so that its first account becomes 1001. All accounts are read, and each number must
// start with digits or stoi throws.
int highestAccountOf(int station) {
    LocalRecord<GLMASTERRecord> a;
    int highest = station * 1000;
    a.file().set("KEYACCOUNT");
    while (a.file().tryNext() == 0) {
        const int number = std::stoi(a.rec.AccountNumber.str());
        if (number / 1000 == station && number > highest) highest = number;
    }
    return highest;
}

}  // namespace

void openCompany(const std::string& folder, bool placing) {
    setDataFolder(folder);
    setControlFolder(folder);
    INIPATH.set(Str<255>(folder));
    USERID.set(Str<3>("ABC"));
    ACCNUMLEN.set(std::array<uint8_t, 3>{2, 1, 1});
    GLO_LOGUSERACTIVITY = 0;
    CURRENTFISCALPERIOD = 1;
    MULTIPLESTATEMENTS = 0;
    CurrentFormat = 0;
    // Set both ways, so that the outcome does not hang on an earlier call.
    if (placing) installAccountFormStatementPlacement();
    else setAccountFormPlacement({});
}

std::string setUpCompany(const std::string& folder) {
    openCompany(folder, false);
    LocalRecord<SYSTEMSRecord> sys;
    if (sys.file().tryInsert() != 0) return sys.file().errorText();
    // January to March 2024, all in quarter 1. No balance rows are needed yet, as there is no
    // account to pair the periods with.
    for (int month = 1; month <= 3; ++month) {
        LocalRecord<GLFISCALRecord> p;
        const Date begin = makeDate(month, 1, 2024);
        p.rec.Description = monthAbbrev(month) + " 2024";
        p.rec.FPLabel = monthAbbrev(month) + "24";
        p.rec.BeginDate = begin;
        p.rec.EndDate = lastDayOfMonth(begin);
        p.rec.Quarter = 1;
        p.rec.Status = "O";
        if (p.file().tryInsert() != 0) return p.file().errorText();
    }
    std::string failure = addLine("H", "Balance Sheet", 1);
    if (failure.empty()) failure = addLine("T", "Total Assets", 2);
    return failure;
}

// The number comes from the accounts stored at this moment, so one that a killed station managed
// to add is counted and not given again.
std::string addNextAccount(int station, bool place) {
    const std::string number = std::to_string(highestAccountOf(station) + 1);
    auto ui = TestDriver::start(
        [] {
            // GLM outlives a single addition, so it is emptied before the form starts.
            GLM = GLMASTERRecord{};
            UpdateGLMaster();
        },
        InsertRecord);
    ui.type("?GLM:AccountNumber", number).type("?GLM:Description", "Account " + number);
    if (place) {
        ui.chooseTab("?Tab:FinancialStatement");
        // Last before the total: the lines above keep their places, so each addition writes as much.
        const int aboveTotal = ui.rowCount(StatementPlacementTab::kList) - 1;
        ui.dragAndDrop(StatementPlacementTab::kDragArea, 1, StatementPlacementTab::kList, aboveTotal);
    }
    ui.press("?OK");
    // Both are needed: a form may still be open, held by a message, or may have ended without
    // completing the insert.
    if (!ui.finished() || ui.response() != RequestCompleted) return "adding account " + number + ": " + whatShows(ui);
    return {};
}

std::string addPeriods(int count) {
    auto ui = TestDriver::start("INSERTMULTIPLEPERIODS");
    ui.type("?PeriodsToAdd", std::to_string(count));
    // A month already in the field is kept; December is chosen only when it comes up empty.
    if (ui.text("?FiscalYearEndMonth").empty()) ui.choose("?FiscalYearEndMonth", "December");
    ui.press("?Proceed");
    if (ui.showsMessage() && ui.message().title == "Confirm Adding Multiple Fiscal Periods")
        ui.answer("&Yes");  // asked for more than one
    // The closing message is the sign of success. It has to be answered before the window can
    // finish, so finished is checked only after that.
    if (!ui.showsMessage() || ui.message().title != "Process Complete") return "adding periods: " + whatShows(ui);
    ui.answer("&OK");
    return ui.finished() ? "" : "adding periods: " + whatShows(ui);
}

}  // namespace qrvtest
