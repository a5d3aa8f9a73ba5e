#include "statement_design/line_item_members.h"

#include "data/glmaster.h"
#include "runtime/local_record.h"
#include "runtime/text.h"
#include "runtime/transaction.h"

namespace qrv {

namespace {

template <class R, class Field, class Value>
std::vector<R> rowsByKey(std::string_view key, Field R::*field, const Value& value) {
    std::vector<R> out;
    LocalRecord<R> r;
    r.rec.*field = value;
    r.file().setAt(key);
    while (r.file().tryNext() == 0 && r.rec.*field == value) out.push_back(r.rec);
    return out;
}

std::string failureOf(int rc, FileManager& f, std::string_view step) {
    return rc == 0 ? std::string() : f.errorText() + std::string(step);
}

template <class R>
std::string deleteByRecordId(uint32_t recordId, std::string_view step) {
    LocalRecord<R> r;
    r.rec.RECORDID = recordId;
    if (r.file().tryFetch("KEYRECORDID") != 0) return {};
    return failureOf(r.file().tryDeleteRecord(), r.file(), step);
}

}  // namespace

std::vector<GLGRPMEMRecord> membersOf(uint16_t groupId) {
    return rowsByKey("KEYGROUPID", &GLGRPMEMRecord::GROUPID, groupId);
}

std::vector<GLGRPMEMRecord> membersNaming(uint16_t memberGroup) {
    return rowsByKey("KEYMEMBERGROUP", &GLGRPMEMRecord::MEMBERGROUP, memberGroup);
}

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

std::optional<MemberKind> memberKind(const GLGRPMEMRecord& member) { return kindOf<MemberKind>(member.TYPE.str()); }

std::string insertMember(uint16_t groupId, MemberKind kind, std::string_view account, uint16_t memberGroup) {
    LocalRecord<GLGRPMEMRecord> m;
    m.rec.GROUPID = groupId;
    m.rec.TYPE = letterOf(kind);
    m.rec.MemberAccount = std::string(account);
    m.rec.MEMBERGROUP = memberGroup;
    return failureOf(m.file().tryInsert(), m.file(), " Inserting GLGrpMem");
}

std::string deleteMember(uint32_t recordId) { return deleteByRecordId<GLGRPMEMRecord>(recordId, " Deleting GLGrpMem"); }

std::string insertConsolidationRow(uint16_t groupId, uint16_t memberGroup) {
    LocalRecord<GLDEPMEMRecord> d;
    d.rec.GROUPID = groupId;
    d.rec.MemberType = letterOf(MemberKind::LineItem);
    d.rec.MemberGroup = memberGroup;
    return failureOf(d.file().tryInsert(), d.file(), " Inserting GLDepMem");
}

std::string deleteConsolidationRow(uint32_t recordId) {
    return deleteByRecordId<GLDEPMEMRecord>(recordId, " Deleting GLDepMem");
}

std::string deleteMembersOf(uint16_t groupId) {
    std::vector<uint32_t> members, rows;
    for (const GLGRPMEMRecord& m : membersOf(groupId)) members.push_back(m.RECORDID);
    for (const GLGRPMEMRecord& m : membersNaming(groupId))
        if (memberKind(m) == MemberKind::LineItem) members.push_back(m.RECORDID);
    for (const GLDEPMEMRecord& d : consolidationRowsOf(groupId)) rows.push_back(d.RECORDID);
    {
        LocalRecord<GLDEPMEMRecord> d;
        d.rec.MemberGroup = groupId;
        d.file().setAt("KEYMEMBERGROUP");
        while (d.file().tryNext() == 0 && d.rec.MemberGroup == groupId) rows.push_back(d.rec.RECORDID);
    }
    for (uint32_t id : members)
        if (std::string failure = deleteMember(id); !failure.empty()) return failure;
    for (uint32_t id : rows)
        if (std::string failure = deleteConsolidationRow(id); !failure.empty()) return failure;
    return {};
}

std::string deleteLineItem(uint16_t groupId) {
    Transaction unit({&GLGROUPRecord::descriptor(), &GLGRPMEMRecord::descriptor(), &GLDEPMEMRecord::descriptor()});
    if (!unit.opened()) return unit.error().text;
    std::string failure = deleteMembersOf(groupId);
    if (failure.empty()) {
        LocalRecord<GLGROUPRecord> g;
        g.rec.GROUPID = groupId;
        if (g.file().tryFetch("KEYGROUPID") == 0) failure = failureOf(g.file().tryDeleteRecord(), g.file(), " Deleting GLGroup");
    }
    if (failure.empty() && unit.commit() != 0) failure = unit.error().text;
    return failure;
}

std::string linkAccountToLineItem(std::string_view account, uint16_t groupId) {
    LocalRecord<GLMASTERRecord> a;
    a.rec.AccountNumber = std::string(account);
    if (a.file().tryFetch("KEYACCOUNT") != 0) return {};
    a.rec.GroupID = static_cast<int16_t>(groupId);
    return failureOf(a.file().tryUpdate(), a.file(), " Saving GLMaster");
}

}  // namespace qrv
