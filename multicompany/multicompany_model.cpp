/*
 * Changes the stored companies, line items and members of multi-company formats and keeps the
 * three files consistent with each other. Rows are first read into vectors through local records,
 * then deleted one by one by their own key, so a delete cannot disturb the read that found it.
 * Changes touching several rows run inside a UnitOfWork, where the first failed Result stops the
 * work and is handed back. Re-ordering works differently: a plan is made from the positions of all
 * items and then written in one call.
 */
#include "multicompany/multicompany_model.h"

#include <set>

#include "data/glcgroup.h"
#include "ledger/kinds.h"
#include "runtime/records/numbered_insert.h"
#include "runtime/records/file_error.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"
#include "statement_design/sort_positions.h"

namespace qrv {

namespace {

// A company's row, its items and their members must stand or fall together, so deletions that span
// them name all three files in their unit of work.
std::vector<const RecordDesc*> modelFiles() {
    return {&GLCCOMPRecord::descriptor(), &GLCGROUPRecord::descriptor(), &GLCGMEMRecord::descriptor()};
}

std::vector<GLCGROUPRecord> itemsOfFormat(uint16_t format) {
    std::vector<GLCGROUPRecord> out;
    LocalRecord<GLCGROUPRecord> g;
    // The key is not narrowed to one format, so every item is read and the others are passed over;
    // the result keeps KeySortID order.
    g.file().set("KeySortID");
    while (g.file().tryNext() == 0)
        if (g.rec.StatementID == format) out.push_back(g.rec);
    return out;
}

std::vector<GLCGMEMRecord> membersOf(uint16_t groupId) {
    std::vector<GLCGMEMRecord> out;
    LocalRecord<GLCGMEMRecord> m;
    // GROUPID must be set before setAt, which positions the key by it. Rows of one group lie
    // together in this key, so the first row of another group ends the loop.
    m.rec.GROUPID = groupId;
    m.file().setAt("KEYGROUPID");
    while (m.file().tryNext() == 0 && m.rec.GROUPID == groupId) out.push_back(m.rec);
    return out;
}

// Both names are trimmed and upper-cased, so "Acme " and "ACME" are the same company.
bool sameCompany(const GLCGMEMRecord& m, const std::string& company) {
    return upper(clip(m.MEMBERCOMPANY.str())) == upper(clip(company));
}

Result deleteMemberRow(uint32_t recordId, const char* step = "Deleting GLCGMem") {
    LocalRecord<GLCGMEMRecord> m;
    m.rec.RECORDID = recordId;
    // The row is fetched before it is deleted. One that is no longer on file gives a failed
    // Result, which also stops a caller that is deleting several.
    if (Result found = m.file().fetched("KEYRECORDID", "Getting GLCGMem"); found.failed()) return found;
    return m.file().deleted(step);
}

// The item's own members, then the item. The members of totals that name it stay until the total's
// form is opened (or a new item takes its number).
Result deleteItemWithMembers(uint16_t groupId, const char* memberStep) {
    // Members go first, and a failure returns at once with the item still on file. Undoing the
    // members already deleted is left to the unit of work of the caller, so call this inside one.
    for (const GLCGMEMRecord& m : membersOf(groupId))
        if (Result r = deleteMemberRow(m.RECORDID, memberStep); r.failed()) return r;
    LocalRecord<GLCGROUPRecord> g;
    g.rec.GROUPID = groupId;
    if (Result found = g.file().fetched("KEYGROUPID", "Getting GLCGroup"); found.failed()) return found;
    return g.file().deleted("Deleting GLCGroup");
}

// An account member carries account and company with memberItem 0; a line item member carries
// memberItem with both texts empty. The kind letter tells readers which of the fields to use.
Result insertMember(uint16_t groupId, MemberKind kind, const std::string& account, const std::string& company,
                    uint16_t memberItem) {
    LocalRecord<GLCGMEMRecord> m;
    m.rec.GROUPID = groupId;
    m.rec.TYPE = letterOf(kind);
    m.rec.MemberAccount = account;
    m.rec.MEMBERCOMPANY = company;
    m.rec.MemberGroup = memberItem;
    return insertedNumbered(m.file(), "Autoincrementing GLCGMem", "Inserting GLCGMem");
}

}  // namespace

Result addCompanyToFormat(uint16_t format, const std::string& company) {
    LocalRecord<GLCCOMPRecord> c;
    c.file().setRecordOrder();
    // The whole file is scanned for the pair of format and company before anything is written; the
    // same company in another format is no obstacle.
    while (c.file().tryNext() == 0)
        if (c.rec.StatementID == format && upper(clip(c.rec.COMPANYID.str())) == upper(clip(company)))
            return Result::failed("Company " + clip(company) + " is in the format already.");
    // The scan leaves the last row it read in the buffer, so the buffer is emptied before the new
    // row is filled in.
    c.file().clearBuffer();
    c.rec.COMPANYID = company;
    c.rec.StatementID = format;
    return c.file().inserted("Inserting GLCComp");
}

bool formatUsesCompany(uint16_t format, const std::string& company) {
    for (const GLCGROUPRecord& item : itemsOfFormat(format))
        for (const GLCGMEMRecord& m : membersOf(item.GROUPID))
            if (kindOf<MemberKind>(m.TYPE.str()) == MemberKind::Account && sameCompany(m, company)) return true;
    return false;
}

Result removeCompanyFromFormat(uint16_t format, const std::string& company) {
    return UnitOfWork(modelFiles(), "Delete").attempt([&]() -> Result {
        // Items to delete are only noted in the first pass and go in a second one, after the
        // members of every item have been looked at.
        std::vector<uint16_t> emptied;
        for (const GLCGROUPRecord& item : itemsOfFormat(format)) {
            // For a master account with members of companies A and B, removing A sets both flags
            // and the item stays. With members of A alone, othersRemain stays false and the item
            // is noted for deletion.
            bool removed = false, othersRemain = false;
            for (const GLCGMEMRecord& m : membersOf(item.GROUPID)) {
                if (kindOf<MemberKind>(m.TYPE.str()) == MemberKind::Account && sameCompany(m, company)) {
                    if (Result r = deleteMemberRow(m.RECORDID); r.failed()) return r;
                    removed = true;
                } else {
                    othersRemain = true;
                }
            }
            const std::optional<LineItemKind> kind = kindOf<LineItemKind>(item.TYPE.str());
            // Requiring removed spares an item that had no members to begin with. Headings and
            // totals stay even when nothing is left in them.
            if (removed && !othersRemain && (kind == LineItemKind::SingleAccount || kind == LineItemKind::Master))
                emptied.push_back(item.GROUPID);
        }
        for (uint16_t id : emptied)
            if (Result r = deleteItemWithMembers(id, "Deleting GLCGMem"); r.failed()) return r;
        LocalRecord<GLCCOMPRecord> c;
        c.file().setRecordOrder();
        while (c.file().tryNext() == 0) {
            // The scan goes on after a match, so several rows of the same company in this format
            // would all go.
            if (c.rec.StatementID != format || upper(clip(c.rec.COMPANYID.str())) != upper(clip(company))) continue;
            if (Result r = c.file().deleted("Deleting GLCComp"); r.failed()) return r;
        }
        return {};
    });
}

Result dropMultiCompanyFormatContents(uint16_t format) {
    return UnitOfWork(modelFiles(), "Delete").attempt([&]() -> Result {
        for (const GLCGROUPRecord& item : itemsOfFormat(format))
            if (Result r = deleteItemWithMembers(item.GROUPID, "Deleting GLCGMem"); r.failed()) return r;
        LocalRecord<GLCCOMPRecord> c;
        c.file().setRecordOrder();
        while (c.file().tryNext() == 0) {
            if (c.rec.StatementID != format) continue;
            if (Result r = c.file().deleted("Deleting GLCComp"); r.failed()) return r;
        }
        return {};
    });
}

Result deleteMultiCompanyItem(uint16_t groupId) {
    return UnitOfWork(modelFiles(), "Delete").attempt([&] {
        return deleteItemWithMembers(groupId, "Deleting GLCGMem Record");
    });
}

namespace {

Result writeMultiCompanyPositions(const PositionPlan& plan, uint16_t moving, ItemMoveFailure* failure) {
    // The details are collected locally and copied out only on failure, so the caller's struct
    // keeps its values when the writing succeeds.
    ItemMoveFailure at;
    const Result written = writePositions(plan, &at.position, LineItemFile::MultiCompany, &at.write, moving);
    if (written.failed() && failure) *failure = at;
    return written;
}

}  // namespace

Result moveMultiCompanyItem(uint16_t groupId, ItemMove move, ItemMoveFailure* failure) {
    // Neighbours are looked up in the list of all formats, so a step up or down may exchange
    // places with an item of another format.
    const std::vector<ItemPosition> items = itemPositions(LineItemFile::MultiCompany);
    size_t at = 0;
    while (at < items.size() && items[at].groupId != groupId) ++at;
    if (at == items.size()) {  // its parking finds nothing to park
        if (failure) failure->write = PositionWrite::Park;
        return Result::failed(std::string(fileErrorText(FileErrorCode::RecordNotFound)))
            .withCode(FileErrorCode::RecordNotFound);
    }
    // The plan stays empty when the first item is moved up or the last one down; it is passed to
    // the writer all the same.
    PositionPlan plan;
    switch (move) {
        case ItemMove::Up:
            if (at > 0) plan = exchanged(items, groupId, items[at - 1].groupId);
            break;
        case ItemMove::Down:
            if (at + 1 < items.size()) plan = exchanged(items, groupId, items[at + 1].groupId);
            break;
        // The list cannot be empty here, since the item was found in it, so front() and back() are
        // valid.
        case ItemMove::Top: plan = movedTo(items, groupId, items.front().position); break;
        case ItemMove::Bottom: plan = movedTo(items, groupId, items.back().position); break;
    }
    return writeMultiCompanyPositions(plan, groupId, failure);
}

Result placeMultiCompanyItemAfter(uint16_t groupId, uint16_t after, ItemMoveFailure* failure) {
    if (after == 0) return {};
    const std::vector<ItemPosition> items = itemPositions(LineItemFile::MultiCompany);
    // The first position beyond after is the one to take, which relies on the list being in
    // ascending order. With items at 1, 2 and 3, a new one at 4 and after = 1, the new item moves
    // to position 2. With after = 3 only the item itself lies beyond, so nothing is written.
    for (const ItemPosition& i : items)
        if (i.position > after && i.groupId != groupId)
            return writeMultiCompanyPositions(movedTo(items, groupId, i.position), groupId, failure);
    return {};
}

Result addMultiCompanyAccount(uint16_t groupId, const std::string& account, const std::string& company) {
    return insertMember(groupId, MemberKind::Account, account, company, 0);
}

Result addMultiCompanyItemMember(uint16_t groupId, uint16_t memberItem) {
    return insertMember(groupId, MemberKind::LineItem, {}, {}, memberItem);
}

Result removeMultiCompanyMember(uint32_t recordId) { return deleteMemberRow(recordId); }

Result removeAllMultiCompanyMembers(uint16_t groupId) {
    return UnitOfWork({&GLCGMEMRecord::descriptor()}, "Delete").attempt([&]() -> Result {
        // membersOf returns copies, so deleting inside this loop does not shift the rows still to
        // come.
        for (const GLCGMEMRecord& m : membersOf(groupId))
            if (Result r = deleteMemberRow(m.RECORDID); r.failed()) return r;
        return {};
    });
}

Result clearMultiCompanyItemNumber(uint16_t groupId) {
    return UnitOfWork({&GLCGMEMRecord::descriptor()}, "Delete").attempt([&]() -> Result {
        // Record numbers from both searches are gathered before the first delete, so the
        // KEYMEMBERGROUP read below runs over unchanged rows.
        std::vector<uint32_t> rows;
        for (const GLCGMEMRecord& m : membersOf(groupId)) rows.push_back(m.RECORDID);
        LocalRecord<GLCGMEMRecord> m;
        m.rec.MemberGroup = groupId;
        m.file().setAt("KEYMEMBERGROUP");
        // The kind is checked as well as the number, because MemberGroup names an item only in a
        // line item member; account members are written with 0 there.
        while (m.file().tryNext() == 0 && m.rec.MemberGroup == groupId)
            if (kindOf<MemberKind>(m.rec.TYPE.str()) == MemberKind::LineItem) rows.push_back(m.rec.RECORDID);
        for (uint32_t id : rows)
            if (Result r = deleteMemberRow(id); r.failed()) return r;
        return {};
    });
}

}  // namespace qrv
