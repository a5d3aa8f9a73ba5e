/*
 * Copies an entry and its dependent records into memory and later writes them back.
 * takeEntrySnapshot only reads; restoreEntry clears the entry's present lines and notes, inserts
 * the saved ones, then corrects the linked records that differ. It relies on the removal
 * functions, whose side effects on statement lines decide the order of the steps.
 */
#include "batches/entry_snapshot.h"

#include "batches/entry_removal.h"
#include "runtime/records/local_record.h"
#include "runtime/records/unit_of_work.h"
#include "suite/services/entity_notes.h"

namespace qrv {

namespace {

template <class R>
void append(std::vector<R>& to, const std::vector<R>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Compares the text of each described field, so bytes outside the fields, such as padding, play no
// part.
template <class R>
bool sameRecord(const R& a, const R& b) {
    for (const FieldDesc& f : R::descriptor().fields())
        if (valueToString(f.get(&a)) != valueToString(f.get(&b))) return false;
    return true;
}

// Puts a record back as it was, when it is still there and was changed.
template <class R>
Result putBack(const R& saved, const char* key, std::string_view doing) {
    LocalRecord<R> now;
    // The saved copy supplies the key for the fetch, which then overwrites it with the stored
    // record; hence the second assignment before the update. A record that is gone or unchanged is
    // not written.
    now.rec = saved;
    if (now.file().tryFetch(key) != 0 || sameRecord(now.rec, saved)) return {};
    now.rec = saved;
    return now.file().updated(doing);
}

Result insertLine(const GLTRANSBRecord& saved) {
    LocalRecord<GLTRANSBRecord> line;
    // The whole record is copied, RECORDID included, so notes filed under that number find their
    // line again.
    line.rec = saved;
    return line.file().inserted("Inserting GLTransB");
}

}  // namespace

EntrySnapshot takeEntrySnapshot(uint16_t groupId) {
    EntrySnapshot s;
    s.groupId = groupId;
    LocalRecord<GLTRANSGROUPRecord> group;
    group.rec.GROUPID = groupId;
    // If the group record is not found, group stays empty and restoreEntry skips that step.
    if (group.file().tryFetch("KEYGROUPID") == 0) s.group = group.rec;
    s.notes = entityNotes(kGroupNotesEntity, notesKey(groupId));
    LocalRecord<GLTRANSBRecord> line;
    line.rec.GROUPID = groupId;
    line.file().setAt("KEYGROUPID");
    while (line.file().tryNext() == 0 && line.rec.GROUPID == groupId) {
        s.lines.push_back(line.rec);
        append(s.notes, entityNotes(kLineNotesEntity, notesKey(line.rec.RECORDID)));
        LocalRecord<GLRECDETRecord> statementLine;
        statementLine.rec.RECORDID = line.rec.GLRecDetID;
        // A GLRecDetID of 0 means no statement line, so nothing is saved for it; SerialID below is
        // treated alike.
        if (line.rec.GLRecDetID && statementLine.file().tryFetch("KEYRECORDID") == 0)
            s.statementLines.push_back(statementLine.rec);
        LocalRecord<INSERIALRecord> serial;
        serial.rec.SerialID = line.rec.SerialID;
        if (line.rec.SerialID && serial.file().tryFetch("KEYSERIALID") == 0) s.serials.push_back(serial.rec);
    }
    return s;
}

Result restoreEntry(const EntrySnapshot& snapshot) {
    return UnitOfWork({&GLTRANSBRecord::descriptor(), &NOTESRecord::descriptor(), &GLRECDETRecord::descriptor(),
                       &INSERIALRecord::descriptor(), &GLTRANSGROUPRecord::descriptor()},
                      "Cancel")
        .run([&]() -> Result {
            if (snapshot.group)
                if (Result r = putBack(*snapshot.group, "KEYGROUPID", "Saving GLTransGroup"); r.failed()) return r;
            // Removing all present lines also gets rid of those added since the snapshot, and
            // frees the saved record numbers for the inserts below. Line notes go with the lines;
            // the entry's own notes need the separate call that follows.
            if (Result r = removeGroupLines(snapshot.groupId); r.failed()) return r;
            if (Result r = deleteEntityNotes(kGroupNotesEntity, notesKey(snapshot.groupId)); r.failed()) return r;
            for (const GLTRANSBRecord& line : snapshot.lines)
                if (Result r = insertLine(line); r.failed()) return r;
            if (Result r = restoreNotes(snapshot.notes); r.failed()) return r;
            // Has to come after removeGroupLines, which sets BatchLineID to 0 on the statement
            // lines it releases. A link saved as 15 would then read 0, differ from the snapshot
            // and be written back as 15.
            for (const GLRECDETRecord& statementLine : snapshot.statementLines)
                if (Result r = putBack(statementLine, "KEYRECORDID", "Saving GLRecDet"); r.failed()) return r;
            for (const INSERIALRecord& serial : snapshot.serials)
                if (Result r = putBack(serial, "KEYSERIALID", "Saving INSerial"); r.failed()) return r;
            return {};
        });
}

}  // namespace qrv
