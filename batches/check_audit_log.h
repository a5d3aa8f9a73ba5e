#pragma once
// The audit log of instant checks (POSTLOG): a row for every printing of a check ('C') and for a
// printed check deleted before it was posted ('D'), with the user, the day and time, and the
// company's set-up number and date, the control file's registration text and the number of users
// signed in, as the suite's other check printers write them.

#include <string>

#include "data/gltrans.h"
#include "runtime/values/result.h"

namespace qrv {

enum class CheckAuditKind { Printed, DeletedUnposted };

// "Amount: $1,250.00  Payee: Acme Supply  Check No: 1001  Check Date:  1/15/24  GL Account: 1010"
std::string checkAuditDetails(const GLTRANSGROUPRecord& check);

Result addCheckAuditRow(CheckAuditKind kind, const std::string& text);

}  // namespace qrv
