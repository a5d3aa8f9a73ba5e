#pragma once
// Statement formats and their design: line items, members, departments, cash-flow categories.
// Field names are those of the suite without the file prefix. Each record is declared once, as a
// list of its fields (name, number, byte offset or -1 where not known, type) and keys.

#include <array>
#include <cstdint>

#include "runtime/records/record_declaration.h"

namespace qrv {

// GLSTMT (prefix GLS): One statement format (107 bytes).
#define QRV_GLSTMT_RECORD(FIELD, KEY) \
    FIELD(StatementID, 1, 0, uint16_t) \
    FIELD(Description, 2, 2, Str<50>) \
    FIELD(MultiCompany, 3, 52, uint8_t) \
    FIELD(DefaultItems, 4, 53, std::array<uint16_t, 25>) \
    KEY("KEYSTATEMENTID", Key::Unique | Key::AutoNumber, "StatementID")
struct GLSTMTRecord {
    QRV_RECORD_MEMBERS(QRV_GLSTMT_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLSTMTRecord GLS;

// GLGROUP (prefix GLG): One line item of a statement format (1,118 bytes).
#define QRV_GLGROUP_RECORD(FIELD, KEY) \
    FIELD(GROUPID, 1, 0, uint16_t) \
    FIELD(Description, 2, 2, Str<40>) \
    FIELD(AlternateDescription, 3, 42, Str<40>) \
    FIELD(CREDITDEBIT, 4, 82, Str<1>) \
    FIELD(SortID, 5, 83, uint16_t) \
    FIELD(INDENT, 6, 85, int16_t) \
    FIELD(STATEMENTSTART, 7, 87, uint8_t) \
    FIELD(TYPE, 8, 88, Str<1>) \
    FIELD(HEADINGTYPE, 9, 89, Str<1>) \
    FIELD(AccountNumber, 10, 90, Str<12>) \
    FIELD(FONT, 11, 102, Str<1>) \
    FIELD(DepartmentID, 12, 103, Str<5>) \
    FIELD(PrintAllDepartments, 13, 108, uint8_t) \
    FIELD(ConsolidatedTotal, 14, 109, uint8_t) \
    FIELD(StatementID, 15, 110, uint16_t) \
    FIELD(CashFlowID, 16, 1114, uint32_t) \
    KEY("KEYGROUPID", Key::Unique | Key::AutoNumber, "GROUPID") \
    KEY("KeySortID", Key::Unique | Key::AutoNumber, "SortID") \
    KEY("KEYSTATEMENTID", Key::None, "StatementID")
struct GLGROUPRecord {
    QRV_RECORD_MEMBERS(QRV_GLGROUP_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLGROUPRecord GLG;
inline thread_local GLGROUPRecord GLG1;  // GLGROUPLOOKUP: a second buffer on GLGROUP
const qrv::RecordDesc& GLGROUPLOOKUPDescriptor();

// GLGRPMEM (prefix GLGM): One member of a line item: 'A' an account, 'I' another line item.
#define QRV_GLGRPMEM_RECORD(FIELD, KEY) \
    FIELD(RECORDID, 1, 0, uint32_t) \
    FIELD(GROUPID, 2, 4, uint16_t) \
    FIELD(TYPE, 3, 6, Str<1>) \
    FIELD(MemberAccount, 4, 7, Str<12>) \
    FIELD(MEMBERGROUP, 5, 19, uint16_t) \
    KEY("KEYGROUPID", Key::None, "GROUPID") \
    KEY("KEYMEMBERACCOUNT", Key::None, "MemberAccount") \
    KEY("KEYMEMBERGROUP", Key::None, "MEMBERGROUP") \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RECORDID")
struct GLGRPMEMRecord {
    QRV_RECORD_MEMBERS(QRV_GLGRPMEM_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLGRPMEMRecord GLGM;

// GLDEP (prefix GLD): One department (49 bytes); "CON" is the consolidated department.
#define QRV_GLDEP_RECORD(FIELD, KEY) \
    FIELD(RECORDID, 1, 0, uint32_t) \
    FIELD(DepartmentID, 2, 4, Str<5>) \
    FIELD(Description, 3, 9, Str<40>) \
    KEY("KEYDEPARTMENTID", Key::Unique, "DepartmentID") \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RECORDID")
struct GLDEPRecord {
    QRV_RECORD_MEMBERS(QRV_GLDEP_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLDEPRecord GLD;

// GLDEPMEM (prefix GLDM): One line item gathered by a consolidation item of department "CON".
#define QRV_GLDEPMEM_RECORD(FIELD, KEY) \
    FIELD(RECORDID, 1, 0, uint32_t) \
    FIELD(GROUPID, 2, 4, uint16_t) \
    FIELD(MemberType, 3, 6, Str<1>) \
    FIELD(MemberGroup, 4, 7, uint16_t) \
    KEY("KEYGROUPID", Key::None, "GROUPID") \
    KEY("KEYMEMBERGROUP", Key::None, "MemberGroup") \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RECORDID")
struct GLDEPMEMRecord {
    QRV_RECORD_MEMBERS(QRV_GLDEPMEM_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLDEPMEMRecord GLDM;

// GLCFLOW (prefix GLCF): Cash-flow categories (58 bytes): a whole-number sort id is a heading, n.01 to
// n.99 its sub-categories.
#define QRV_GLCFLOW_RECORD(FIELD, KEY) \
    FIELD(RECORDID, 1, 0, uint32_t) \
    FIELD(Reserved, 2, 4, uint8_t) \
    FIELD(SORTID, 3, 5, Dec<3, 2>) \
    FIELD(CATEGORY, 4, 7, Str<1>) \
    FIELD(Description, 5, 8, Str<50>) \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RECORDID") \
    KEY("KEYSORTID", Key::None, "SORTID")
struct GLCFLOWRecord {
    QRV_RECORD_MEMBERS(QRV_GLCFLOW_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLCFLOWRecord GLCF;

}  // namespace qrv
