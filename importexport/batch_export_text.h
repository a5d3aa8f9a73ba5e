#pragma once
// The batch export's text: one line per unposted line of the batch, no heading, columns separated
// by commas, each line ended by CR LF. The columns are the order the built-in import source reads
// back: fiscal period, label, journal, date, account, job, cost code, equipment, category,
// description, check number, quantity, amount and side (C or D); without job cost (GENERIC) the
// job, cost code, equipment and category are left out, ten columns in all. Texts are quoted, with
// their trailing blanks removed and a double quote inside written as it stands; numbers are plain
// ("3", "1250.5", "-2", "0.25"); the date is month/day/year with month and day blank-padded to two
// characters (" 3/ 5/2006").

#include <cstdint>
#include <string>

#include "data/gltrans.h"

namespace qrv {

std::string exportLineOf(const GLTRANSBRecord& line, bool generic);

// The whole text of a batch: its entries in the order they are stored (an entry's batch number
// compared as a number, so " 7" and "07" are batch 7), each entry's lines in line order.
std::string batchExportText(uint16_t batch, bool generic);

}  // namespace qrv
