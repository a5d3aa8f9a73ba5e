#include "importexport/batch_export_text.h"

#include <algorithm>
#include <string>

#include "ledger/batch_entries.h"
#include "runtime/records/local_record.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

// A double quote inside the text is written as it stands: the reading side copes as it can.
std::string quoted(std::string_view text) { return '"' + clip(text) + '"'; }

std::string number(const Decimal& d) { return d.normalized().toString(); }

// An entry's batch number read as a number, as "7", " 7" and "007" all are; 0 for what is none.
long batchNumberOf(std::string_view text) {
    const std::string digits = clip(text.substr(std::min(text.find_first_not_of(' '), text.size())));
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stol(digits);
}

}  // namespace

std::string exportLineOf(const GLTRANSBRecord& l, bool generic) {
    std::string line = number(l.FISCALPERIOD.value());
    const auto text = [&line](std::string_view t) { line += ',' + quoted(t); };
    text(l.FiscalPeriodLabel.str());
    text(l.JournalID.str());
    line += ',' + formatPicture(l.TRANSDATE, "@d2");
    text(l.AccountNumber.str());
    if (!generic) {
        text(l.JobID.str());
        text(l.CodeTypeGroup.str());
        text(l.EquipmentID.str());
        text(l.CostCategory.str());
    }
    text(l.Description.str());
    text(l.CheckNo.str());
    line += ',' + number(l.SUBSIDIARYQUANTITY.value());
    line += ',' + number(l.AMOUNT.value());
    line += ',' + clip(l.CREDITDEBIT.str());
    return clip(line);
}

std::string batchExportText(uint16_t batch, bool generic) {
    std::string text;
    LocalRecord<GLTRANSGROUPRecord> entry;
    entry.file().setRecordOrder();
    while (entry.file().tryNext() == 0)
        if (batchNumberOf(entry.rec.BATCHID.str()) == batch)
            for (const GLTRANSBRecord& line : linesOfEntry(entry.rec.GROUPID))
                text += exportLineOf(line, generic) + "\r\n";
    return text;
}

}  // namespace qrv
