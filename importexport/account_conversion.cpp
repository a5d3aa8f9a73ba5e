#include "importexport/account_conversion.h"

#include <algorithm>

#include "batches/unit_of_work.h"
#include "data/systems.h"
#include "importexport/import_columns.h"
#include "importexport/import_file_lines.h"
#include "runtime/local_record.h"
#include "runtime/message_box.h"
#include "runtime/text.h"
#include "suite/data/payroll.h"
#include "suite/globals.h"

namespace qrv {

ProcedureArgument<Str<100>> TransferAccount{};
ProcedureArgument<Str<12>> ReturnAccount{};
ProcedureArgument<uint8_t> CancelQBImport{};
ProcedureArgument<std::vector<std::string>> AccountListQ{};
ProcedureArgument<Str<100>> UsedAccountName{};

namespace {

constexpr std::string_view kHeading = "Account";
constexpr size_t kNameColumn = 7, kExportColumns = 9;

// Every conversion row, in the order of their names.
template <class Visit>
void forEachRow(Visit visit) {
    LocalRecord<PRTIMXRecord> row;
    row.rec.PRLIMITID = kConversionLimitId;
    row.file().setAt("KEYPRLIMITID");
    while (row.file().tryNext() == 0 && row.rec.PRLIMITID == kConversionLimitId)
        if (!visit(row)) return;
}

// The rows named exactly so (the key ignores letter case; the name does not).
template <class Visit>
void forEachRowNamed(std::string_view name, Visit visit) {
    if (charCount(clip(name)) > kConversionNameWidth) return;
    LocalRecord<PRTIMXRecord> row;
    row.rec.PRLIMITID = kConversionLimitId;
    row.rec.ImportCode = name;
    row.file().setAt("KEYIMPORTCODE");
    while (row.file().tryNext() == 0 && row.rec.PRLIMITID == kConversionLimitId &&
           sameTextNoCase(row.rec.ImportCode.str(), name))
        if (sameText(row.rec.ImportCode.str(), name)) visit(row.rec);
}

bool deleteRowsWithoutAccount(UnitOfWork& unit) {
    bool ok = true;
    forEachRow([&](LocalRecord<PRTIMXRecord>& row) {
        if (!clip(row.rec.GLAccount.str()).empty()) return true;
        ok = unit.check(row.file().tryDeleteRecord(), " Deleting PRTimX");
        return ok;
    });
    return ok;
}

}  // namespace

std::string convertedAccount(std::string_view outsideName) {
    std::string account;
    forEachRowNamed(outsideName, [&](const PRTIMXRecord& r) { account = clip(r.GLAccount.str()); });
    return account;
}

bool conversionRowExists(std::string_view outsideName) {
    bool found = false;
    forEachRowNamed(outsideName, [&](const PRTIMXRecord&) { found = true; });
    return found;
}

int addConversionRow(std::string_view outsideName, std::string_view account) {
    LocalRecord<PRTIMXRecord> row;
    row.file().clearBuffer();
    if (row.file().tryPrimeAutoInc() != 0) {
        message(clip(row.file().errorText()) + " Autoincrementing PRTimX", {}, Icon::Exclamation);
        return row.file().errorCode();
    }
    row.rec.PRLIMITID = kConversionLimitId;
    row.rec.ImportCode = sub(clip(outsideName), 1, kConversionNameWidth);
    row.rec.GLAccount = account;
    if (row.file().tryInsert() != 0) {
        message(clip(row.file().errorText()) + " Inserting PRTimX", {}, Icon::Exclamation);
        return row.file().errorCode();
    }
    return 0;
}

std::optional<std::vector<std::string>> accountNamesIn(const std::filesystem::path& file, ImportFormat format,
                                                       std::string& failure) {
    const std::vector<LayoutCell> cells(kExportColumns);
    std::vector<std::string> names;
    ImportFileLines lines(file);
    ImportFileLines::Line line;
    while (lines.next(line)) {
        if (!line.refusal.empty() || clip(line.text).empty()) continue;
        const std::string name = sub(clip(splitImportLine(line.text, format, cells)[kNameColumn - 1]), 1, 100);
        if (name.empty() || name == kHeading) continue;
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    if (!lines.failure().empty()) {
        failure = lines.failure();
        return std::nullopt;
    }
    return names;
}

bool loadAccountNames(const std::filesystem::path& file, ImportFormat format) {
    AccountListQ.set(std::vector<std::string>{});
    std::string failure;
    const std::optional<std::vector<std::string>> names = accountNamesIn(file, format, failure);
    if (!names) {
        message("The account names could not be read from " + file.string() + ": " + failure, "Account Conversion Table",
                Icon::Exclamation);
        return false;
    }
    UnitOfWork unit({&PRTIMXRecord::descriptor()}, "Insert");
    if (!unit.began()) return false;
    if (!deleteRowsWithoutAccount(unit)) return unit.finish();
    for (auto name = names->rbegin(); name != names->rend(); ++name) {
        if (conversionRowExists(*name)) continue;
        if (addConversionRow(*name, "") != 0) {   // already told
            unit.abandon();
            break;
        }
    }
    return unit.finish();
}

void settleRowsWithoutAccount() {
    bool any = false;
    forEachRow([&](LocalRecord<PRTIMXRecord>& row) { return !(any = clip(row.rec.GLAccount.str()).empty()); });
    if (!any) return;
    const std::string question = "One or more of the listed QuickBooks accounts|has not been supplied with a " +
                                 clip(GNAME.get().str()) + "|equivalent General Ledger account.  Would you|" +
                                 "like to use the Missing Accounts account for|all transactions to these accounts?";
    const bool useMissing =
        message(question, "Use Missing Accounts?", Icon::Question, Button::Yes | Button::No) == Button::Yes;
    std::string missing;
    if (useMissing)
        if (std::optional<SYSTEMSRecord> setup = readSetupRecord()) missing = clip(setup->MissingAccounts.str());
    if (useMissing && missing.empty()) return;   // the rows stay as they are; the next collection removes them
    UnitOfWork unit({&PRTIMXRecord::descriptor()}, useMissing ? "Change" : "Delete");
    if (!unit.began()) return;
    forEachRow([&](LocalRecord<PRTIMXRecord>& row) {
        if (!clip(row.rec.GLAccount.str()).empty()) return true;
        if (!useMissing) return unit.check(row.file().tryDeleteRecord(), " Deleting PRTimX");
        row.rec.GLAccount = missing;
        return unit.check(row.file().tryUpdate(), " Saving PRTimX");
    });
    (void)unit.finish();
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
