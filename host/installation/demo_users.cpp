/*
 * Fills the control folder's user file with the demo accounts and later converts the tab rights of
 * accounts already stored there. A fixed table gives names and rights; each entry is paired with a
 * password, either the caller's or a random one, and then written through the shared USR record
 * buffer. USR belongs to the file opened by runRecordWork, so the helpers that touch it run inside
 * such a block. The conversion scans first and opens a unit of work for writing only when the scan
 * finds a right still stored as a byte.
 */
#include "host/installation/demo_users.h"

#include <openssl/rand.h>

#include <array>
#include <optional>
#include <stdexcept>

#include "host/installation/record_work.h"
#include "host/installation/sign_in_failures.h"
#include "runtime/records/unit_of_work.h"
#include "runtime/records/file_manager.h"
#include "runtime/values/text.h"
#include "suite/records/installation_files.h"
#include "suite/services/password_hash.h"

namespace qrv {

namespace {

constexpr size_t kRandomPasswordLength = 12;
// 49 characters, leaving out those easily misread such as i, l, o, 0, 1, B and 8. The rejection
// limit in randomPassword follows from this size, so the string may change without touching the
// loop.
constexpr std::string_view kPasswordAlphabet = "abcdefghjkmnpqrstuvwxyzACDEFGHJKLMNPQRTUVWXY34679";

uint8_t flag(bool on) { return on ? 1 : 0; }
// The account form's tab rights are characters: '0' hides the tab.
uint8_t tabRight(bool sees) { return sees ? '1' : '0'; }

// Expects to run inside runRecordWork on the control store. The buffer is cleared before the
// fields are set so that nothing of the user written before carries over into this one.
void writeUser(const DemoUser& u, const std::string& password) {
    FileManager& f = access(USR);
    f.clearBuffer();
    USR.USERID = u.id;
    USR.FirstName = u.firstName;
    USR.LastName = u.lastName;
    USR.MayPostGL = flag(u.mayPost);
    USR.MayChangeAccounts = flag(u.mayChangeAccounts);
    USR.SeeAccountSetup = tabRight(u.seesSetup);
    USR.SeeFinancialStatement = tabRight(u.seesStatements);
    USR.SeeAccountBalances = tabRight(u.seesBalances);
    USR.SeeDistribution = tabRight(u.seesDistribution);
    USR.MaintainFiscalPeriods = flag(u.maintainsPeriods);
    USR.SetCurrentPeriod = flag(u.setsCurrentPeriod);
    USR.PayrollAmounts = flag(u.seesPayroll);
    USR.ConfidentialPayroll = flag(u.seesConfidential);
    USR.SaveUnbalanced = flag(u.savesUnbalanced);
    USR.BackupBeforePosting = flag(u.backsUpBeforePosting);
    USR.Password = hashPassword(password);
    requireDone(f.tryInsert(), f, "Adding UserFile");
}

}  // namespace

const std::vector<DemoUser>& demoUsers() {
    static const std::vector<DemoUser> users = {
        // id     first      last        post  accts setup stmts bals  dist  fps   curFP pay   conf  unbal backup
        {"ADM", "Dana", "Whitfield", true, true, true, true, true, true, true, true, true, true, true, true,
         "sets the ledger up: every right"},
        {"ACC", "Luis", "Ortega", true, true, true, true, true, true, true, true, true, false, false, true,
         "keeps the books: accounts, periods, posting"},
        {"CLK", "Mia", "Chen", false, false, false, false, true, false, false, false, false, false, false, false,
         "looks balances up"},
    };
    return users;
}

std::string randomPassword() {
    std::string out;
    // Twice the bytes needed, because some are rejected: with 49 characters the limit is 256 - 11
    // = 245, so 11 of 256 values are dropped. One draw nearly always suffices, and the outer loop
    // draws again if it does not.
    unsigned char bytes[kRandomPasswordLength * 2];
    while (out.size() < kRandomPasswordLength) {
        if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("the system gives no random numbers");
        for (unsigned char b : bytes) {
            // Only bytes below the largest multiple of the alphabet's size, so every character is as likely.
            const unsigned limit = 256 - 256 % kPasswordAlphabet.size();
            // Byte 100 gives 100 % 49 = 2, the character 'c'; byte 250 is skipped. The size check
            // ignores the bytes left over once 12 characters stand.
            if (b < limit && out.size() < kRandomPasswordLength) out += kPasswordAlphabet[b % kPasswordAlphabet.size()];
        }
    }
    return out;
}

// Passwords are settled before the record work begins. The returned list holds them in plain text,
// and a random one cannot be recovered from the stored hash, so the caller must pass it on.
std::vector<CreatedUser> writeDemoUsers(const std::string& controlFolder, const std::string& password) {
    std::vector<CreatedUser> created;
    for (const DemoUser& u : demoUsers())
        created.push_back({u.id, std::string(u.firstName) + " " + u.lastName,
                           clip(password).empty() ? randomPassword() : password, u.role});
    runRecordWork(Store::Control, controlFolder, [&] {
        // created was filled in the order of demoUsers(), so the same index means the same user in
        // both.
        for (size_t i = 0; i < created.size(); ++i) writeUser(demoUsers()[i], created[i].password);
    });
    return created;
}

namespace {

// Points into the shared record buffer: after each tryNext the same pointers show the next user's
// rights, and a write through them changes the record about to be saved.
std::array<uint8_t*, 4> tabRights() {
    return {&USR.SeeAccountSetup, &USR.SeeFinancialStatement, &USR.SeeAccountBalances, &USR.SeeDistribution};
}

// The characters '0' and '1' have the codes 48 and 49, so a value of 0 or 1 can only be the byte
// form. Stops at the first one found.
bool anyTabRightAsByte(FileManager& users) {
    users.setRecordOrder();
    while (users.tryNext() == 0)
        for (uint8_t* right : tabRights())
            if (*right <= 1) return true;
    return false;
}

}  // namespace

void keepTabRightsAsCharacters(const std::string& controlFolder) {
    runRecordWork(Store::Control, controlFolder, [] {
        // Read first: a sign-in writes, and so may wait for another station, only in an installation
        // that still keeps a right as a byte.
        if (!anyTabRightAsByte(access(USR))) return;
        // Leaves a right that is already a character alone, which makes a repeated run harmless;
        // returns whether it changed anything.
        auto asCharacter = [](uint8_t& right) {
            if (right > 1) return false;
            right = right ? '1' : '0';
            return true;
        };
        // Tried again at the next session when another station holds the users' file; any other
        // failure is told at the session's first window.
        const std::optional<Result> rewritten = UnitOfWork({&USERFILERecord::descriptor()}, "Change").attemptNow([&] {
            FileManager& f = access(USR);
            // The scan above left off at the first byte it found, so the pass starts again from
            // the first record.
            f.setRecordOrder();
            while (f.tryNext() == 0) {
                bool changed = false;
                // The call stands left of the || so that it runs for all four rights; the other
                // way round, the first converted right would keep the rest from being converted.
                for (uint8_t* right : tabRights()) changed = asCharacter(*right) || changed;
                if (!changed) continue;
                if (Result saved = f.updated("Saving UserFile"); saved.failed()) return saved;
            }
            return Result{};
        });
        if (rewritten && rewritten->failed()) tellAtTheFirstWindow(*rewritten);
    });
}

}  // namespace qrv
