/*
 * Reads, deletes and adds the NOTES rows of one entity through a record local to each call.
 * Reading and deleting fill in the code and key, position on KEYENTITYID and go forward until a
 * row belongs to another entity. The adding functions take rows already read, so notes can be
 * fetched, deleted and later put back.
 */
#include "suite/services/entity_notes.h"

#include "runtime/records/local_record.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

bool belongsTo(const NOTESRecord& n, std::string_view code, std::string_view key) {
    return sameText(n.FILENAME.str(), code) && sameText(n.ENTITYID.str(), key);
}

}  // namespace

std::vector<NOTESRecord> entityNotes(std::string_view code, std::string_view key) {
    std::vector<NOTESRecord> notes;
    LocalRecord<NOTESRecord> n;
    n.rec.FILENAME = code;
    n.rec.ENTITYID = key;
    n.file().setAt("KEYENTITYID");
    while (n.file().tryNext() == 0 && belongsTo(n.rec, code, key)) notes.push_back(n.rec);
    return notes;
}

Result deleteEntityNotes(std::string_view code, std::string_view key) {
    LocalRecord<NOTESRecord> n;
    n.rec.FILENAME = code;
    n.rec.ENTITYID = key;
    n.file().setAt("KEYENTITYID");
    // A failed delete stops the loop at once; the rows removed before it stay removed unless the
    // caller rolls back.
    while (n.file().tryNext() == 0 && belongsTo(n.rec, code, key))
        if (Result removed = n.file().deleted("Deleting Notes"); removed.failed()) return removed;
    return {};
}

Result copyNotes(const std::vector<NOTESRecord>& notes, std::string_view toCode, std::string_view toKey) {
    LocalRecord<NOTESRecord> n;
    for (const NOTESRecord& note : notes) {
        n.rec = note;
        // Clearing the record number lets the copy get one of its own; restoreNotes skips this
        // step to keep the old numbers.
        n.rec.RECORDID = 0;
        n.rec.FILENAME = toCode;
        n.rec.ENTITYID = toKey;
        if (Result added = n.file().inserted("Inserting Notes"); added.failed()) return added;
    }
    return {};
}

Result restoreNotes(const std::vector<NOTESRecord>& notes) {
    LocalRecord<NOTESRecord> n;
    for (const NOTESRecord& note : notes) {
        n.rec = note;
        if (Result added = n.file().inserted("Inserting Notes"); added.failed()) return added;
    }
    return {};
}

}  // namespace qrv
