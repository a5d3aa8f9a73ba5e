/*
 * Finds, hands over and deletes the line items of statement formats. Items are first listed in
 * memory and then changed one by one by number, so a change of format or a deletion can't disturb
 * the reading. A caller that may drop a new format must take highestLineItem before items are made
 * for it.
 */
#include "statement_design/statement_formats.h"

#include "data/glstmt.h"
#include "runtime/records/local_record.h"
#include "statement_design/line_item_members.h"
#include "statement_design/line_items.h"
#include "runtime/records/unit_of_work.h"

namespace qrv {

namespace {

// An item that can't be fetched any more counts as done, so the rest of the list still moves.
Result moveToFormat(uint16_t groupId, uint16_t format) {
    LocalRecord<GLGROUPRecord> g;
    g.rec.GROUPID = groupId;
    if (g.file().tryFetch("KEYGROUPID") != 0) return {};
    g.rec.StatementID = format;
    return g.file().updated("Saving GLGroup");
}

}  // namespace

// Reads the first item at or after the format in key order. If only formats 1 and 3 have items,
// asking for 2 reads one of format 3 and answers no.
bool formatHasItems(uint16_t format) {
    LocalRecord<GLGROUPRecord> g;
    g.rec.StatementID = format;
    g.file().setAt("KEYSTATEMENTID");
    return g.file().tryNext() == 0 && g.rec.StatementID == format;
}

// Starting without a key value and reading backwards gives the last number.
uint16_t highestLineItem() {
    LocalRecord<GLGROUPRecord> g;
    g.file().set("KEYGROUPID");
    return g.file().tryPrevious() == 0 ? g.rec.GROUPID : 0;
}

Result makeStandardFormatWhenMissing() {
    LocalRecord<GLSTMTRecord> s;
    s.file().setRecordOrder();
    if (s.file().tryNext() == 0) return {};
    LocalRecord<GLGROUPRecord> g;
    g.file().setRecordOrder();
    if (g.file().tryNext() != 0) return {};
    s.rec = GLSTMTRecord{};
    if (Result numbered = s.file().primed("Autoincrementing GLStmt"); numbered.failed()) return numbered;
    s.rec.Description = kStandardFormatName;
    if (Result added = s.file().inserted("Inserting GLStmt"); added.failed()) return added;
    return {};
}

Result adoptSingleFormatItems(uint16_t format) {
    return UnitOfWork({&GLGROUPRecord::descriptor()}, "Save").attempt([&] {
        for (const GLGROUPRecord& item : lineItemsOfFormat(kSingleFormat))
            if (Result failure = moveToFormat(item.GROUPID, format); failure.failed()) return failure;
        return Result{};
    });
}

// With `highestAtStart` 40, item 41 is deleted and item 40 returns to format 1.
Result dropNewFormatItems(uint16_t format, uint16_t highestAtStart) {
    for (const GLGROUPRecord& item : lineItemsOfFormat(format)) {
        Result failure =
            item.GROUPID > highestAtStart ? deleteLineItem(item.GROUPID) : moveToFormat(item.GROUPID, kSingleFormat);
        if (failure.failed()) return failure;
    }
    return {};
}

Result deleteFormatItems(uint16_t format) {
    for (const GLGROUPRecord& item : lineItemsOfFormat(format))
        if (Result failure = deleteLineItem(item.GROUPID); failure.failed()) return failure;
    return {};
}

}  // namespace qrv
