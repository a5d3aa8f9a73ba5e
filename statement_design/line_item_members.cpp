/*
 * Reads and writes the two files that tie line items together, GLGRPMEM and GLDEPMEM, and the
 * account's link back to its item. Readers collect complete lists of rows through a key; the
 * deleting functions turn these into record ids and then delete one by one, stopping at the first
 * failure. Apart from deleteLineItem, nothing here opens a unit of work, so a caller that needs
 * all or nothing has to open one.
 */
#include "statement_design/line_item_members.h"

#include "data/glmaster.h"
#include "runtime/records/numbered_insert.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"

namespace qrv {

namespace {

// Positions at the first row with the value in key order and reads on until the value changes, so
// the field has to be the leading part of the key. With rows for items 4, 7, 7 and 9, asking for 7
// gives two rows and stops at 9.
template <class R, class Field, class Value>
std::vector<R> rowsByKey(std::string_view key, Field R::*field, const Value& value) {
    std::vector<R> out;
    LocalRecord<R> r;
    r.rec.*field = value;
    r.file().setAt(key);
    while (r.file().tryNext() == 0 && r.rec.*field == value) out.push_back(r.rec);
    return out;
}

template <class R>
Result deleteByRecordId(uint32_t recordId, std::string_view step) {
    LocalRecord<R> r;
    r.rec.RECORDID = recordId;
    // A record that cannot be fetched counts as deleted, so an id that has gone in the meantime
    // does not stop a longer delete.
    if (r.file().tryFetch("KEYRECORDID") != 0) return {};
    return r.file().deleted(step);
}

}  // namespace

std::vector<GLGRPMEMRecord> membersOf(uint16_t groupId) {
    return rowsByKey("KEYGROUPID", &GLGRPMEMRecord::GROUPID, groupId);
}

std::vector<GLGRPMEMRecord> membersNaming(uint16_t memberGroup) {
    return rowsByKey("KEYMEMBERGROUP", &GLGRPMEMRecord::MEMBERGROUP, memberGroup);
}

// Has its own loop instead of rowsByKey because account numbers are compared without regard to
// case.
std::vector<GLGRPMEMRecord> membersHoldingAccount(std::string_view account) {
    std::vector<GLGRPMEMRecord> out;
    LocalRecord<GLGRPMEMRecord> m;
    m.rec.MemberAccount = std::string(account);
    m.file().setAt("KEYMEMBERACCOUNT");
    while (m.file().tryNext() == 0 && sameTextNoCase(m.rec.MemberAccount.str(), account)) out.push_back(m.rec);
    return out;
}

std::vector<GLDEPMEMRecord> consolidationRowsOf(uint16_t groupId) {
    return rowsByKey("KEYGROUPID", &GLDEPMEMRecord::GROUPID, groupId);
}

// A type letter that stands for no kind gives an empty value, which equals neither kind in the
// comparisons made with it.
std::optional<MemberKind> memberKind(const GLGRPMEMRecord& member) { return kindOf<MemberKind>(member.TYPE.str()); }

Result insertMember(uint16_t groupId, MemberKind kind, std::string_view account, uint16_t memberGroup) {
    LocalRecord<GLGRPMEMRecord> m;
    m.rec.GROUPID = groupId;
    m.rec.TYPE = letterOf(kind);
    m.rec.MemberAccount = std::string(account);
    m.rec.MEMBERGROUP = memberGroup;
    return insertedNumbered(m.file(), "Autoincrementing GLGrpMem", "Inserting GLGrpMem");
}

Result deleteMember(uint32_t recordId, std::string_view step) {
    return deleteByRecordId<GLGRPMEMRecord>(recordId, step);
}

Result insertConsolidationRow(uint16_t groupId, uint16_t memberGroup) {
    LocalRecord<GLDEPMEMRecord> d;
    d.rec.GROUPID = groupId;
    d.rec.MemberType = letterOf(MemberKind::LineItem);
    d.rec.MemberGroup = memberGroup;
    return insertedNumbered(d.file(), "Autoincrementing GLDepMem", "Inserting GLDepMem");
}

Result deleteConsolidationRow(uint32_t recordId, std::string_view step) {
    return deleteByRecordId<GLDEPMEMRecord>(recordId, step);
}

namespace {

// Deletions made before a failure are not undone here; that is left to the unit of work around the
// call.
Result deleteRows(const std::vector<uint32_t>& members, const std::vector<uint32_t>& rows,
                  std::string_view memberStep = "Deleting GLGrpMem", std::string_view rowStep = "Deleting GLDepMem") {
    for (uint32_t id : members)
        if (Result failure = deleteMember(id, memberStep); failure.failed()) return failure;
    for (uint32_t id : rows)
        if (Result failure = deleteConsolidationRow(id, rowStep); failure.failed()) return failure;
    return {};
}

}  // namespace

Result deleteMembersOf(uint16_t groupId, std::string_view memberStep, std::string_view rowStep) {
    std::vector<uint32_t> members, rows;
    // Both lists are complete before the first delete, so no key is being read while its rows
    // disappear.
    for (const GLGRPMEMRecord& m : membersOf(groupId)) members.push_back(m.RECORDID);
    for (const GLDEPMEMRecord& d : consolidationRowsOf(groupId)) rows.push_back(d.RECORDID);
    return deleteRows(members, rows, memberStep, rowStep);
}

Result releaseLineItemNumber(uint16_t groupId) {
    std::vector<uint32_t> members, rows;
    for (const GLGRPMEMRecord& m : membersNaming(groupId))
        if (memberKind(m) == MemberKind::LineItem) members.push_back(m.RECORDID);
    for (const GLDEPMEMRecord& d : rowsByKey("KEYMEMBERGROUP", &GLDEPMEMRecord::MemberGroup, groupId))
        rows.push_back(d.RECORDID);
    return deleteRows(members, rows);
}

Result deleteLineItem(uint16_t groupId) {
    return UnitOfWork({&GLGROUPRecord::descriptor(), &GLGRPMEMRecord::descriptor(), &GLDEPMEMRecord::descriptor()},
                      "Delete")
        .attempt([&] {
            if (Result members = deleteMembersOf(groupId); members.failed()) return members;
            LocalRecord<GLGROUPRecord> g;
            g.rec.GROUPID = groupId;
            // With the item's record already gone, the deletion of its members still counts as a
            // success.
            if (g.file().tryFetch("KEYGROUPID") != 0) return Result{};
            return g.file().deleted("Deleting GLGroup");
        });
}

Result linkAccountToLineItem(std::string_view account, uint16_t groupId) {
    LocalRecord<GLMASTERRecord> a;
    a.rec.AccountNumber = std::string(account);
    if (a.file().tryFetch("KEYACCOUNT") != 0) return {};
    // The account's field is signed while line-item numbers are not: item 40000 is stored as
    // -25536. Converting the value back to uint16_t gives 40000 again, so compare it only after
    // that conversion.
    a.rec.GroupID = static_cast<int16_t>(groupId);
    return a.file().updated("Saving GLMaster");
}

}  // namespace qrv
