/*
 * Copies or moves journal entries between batches inside one unit of work. transferEntries picks
 * the action and runs it group by group until one fails. A move rewrites the batch on the entry's
 * own record, while a copy inserts the entry first and then its lines, because each line needs the
 * entry's new number.
 */
#include "batches/entry_transfer.h"

#include "batches/batch_access.h"
#include "batches/batch_reference.h"
#include "batches/entry_removal.h"
#include "data/gltrans.h"
#include "runtime/records/numbered_insert.h"
#include "runtime/records/local_record.h"
#include "runtime/records/unit_of_work.h"
#include "suite/records/notes.h"
#include "suite/services/entity_notes.h"

namespace qrv {

namespace {

Result moveEntry(uint16_t group, uint16_t targetBatch) {
    LocalRecord<GLTRANSGROUPRecord> g;
    g.rec.GROUPID = group;
    // A group that is not on file counts as done, so the loop over the groups goes on.
    if (g.file().tryFetch("KEYGROUPID") != 0) return {};
    g.rec.BATCHID = batchIdText(targetBatch);
    return g.file().updated("Saving GLTransGroup");
}

Result copyLines(uint16_t fromGroup, uint16_t toGroup) {
    // All the lines are read before the first insert, because the inserts reuse `line`, whose
    // record the reading loop tests and whose position it depends on.
    std::vector<GLTRANSBRecord> lines;
    LocalRecord<GLTRANSBRecord> line;
    line.rec.GROUPID = fromGroup;
    line.file().setAt("KEYGROUPID");
    while (line.file().tryNext() == 0 && line.rec.GROUPID == fromGroup) lines.push_back(line.rec);
    for (const GLTRANSBRecord& original : lines) {
        line.rec = original;
        // Cleared so that insertedNumbered gives the line a number of its own; the notes below are
        // then copied from original.RECORDID to that new number.
        line.rec.RECORDID = 0;
        line.rec.GROUPID = toGroup;
        line.rec.GLRecDetID = 0;
        if (Result added = insertedNumbered(line.file(), "Autoincrementing GLTransB", "Inserting GLTransB");
            added.failed())
            return added;
        const auto notes = entityNotes(kLineNotesEntity, notesKey(original.RECORDID));
        if (Result copied = copyNotes(notes, kLineNotesEntity, notesKey(line.rec.RECORDID)); copied.failed())
            return copied;
    }
    return {};
}

Result copyEntry(uint16_t group, uint16_t targetBatch) {
    LocalRecord<GLTRANSGROUPRecord> g;
    g.rec.GROUPID = group;
    if (g.file().tryFetch("KEYGROUPID") != 0) return {};
    g.rec.GROUPID = 0;
    g.rec.BATCHID = batchIdText(targetBatch);
    g.rec.StatusByte = 0;
    g.rec.ReceiptNumber = 0;
    g.rec.CHECKPRINTED = 0;  // the copy's check was never printed
    if (Result added = insertedNumbered(g.file(), "Autoincrementing GLTransGroup", "Inserting GLTransGroup");
        added.failed())
        return added;
    // The notes are looked up by the argument, since g.rec.GROUPID already holds the copy's
    // number.
    const auto notes = entityNotes(kGroupNotesEntity, notesKey(group));
    if (Result copied = copyNotes(notes, kGroupNotesEntity, notesKey(g.rec.GROUPID)); copied.failed()) return copied;
    return copyLines(group, g.rec.GROUPID);
}

std::vector<GLTRANSGROUPRecord> entriesNumbered(const std::vector<uint16_t>& groups) {
    std::vector<GLTRANSGROUPRecord> entries;
    LocalRecord<GLTRANSGROUPRecord> g;
    for (uint16_t group : groups) {
        g.rec.GROUPID = group;
        // Groups that are not on file are left out, so the result can be shorter than `groups`.
        if (g.file().tryFetch("KEYGROUPID") == 0) entries.push_back(g.rec);
    }
    return entries;
}

}  // namespace

Result transferEntries(TransferAction action, const std::vector<uint16_t>& groups, uint16_t targetBatch) {
    // All three files are named because a copy writes entries, lines and notes. The test for open
    // forms runs before the first write.
    return UnitOfWork({&GLTRANSGROUPRecord::descriptor(), &GLTRANSBRecord::descriptor(), &NOTESRecord::descriptor()},
                      action == TransferAction::Copy ? "Copy" : "Move")
        .run([&]() -> Result {
            // An entry someone is typing stays where its form expects it.
            if (action == TransferAction::Move &&
                !noneOpenInForms(entriesNumbered(groups),
                                 "Close the form, then move the entries again. Nothing was moved."))
                return Result::told();
            for (uint16_t group : groups) {
                Result done =
                    action == TransferAction::Copy ? copyEntry(group, targetBatch) : moveEntry(group, targetBatch);
                if (done.failed()) return done;
            }
            return {};
        });
}

}  // namespace qrv
