#pragma once
// The text the outstanding listing prints for a posted line: its payee or payer with invoice or
// billing, before the ledger description ("(70001) Ready Mix Conc (Inv#4411) - Concrete"), and the
// job or equipment it was charged to.

#include <string>

#include "data/gltrans.h"

namespace qrv {

std::string outstandingDescription(const GLTRANSRecord& line);
std::string outstandingSubsidiary(const GLTRANSRecord& line);
// "A/P 1234-2": the journal, its number and the line.
std::string journalReference(const GLTRANSRecord& line);

}  // namespace qrv
