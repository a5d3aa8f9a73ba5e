/*
 * Moves the links of an unposted entry over to its posted records. read indexes the notes and the
 * waiting depreciation lines once for a whole run; carry is then called for each entry after its
 * posted records have their numbers, and it fetches and saves only the records that are linked. A
 * linked record that can no longer be fetched is passed over, while a failed write ends the call.
 * Only the notes depend on whether the entry stays in its batch; the other links are released
 * either way.
 */
#include "ledger/posted_links.h"

#include "data/gldepr.h"
#include "data/glrec.h"
#include "runtime/records/local_record.h"
#include "suite/records/notes.h"
#include "suite/records/receivables.h"

namespace qrv {

namespace {

constexpr const char* kEntryNotes = "GLTG";
constexpr const char* kLineNotes = "GLTransB";
constexpr const char* kPostedLineNotes = "GLTrans";

std::string notesOf(const std::string& code, const std::string& key) { return code + ' ' + key; }

void readNotesOf(const char* code, std::map<std::string, std::vector<uint32_t>>& into) {
    LocalRecord<NOTESRecord> n;
    // Only the code is set, so reading starts at the front of that code's notes and ends when the
    // code changes.
    n.rec.FILENAME = code;
    n.file().setAt("KEYENTITYID");
    while (n.file().tryNext() == 0 && n.rec.FILENAME == code)
        into[notesOf(code, n.rec.ENTITYID.str())].push_back(n.rec.RECORDID);
}

}  // namespace

PostedLinks PostedLinks::read() {
    PostedLinks links;
    readNotesOf(kEntryNotes, links.notes_);
    readNotesOf(kLineNotes, links.notes_);
    LocalRecord<GLDEPRRecord> d;
    d.file().setRecordOrder();
    // If two waiting depreciation lines name the same batch line, the later one in record order is
    // kept.
    while (d.file().tryNext() == 0)
        if (d.rec.BatchLineID != 0 && d.rec.POSTED == 0) links.depreciation_[d.rec.BatchLineID] = d.rec.RecordID;
    return links;
}

Result PostedLinks::carry(const GLTRANSGROUPRecord& entry, uint32_t postedEntry, const std::vector<PostedLine>& lines,
                          bool entryStays) {
    if (Result r = carryNotes(kEntryNotes, entry.GROUPID, kPostedEntryNotesEntity, postedEntry, entryStays); r.failed())
        return r;
    for (const PostedLine& line : lines) {
        if (Result r =
                carryNotes(kLineNotes, line.unposted.RECORDID, kPostedLineNotes, line.posted.RecordID, entryStays);
            r.failed())
            return r;
        if (Result r = carryStatementLine(line); r.failed()) return r;
        if (Result r = carryDepreciation(line); r.failed()) return r;
    }
    return carryReceipt(entry, lines);
}

Result PostedLinks::carryNotes(const char* fromCode, uint32_t from, const char* toCode, uint32_t to, bool copy) {
    if (notes_.empty()) return {};  // asked once a line: no key is made when nothing has notes
    auto found = notes_.find(notesOf(fromCode, std::to_string(from)));
    if (found == notes_.end()) return {};
    LocalRecord<NOTESRecord> n;
    for (uint32_t note : found->second) {
        // The index holds only numbers, so each note is fetched anew and its text is saved along
        // with the new owner.
        n.rec.RECORDID = note;
        if (n.file().tryFetch("KEYRECORDID") != 0) continue;  // removed meanwhile
        n.rec.FILENAME = toCode;
        n.rec.ENTITYID = std::to_string(to);
        // The original note stays with the entry, so the copy must not carry its number.
        if (copy) n.rec.RECORDID = 0;
        if (Result saved = copy ? n.file().inserted("Saving Notes") : n.file().updated("Saving Notes"); saved.failed())
            return saved;
    }
    return {};
}

Result PostedLinks::carryStatementLine(const PostedLine& line) {
    if (line.unposted.GLRecDetID == 0) return {};
    LocalRecord<GLRECDETRecord> s;
    s.rec.RECORDID = line.unposted.GLRecDetID;
    if (s.file().tryFetch("KEYRECORDID") != 0) return {};  // the statement line is gone
    s.rec.GLTransID = line.posted.RecordID;
    // Released even in a repeating batch: the statement line now belongs to the posted line.
    s.rec.BatchLineID = 0;
    return s.file().updated("Saving GLRecDet");
}

Result PostedLinks::carryDepreciation(const PostedLine& line) {
    auto found = depreciation_.find(line.unposted.RECORDID);
    if (found == depreciation_.end()) return {};
    LocalRecord<GLDEPRRecord> d;
    d.rec.RecordID = found->second;
    if (d.file().tryFetch("KEYRECORDID") != 0) return {};
    d.rec.POSTED = 1;
    d.rec.ACTUALAMOUNT = line.posted.Amount.value();
    d.rec.FPPOSTED = static_cast<int16_t>(line.posted.FiscalPeriod.value().toLong());
    d.rec.FPPOSTEDLABEL = line.posted.FiscalPeriodLabel;
    // With the link at 0 and the posted mark set, a later read no longer takes this line as
    // waiting.
    d.rec.BatchLineID = 0;
    // One batch line posts its depreciation once per reading of the links; the entry goes before
    // the save, after its number has been copied.
    depreciation_.erase(found);
    return d.file().updated("Saving GLDepr");
}

Result PostedLinks::carryReceipt(const GLTRANSGROUPRecord& entry, const std::vector<PostedLine>& lines) {
    if (entry.ReceiptNumber == 0) return {};
    LocalRecord<ARRCPTRecord> r;
    r.rec.RECEIPTNUMBER = entry.ReceiptNumber;
    if (r.file().tryFetch("KEYRECEIPTNUMBER") != 0) return {};
    // When no line matches the receipt's line, the posted number and period keep their old values,
    // yet the entry link below is still released.
    for (const PostedLine& line : lines) {
        if (line.unposted.RECORDID != r.rec.GLEntryLineID) continue;
        r.rec.GLTRecordID = line.posted.RecordID;
        r.rec.FPPosted = static_cast<uint16_t>(line.posted.FiscalPeriod.value().toLong());
    }
    r.rec.GLEntryAmount = 0;
    r.rec.GLEntryGroupID = 0;
    r.rec.GLEntryLineID = 0;
    return r.file().updated("Saving ARRcpt");
}

}  // namespace qrv
