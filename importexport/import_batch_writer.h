#pragma once
// Writes what an import read into a batch as unposted journal entries (WriteImportBatch): one
// entry per journal entry read, with the lines that belong to it, numbered from 1. Entries are
// marked for a journal number at posting; the lines' side carries the sign (amounts are never
// negative), and the entry's totals are its lines'. A line names a job, equipment, or neither.
//
// Everything is one unit of work: either every entry and line is written, or (a write failed, the
// unit could not begin, an entry would hold more lines or larger totals than its fields take)
// nothing is, and the user is told why.

#include <cstdint>

#include "importexport/import_line.h"
#include "runtime/values/result.h"

namespace qrv {

// Done when the entries were written; a failure has been shown (where a display serves the thread).
Result writeImportBatch(uint16_t batch, const ImportReading& reading);

}  // namespace qrv
