#include "statement_design/statement_formats.h"

#include "data/glstmt.h"
#include "runtime/local_record.h"
#include "runtime/transaction.h"
#include "statement_design/line_item_members.h"
#include "statement_design/line_items.h"

namespace qrv {

namespace {

std::string moveToFormat(uint16_t groupId, uint16_t format) {
    LocalRecord<GLGROUPRecord> g;
    g.rec.GROUPID = groupId;
    if (g.file().tryFetch("KEYGROUPID") != 0) return {};
    g.rec.StatementID = format;
    return g.file().tryUpdate() == 0 ? std::string() : g.file().errorText() + " Saving GLGroup";
}

}  // namespace

bool formatHasItems(uint16_t format) {
    LocalRecord<GLGROUPRecord> g;
    g.rec.StatementID = format;
    g.file().setAt("KEYSTATEMENTID");
    return g.file().tryNext() == 0 && g.rec.StatementID == format;
}

uint16_t highestLineItem() {
    LocalRecord<GLGROUPRecord> g;
    g.file().set("KEYGROUPID");
    return g.file().tryPrevious() == 0 ? g.rec.GROUPID : 0;
}

std::string makeStandardFormatWhenMissing() {
    LocalRecord<GLSTMTRecord> s;
    s.file().setRecordOrder();
    if (s.file().tryNext() == 0) return {};
    LocalRecord<GLGROUPRecord> g;
    g.file().setRecordOrder();
    if (g.file().tryNext() != 0) return {};
    s.rec = GLSTMTRecord{};
    if (s.file().tryPrimeAutoInc() != 0) return s.file().errorText() + " Autoincrementing GLStmt";
    s.rec.Description = kStandardFormatName;
    if (s.file().tryInsert() != 0) return s.file().errorText() + " Inserting GLStmt";
    return {};
}

std::string adoptSingleFormatItems(uint16_t format) {
    Transaction unit({&GLGROUPRecord::descriptor()});
    if (!unit.opened()) return unit.error().text;
    for (const GLGROUPRecord& item : lineItemsOfFormat(kSingleFormat))
        if (std::string failure = moveToFormat(item.GROUPID, format); !failure.empty()) return failure;
    if (unit.commit() != 0) return unit.error().text;
    return {};
}

std::string dropNewFormatItems(uint16_t format, uint16_t highestAtStart) {
    for (const GLGROUPRecord& item : lineItemsOfFormat(format)) {
        std::string failure = item.GROUPID > highestAtStart ? deleteLineItem(item.GROUPID)
                                                            : moveToFormat(item.GROUPID, kSingleFormat);
        if (!failure.empty()) return failure;
    }
    return {};
}

std::string deleteFormatItems(uint16_t format) {
    for (const GLGROUPRecord& item : lineItemsOfFormat(format))
        if (std::string failure = deleteLineItem(item.GROUPID); !failure.empty()) return failure;
    return {};
}

}  // namespace qrv
