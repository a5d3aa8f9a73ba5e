#include "importexport/batch_export_text.h"

#include "ledger/batch_entries.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : clip(text)) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

std::string number(const Decimal& d) { return d.normalized().toString(); }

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
    for (const GLTRANSGROUPRecord& entry : entriesOfBatch(batch))
        for (const GLTRANSBRecord& line : linesOfEntry(entry.GROUPID)) text += exportLineOf(line, generic) + "\r\n";
    return text;
}

}  // namespace qrv
