/*
 * Keeps the rows that turn outside account names into ledger accounts, all under one limit id of
 * the payroll file. Names read from an export file become rows with a blank account in
 * loadAccountNames, and settleRowsWithoutAccount later fills in or deletes those still blank. Both
 * go through settleRows inside a unit of work, so a failed step is handed back as a Result to undo
 * the whole change. Lookups by name share one walk that searches without regard to case and then
 * compares exactly.
 */
#include "importexport/account_conversion.h"

#include <algorithm>

#include "data/systems.h"
#include "importexport/import_columns.h"
#include "importexport/import_file_lines.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"
#include "suite/records/payroll.h"
#include "suite/services/session_globals.h"

namespace qrv {

ProcedureArgument<Str<100>> TransferAccount{};
ProcedureArgument<Str<12>> ReturnAccount{};
ProcedureArgument<uint8_t> CancelQBImport{};
ProcedureArgument<std::vector<std::string>> AccountListQ{};
ProcedureArgument<Str<100>> UsedAccountName{};

namespace {

constexpr std::string_view kHeading = "Account";
// kNameColumn counts from 1, so the name is taken from index 6 of the split line.
constexpr size_t kNameColumn = 7, kExportColumns = 9;

// Every conversion row, in the order of their names.
template <class Visit>
void forEachRow(Visit visit) {
    LocalRecord<PRTIMXRecord> row;
    row.rec.PRLIMITID = kConversionLimitId;
    row.file().setAt("KEYPRLIMITID");
    // Rows of other limit ids share the key, so the walk ends at the first one that is not 99999,
    // or sooner when `visit` returns false.
    while (row.file().tryNext() == 0 && row.rec.PRLIMITID == kConversionLimitId)
        if (!visit(row)) return;
}

// The rows named exactly so (the key ignores letter case; the name does not).
template <class Visit>
void forEachRowNamed(std::string_view name, Visit visit) {
    // Stored names are cut to 50 characters, so a 60-character name could only meet a shortened
    // form of itself; it is given up here as not found.
    if (charCount(clip(name)) > kConversionNameWidth) return;
    LocalRecord<PRTIMXRecord> row;
    row.rec.PRLIMITID = kConversionLimitId;
    row.rec.ImportCode = name;
    row.file().setAt("KEYIMPORTCODE");
    // "Bank" and "BANK" lie side by side in this key, so the walk covers both and only the one
    // spelled as asked reaches `visit`.
    while (row.file().tryNext() == 0 && row.rec.PRLIMITID == kConversionLimitId &&
           sameTextNoCase(row.rec.ImportCode.str(), name))
        if (sameText(row.rec.ImportCode.str(), name)) visit(row.rec);
}

// Deletes (or, with an account, fills in) every row still without an account.
Result settleRows(const std::string& account) {
    Result settled;
    forEachRow([&](LocalRecord<PRTIMXRecord>& row) {
        // True passes over a row that has its account and goes on; the return below stops the walk
        // at the first failed write, so that failure is the one reported.
        if (!clip(row.rec.GLAccount.str()).empty()) return true;
        if (account.empty()) {
            settled = row.file().deleted("Deleting PRTimX");
        } else {
            row.rec.GLAccount = account;
            settled = row.file().updated("Saving PRTimX");
        }
        return settled.ok();
    });
    return settled;
}

}  // namespace

std::string convertedAccount(std::string_view outsideName) {
    std::string account;
    // Each match overwrites the one before, which makes the last row win even when its account is
    // blank.
    forEachRowNamed(outsideName, [&](const PRTIMXRecord& r) { account = clip(r.GLAccount.str()); });
    return account;
}

bool conversionRowExists(std::string_view outsideName) {
    bool found = false;
    forEachRowNamed(outsideName, [&](const PRTIMXRecord&) { found = true; });
    return found;
}

Result addConversionRow(std::string_view outsideName, std::string_view account) {
    LocalRecord<PRTIMXRecord> row;
    row.file().clearBuffer();
    if (Result id = row.file().primed("Autoincrementing PRTimX"); id.failed()) return id;
    row.rec.PRLIMITID = kConversionLimitId;
    row.rec.ImportCode = sub(clip(outsideName), 1, kConversionNameWidth);
    row.rec.GLAccount = account;
    return row.file().inserted("Inserting PRTimX");
}

Result accountNamesIn(const std::filesystem::path& file, ImportFormat format, std::vector<std::string>& names) {
    const std::vector<LayoutCell> cells(kExportColumns);
    names.clear();
    ImportFileLines lines(file);
    ImportFileLines::Line line;
    while (lines.next(line)) {
        if (!line.refusal.empty() || clip(line.text).empty()) continue;
        // The cut to 100 characters comes before the search for duplicates, so two names that
        // differ only from character 101 on count as one.
        const std::string name = sub(clip(splitImportLine(line.text, format, cells)[kNameColumn - 1]), 1, 100);
        if (name.empty() || name == kHeading) continue;
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    // next() ends the loop both at the end of the file and on a read failure; only failure() tells
    // them apart, and names gathered before a failure are thrown away.
    if (lines.failure().empty()) return {};
    names.clear();
    return Result::failed("The account names could not be read from " + file.string() + ": " + lines.failure());
}

Result loadAccountNames(const std::filesystem::path& file, ImportFormat format) {
    AccountListQ.set(std::vector<std::string>{});
    std::vector<std::string> names;
    (void)accountNamesIn(file, format, names);  // a file that cannot be read has no names, and no more is said
    return UnitOfWork({&PRTIMXRecord::descriptor()}, "Insert").run([&]() -> Result {
        // An empty account makes settleRows delete. It runs before the adding, so blank rows from
        // an earlier file go, and names still in this file come back as new blank rows while rows
        // with an account are kept.
        if (Result removed = settleRows({}); removed.failed()) return removed;
        for (auto name = names.rbegin(); name != names.rend(); ++name) {
            if (conversionRowExists(*name)) continue;
            if (Result added = addConversionRow(*name, ""); added.failed()) return added;
        }
        return {};
    });
}

void settleRowsWithoutAccount() {
    bool any = false;
    // The assignment inside the return is meant: `any` turns true at the first blank account, and
    // its negation stops the walk there.
    forEachRow([&](LocalRecord<PRTIMXRecord>& row) { return !(any = clip(row.rec.GLAccount.str()).empty()); });
    if (!any) return;
    const std::string question = "One or more of the listed QuickBooks accounts|has not been supplied with a " +
                                 clip(GNAME.get().str()) + "|equivalent General Ledger account.  Would you|" +
                                 "like to use the Missing Accounts account for|all transactions to these accounts?";
    const bool useMissing =
        message(question, "Use Missing Accounts?", Icon::Question, Button::Yes | Button::No) == Button::Yes;
    // settleRows takes an empty account as the order to delete. After No it must therefore stay
    // empty, and a Yes with no Missing Accounts account set up has to leave before that call.
    std::string missing;
    if (useMissing)
        if (std::optional<SYSTEMSRecord> setup = readSetupRecord()) missing = clip(setup->MissingAccounts.str());
    if (useMissing && missing.empty()) return;  // the rows stay as they are; the next collection removes them
    (void)UnitOfWork({&PRTIMXRecord::descriptor()}, useMissing ? "Change" : "Delete").run([&] {
        return settleRows(missing);
    });
}

void offerAccountName(const std::string& name) {
    AccountListQ.with([&](std::vector<std::string>& names) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        std::sort(names.begin(), names.end());
    });
}

void withdrawAccountName(const std::string& name) {
    AccountListQ.with([&](std::vector<std::string>& names) { std::erase(names, name); });
}

}  // namespace qrv
