#pragma once
// The warnings a line form gives about its account: an account that is a control account of one of
// the sub-ledgers (payables, receivables, job cost) bypasses that ledger; on a job line, an account
// that is not the control account of the job's cost code or income; and the current-earnings
// account, which cannot take entries at all (OK refuses it; the others only warn).

#include "data/gltrans.h"
#include "data/systems.h"

namespace qrv {

// The journal line form and the instant check's distribution line word the messages differently.
enum class LineFormKind { Journal, CheckDistribution };

// Shows every warning that applies, in order (each with a beep); true when any was shown.
bool warnAboutAccount(const GLTRANSBRecord& line, const SYSTEMSRecord& setup, LineFormKind kind);

bool isCurrentEarningsAccount(const GLTRANSBRecord& line, const SYSTEMSRecord& setup);
void showCurrentEarningsMessage(LineFormKind kind);

}  // namespace qrv
