#pragma once
// The multi-company statement model.
// Field names are those of the suite without the file prefix; byte offsets, where known, are in
// the descriptors.

#include <cstdint>

#include "runtime/record.h"

namespace qrv {

// GLCCOMP (prefix GLC): The companies of a multi-company format.
struct GLCCOMPRecord {
    uint32_t RECORDID = 0;
    qrv::Str<5> COMPANYID;
    uint16_t StatementID = 0;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLCCOMPRecord GLC;

// GLCGROUP (prefix GLCG): One line item of a multi-company format (113 bytes).
struct GLCGROUPRecord {
    uint16_t GROUPID = 0;
    qrv::Str<40> Description;
    qrv::Str<1> CREDITDEBIT;
    uint16_t SortID = 0;
    int16_t INDENT = 0;
    uint8_t STATEMENTSTART = 0;
    qrv::Str<1> TYPE;
    qrv::Str<1> HEADINGTYPE;
    qrv::Str<12> AccountNumber;
    qrv::Str<1> FONT;
    uint16_t StatementID = 0;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLCGROUPRecord GLCG;
inline thread_local GLCGROUPRecord GLCG1;   // GLCGLOOKUP: a second buffer on GLCGROUP
const qrv::RecordDesc& GLCGLOOKUPDescriptor();

// GLCGMEM (prefix GLCGM): One member of a multi-company line item: an account of a company, or another
// line item.
struct GLCGMEMRecord {
    uint32_t RECORDID = 0;
    uint16_t GROUPID = 0;
    qrv::Str<1> TYPE;
    qrv::Str<12> MemberAccount;
    uint16_t MemberGroup = 0;
    qrv::Str<5> MEMBERCOMPANY;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLCGMEMRecord GLCGM;

}  // namespace qrv
