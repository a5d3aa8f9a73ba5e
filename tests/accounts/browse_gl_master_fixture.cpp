#include "tests/accounts/browse_gl_master_fixture.h"

#include "data/glmaster.h"
#include "data/glstmt.h"
#include "data/gltrans.h"
#include "runtime/records/database.h"
#include "runtime/records/file_manager.h"
#include "runtime/windows/form.h"
#include "runtime/files/ini_file.h"
#include "suite/records/installation_files.h"
#include "suite/records/notes.h"
#include "suite/services/call_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrvtest {

using namespace qrv;

// Tests count on this data: 1010 is the only inactive account, 2200 the only card account, and in
// number order 4000 is row 7 and 6000 row 8. A new entry shifts those rows.
const std::vector<AccountRow> kChart = {
    {"1000", "Operating Checking", "C", 1},   {"1010", "Old Payroll Checking", "C", 0},
    {"1100", "Contract Receivables", "R", 1}, {"2100", "Subcontracts Payable", "B", 1},
    {"2000", "Trade Payables", "P", 1},       {"2200", "Fuel Card", "V", 1},
    {"4000", "Contract Income", "S", 1},      {"6000", "Office Supplies", "U", 1},
};

namespace {

// The account form where the program has none: deletes at once, and adds or changes an account.
void StandInAccountForm() {
    // Deletes without opening a window. The record is read again by its record number first, and
    // if either the read or the delete fails, the caller gets RequestCancelled.
    if (globalRequest() == DeleteRecord) {
        globalRequest() = NoRequest;
        globalResponse() = access(GLM).tryFetch("KEYRECORDID") == 0 && access(GLM).tryDeleteRecord() == 0
                               ? RequestCompleted
                               : RequestCancelled;
        return;
    }
    Window w("Stand-in Account Form", {0, 0, 200, 100});
    w.entry("?GLM:AccountNumber", {}, GLM.AccountNumber);
    w.entry("?GLM:Description", {}, GLM.Description);
    w.button("?OK", "OK", {});
    w.button("?Cancel", "Cancel", {});
    struct M : Form {
        using Form::Form;
        // The record is prepared before the window opens, so when PrimeUpdate does not answer
        // GoOn, the form ends without showing anything.
        int Init() override {
            if (int level = Form::Init()) return level;
            OkControl = window().id("?OK");
            AddItem(window().id("?Cancel"), RequestCancelled);
            if (PrimeUpdate() != Level::GoOn) return Level::DealtWith;
            Open();
            return Level::GoOn;
        }
    } m(w, access(GLM));
    globalResponse() = m.Run();
}

void registerAccountFormOnce() {
    // A local static runs its initializer once per program run, so the many SetUp calls register
    // the form a single time, and a form already registered is kept.
    static const bool registered = [] {
        if (!ProcedureRegistry::instance().contains("UPDATEGLMASTER"))
            ProcedureRegistry::instance().add("UPDATEGLMASTER", &StandInAccountForm);
        return true;
    }();
    (void)registered;
}

}  // namespace

void AccountListTest::SetUp() {
    registerAccountFormOnce();
    setDataFolder(folder.path().string());
    setControlFolder(folder.path().string());
    INIPATH.set(Str<255>(folder.path().string()));
    USERID.set(Str<3>("ABC"));
    REPORTFILTER.set(Str<3000>());
    GLO_LOGUSERACTIVITY = 0;
}

// Runs before the fixture and its scratch folder are destroyed, so no file is still open in that
// folder. The buffers and globals outlive the test, hence the clearing.
void AccountListTest::TearDown() {
    GLO_LOGUSERACTIVITY = 0;
    REPORTFILTER.set(Str<3000>());
    access(GLM).close();
    access(USR).close();
    access(USL).close();
    access(NOTE).close();
    access(GLG).close();
    access(GLGM).close();
    access(GLT).close();
    access(GLBAL).close();
}

void AccountListTest::addUser(uint8_t mayChangeAccounts) {
    // The shared buffer still holds the last record used, and its values would go into the new
    // one.
    access(USR).clearBuffer();
    USR.USERID = "ABC";
    USR.MayChangeAccounts = mayChangeAccounts;
    ASSERT_EQ(access(USR).tryInsert(), 0);
}

uint32_t AccountListTest::addAccount(const AccountRow& a) {
    access(GLM).clearBuffer();
    GLM.AccountNumber = a.number;
    GLM.Description = a.description;
    GLM.AccountType = a.type;
    GLM.Active = a.active;
    // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void.
    EXPECT_EQ(access(GLM).tryInsert(), 0);
    return GLM.RECORDID;
}

bool AccountListTest::accountExists(const std::string& number) {
    // A separate record leaves the shared GLM buffer, which the test or the list may be using, as
    // it is.
    GLMASTERRecord rec;
    rec.AccountNumber = number;
    bool found = access(rec).tryFetch("KEYACCOUNT") == 0;
    releaseAccess(&rec);
    return found;
}

void AccountListTest::writeSwitches(const std::string& entry) {
    ASSERT_TRUE(IniFile(joinWindowsPath(folder.path().string(), "\\Quorvel.ini"))
                    .write("Morvast Quorvel", "GLAccounts", entry));
}

std::string AccountListTest::switchesEntry() {
    // The default "(none)" tells an entry that was never written from an empty one.
    return IniFile(joinWindowsPath(folder.path().string(), "\\Quorvel.ini"))
        .read("Morvast Quorvel", "GLAccounts", "(none)");
}

std::vector<std::string> AccountListTest::listed(const TestDriver& ui, const char* list) {
    std::vector<std::string> numbers;
    for (int r = 1; r <= ui.rowCount(list); ++r) numbers.push_back(std::string(clipView(ui.cell(list, r, 1))));
    return numbers;
}

void AccountListTest::confirmFormDelete(TestDriver& ui) {
    if (!ui.finished() && ui.showsMessage() && ui.message().title == "Confirm Delete") ui.answer(1);
}

}  // namespace qrvtest
