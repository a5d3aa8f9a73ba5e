#pragma once
// The multi-company statement model.
// Field names are those of the suite without the file prefix. Each record is declared once, as a
// list of its fields (name, number, byte offset or -1 where not known, type) and keys.

#include <cstdint>

#include "runtime/records/record_declaration.h"

namespace qrv {

// GLCCOMP (prefix GLC): The companies of a multi-company format.
#define QRV_GLCCOMP_RECORD(FIELD, KEY) \
    FIELD(RECORDID, 1, 0, uint32_t) \
    FIELD(COMPANYID, 2, 4, Str<5>) \
    FIELD(StatementID, 3, 9, uint16_t) \
    KEY("KEYCOMPANYID", Key::None, "COMPANYID") \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RECORDID")
struct GLCCOMPRecord {
    QRV_RECORD_MEMBERS(QRV_GLCCOMP_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLCCOMPRecord GLC;

// GLCGROUP (prefix GLCG): One line item of a multi-company format (113 bytes).
#define QRV_GLCGROUP_RECORD(FIELD, KEY) \
    FIELD(GROUPID, 1, 0, uint16_t) \
    FIELD(Description, 2, 2, Str<40>) \
    FIELD(CREDITDEBIT, 4, 82, Str<1>) \
    FIELD(SortID, 5, 83, uint16_t) \
    FIELD(INDENT, 6, 85, int16_t) \
    FIELD(STATEMENTSTART, 7, 87, uint8_t) \
    FIELD(TYPE, 8, 88, Str<1>) \
    FIELD(HEADINGTYPE, 9, 89, Str<1>) \
    FIELD(AccountNumber, 10, 90, Str<12>) \
    FIELD(FONT, 11, 102, Str<1>) \
    FIELD(StatementID, 13, 110, uint16_t) \
    KEY("KEYGROUPID", Key::Unique | Key::AutoNumber, "GROUPID") \
    KEY("KeySortID", Key::Unique | Key::AutoNumber, "SortID") \
    KEY("KEYSTATEMENTID", Key::None, "StatementID")
struct GLCGROUPRecord {
    QRV_RECORD_MEMBERS(QRV_GLCGROUP_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLCGROUPRecord GLCG;
inline thread_local GLCGROUPRecord GLCG1;  // GLCGLOOKUP: a second buffer on GLCGROUP
const qrv::RecordDesc& GLCGLOOKUPDescriptor();

// GLCGMEM (prefix GLCGM): One member of a multi-company line item: an account of a company, or another
// line item.
#define QRV_GLCGMEM_RECORD(FIELD, KEY) \
    FIELD(RECORDID, 1, 0, uint32_t) \
    FIELD(GROUPID, 2, 4, uint16_t) \
    FIELD(TYPE, 3, 6, Str<1>) \
    FIELD(MemberAccount, 4, 7, Str<12>) \
    FIELD(MemberGroup, 5, 19, uint16_t) \
    FIELD(MEMBERCOMPANY, 6, 21, Str<5>) \
    KEY("KEYGROUPID", Key::None, "GROUPID") \
    KEY("KEYMEMBERACCOUNT", Key::None, "MemberAccount", "MEMBERCOMPANY") \
    KEY("KEYMEMBERGROUP", Key::None, "MemberGroup") \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RECORDID")
struct GLCGMEMRecord {
    QRV_RECORD_MEMBERS(QRV_GLCGMEM_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLCGMEMRecord GLCGM;

}  // namespace qrv
