/*
 * Fills, extends, shrinks and reads one shared pick list of accounts. Each public function holds
 * the queue's lock until it returns, so other users of the lock see a fill or an addition only
 * together with its sort. Taking a row out needs no sort, as the remaining rows keep their order.
 */
#include "accounts/account_drop_queue.h"

#include "data/glmaster.h"
#include "data/systems.h"
#include "runtime/records/file_manager.h"

namespace qrv {

SharedQueue<AccountDropQRow> AccountDropQ;

namespace {

void sortByAccount(Queue<AccountDropQRow>& q) { q.sort(asc(&AccountDropQRow::DQACCOUNT)); }

// The three special accounts that are never distributed to.
std::vector<std::string> specialAccounts() {
    SYSTEMSRecord sys;
    FileManager& f = access(sys);
    // Only the first set-up record counts; without one the result is empty and no account is left
    // out as special.
    f.setRecordOrder();
    std::vector<std::string> out;
    if (f.tryNext() == 0)
        out = {sys.RetainedEarningsAccount.str(), sys.CurrentEarningsAccount.str(), sys.SuspenseAccount.str()};
    releaseAccess(&sys);
    return out;
}

}  // namespace

void fillAccountDropQIfEmpty() {
    auto q = AccountDropQ.lock();
    // Tested under the same lock as the fill, so two threads cannot both fill the list.
    if (!q->empty()) return;
    const std::vector<std::string> special = specialAccounts();
    GLMASTERRecord account;
    FileManager& f = access(account);
    f.set("KEYACCOUNT");
    while (f.tryNext() == 0) {
        if (account.DISTRIBUTION == 1 || account.AccountNumber.str().empty()) continue;
        bool isSpecial = false;
        for (const std::string& s : special) isSpecial = isSpecial || (!s.empty() && account.AccountNumber == s);
        if (isSpecial) continue;
        q->row.DQACCOUNT = account.AccountNumber.str();
        q->row.DQDESCRIPTION = account.Description.str();
        q->add();
    }
    releaseAccess(&account);
    sortByAccount(*q);
}

void addToAccountDropQ(std::string_view accountNumber, std::string_view description) {
    auto q = AccountDropQ.lock();
    q->row.DQACCOUNT = accountNumber;
    q->row.DQDESCRIPTION = description;
    q->add();
    sortByAccount(*q);
}

std::optional<AccountDropQRow> takeFromAccountDropQ(std::string_view accountNumber) {
    auto q = AccountDropQ.lock();
    // Cut to 10 characters like the stored number, so "1234567890AB" finds the row "1234567890".
    Str<10> key(accountNumber);
    if (!q->getIf([&](const AccountDropQRow& r) { return r.DQACCOUNT == key; })) return std::nullopt;
    AccountDropQRow taken = q->row;
    q->remove();
    return taken;
}

std::string accountDropDescription(std::string_view accountNumber) {
    auto q = AccountDropQ.lock();
    Str<10> key(accountNumber);
    // get() loads each row into the queue's shared row buffer, so its content is saved and put
    // back after the search.
    AccountDropQRow saved = q->row;
    std::string found;
    for (size_t i = 1; i <= q->records(); ++i) {
        if (q->get(i) && q->row.DQACCOUNT == key) {
            found = q->row.DQDESCRIPTION.str();
            break;
        }
    }
    q->row = saved;
    return found;
}

}  // namespace qrv
