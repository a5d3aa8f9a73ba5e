/*
 * Places a checking account entry on a form and keeps the name beside it current. The entry edits
 * the shared limit set, while the name passes through one string per thread that the window's text
 * control shows.
 */
#include "reports/balances/checking_account_entry.h"

#include "data/glmaster.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/records/limits.h"

namespace qrv {

namespace {
thread_local std::string checkingAccountName;  // what the name beside the entry shows
}  // namespace

void addCheckingAccount(Window& w, const Control& parent, int x, int y) {
    w.prompt("?GLL:AccountFrom:Prompt", "Checking Account", {x, y, 62, 10}).in(parent);
    w.entry("?GLL:AccountFrom", {x + 64, y, 56, 10}, GLL.AccountFrom, "@s10").in(parent);
    w.button("?AccountFromLookup", "...", {x + 122, y, 12, 10}).in(parent);
    w.string("?AccountName", "", {x + 138, y, 120, 10}).use(checkingAccountName).in(parent);
}

void showCheckingAccountName(Window& w) {
    LocalRecord<GLMASTERRecord> a;
    a.rec.AccountNumber = GLL.AccountFrom.str();
    // A failed fetch stores an empty string, so the previous account's name does not stay beside
    // the new number.
    checkingAccountName =
        a.file().tryFetch("KEYACCOUNT") == 0 ? clip(cutToChars(a.rec.Description.str(), 35)) : std::string();
    w.displayAll();
}

}  // namespace qrv
