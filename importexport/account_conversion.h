#pragma once
// The table that converts the outside package's account names into ledger accounts: the rows of
// the payroll module's translation file (PRTIMX) whose PRTX:PRLIMITID is 99999, an id the payroll
// module keeps free for it. A name converts to the account of a row whose name equals it exactly
// (letter case counts, trailing blanks do not; the last such row wins); a row with a blank account
// converts to nothing. A row holds 50 characters of a name, so a longer name never converts.
//
// The arguments of the table's windows, one per thread:
//   TransferAccount   the outside name GetCorrectGLAccount asks about
//   ReturnAccount     the account it answers (blank when skipped)
//   CancelQBImport    1 when the user cancelled the import there
//   AccountListQ      the names the row form offers (sorted, each once)
//   UsedAccountName   the name of the row the row form just saved

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "importexport/import_layout.h"
#include "runtime/values/field_types.h"
#include "runtime/values/procedure_argument.h"
#include "runtime/values/result.h"

namespace qrv {

inline constexpr uint32_t kConversionLimitId = 99999;
inline constexpr size_t kConversionNameWidth = 50;

extern ProcedureArgument<Str<100>> TransferAccount;
extern ProcedureArgument<Str<12>> ReturnAccount;
extern ProcedureArgument<uint8_t> CancelQBImport;
extern ProcedureArgument<std::vector<std::string>> AccountListQ;
extern ProcedureArgument<Str<100>> UsedAccountName;

// The account the name converts to; blank when none.
std::string convertedAccount(std::string_view outsideName);
// Whether a row of that name is on file (with an account or without).
bool conversionRowExists(std::string_view outsideName);

// Adds a row (the name cut to 50 characters); a failure names the step ("Autoincrementing PRTimX",
// "Inserting PRTimX").
Result addConversionRow(std::string_view outsideName, std::string_view account);

// The account names of the outside package's journal export: the seventh column of every line that
// is not blank, without blanks and the heading "Account", each once, in the order first met.
Result accountNamesIn(const std::filesystem::path& file, ImportFormat format, std::vector<std::string>& names);

// Collecting the names (LoadAccountNames), in one unit of work: rows left without an account are
// deleted, then a row without an account is added for every name of the file the table does not
// hold. A file that cannot be read holds no names, unsaid; a failed write has been shown and
// changed nothing.
Result loadAccountNames(const std::filesystem::path& file, ImportFormat format);

// Rows without an account, when the table window closes: given the Missing Accounts account after
// "Use Missing Accounts?" is answered Yes, deleted otherwise; one unit of work.
void settleRowsWithoutAccount();

// Inserts the name into AccountListQ once, keeping it sorted; and takes it out.
void offerAccountName(const std::string& name);
void withdrawAccountName(const std::string& name);

}  // namespace qrv
