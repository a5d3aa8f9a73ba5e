#pragma once
// Statement formats and their design: line items, members, departments, cash-flow categories.
// Field names are those of the suite without the file prefix; byte offsets, where known, are in
// the descriptors.

#include <array>
#include <cstdint>

#include "runtime/record.h"

namespace qrv {

// GLSTMT (prefix GLS): One statement format (107 bytes).
struct GLSTMTRecord {
    uint16_t StatementID = 0;
    qrv::Str<50> Description;
    uint8_t MultiCompany = 0;
    std::array<uint16_t, 25> DefaultItems{};
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLSTMTRecord GLS;

// GLGROUP (prefix GLG): One line item of a statement format (1,118 bytes).
struct GLGROUPRecord {
    uint16_t GROUPID = 0;
    qrv::Str<40> Description;
    qrv::Str<40> AlternateDescription;
    qrv::Str<1> CREDITDEBIT;
    uint16_t SortID = 0;
    int16_t INDENT = 0;
    uint8_t STATEMENTSTART = 0;
    qrv::Str<1> TYPE;
    qrv::Str<1> HEADINGTYPE;
    qrv::Str<12> AccountNumber;
    qrv::Str<1> FONT;
    qrv::Str<5> DepartmentID;
    uint8_t PrintAllDepartments = 0;
    uint8_t ConsolidatedTotal = 0;
    uint16_t StatementID = 0;
    uint32_t CashFlowID = 0;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLGROUPRecord GLG;
inline thread_local GLGROUPRecord GLG1;   // GLGROUPLOOKUP: a second buffer on GLGROUP
const qrv::RecordDesc& GLGROUPLOOKUPDescriptor();

// GLGRPMEM (prefix GLGM): One member of a line item: 'A' an account, 'I' another line item.
struct GLGRPMEMRecord {
    uint32_t RECORDID = 0;
    uint16_t GROUPID = 0;
    qrv::Str<1> TYPE;
    qrv::Str<12> MemberAccount;
    uint16_t MEMBERGROUP = 0;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLGRPMEMRecord GLGM;

// GLDEP (prefix GLD): One department (49 bytes); "CON" is the consolidated department.
struct GLDEPRecord {
    uint32_t RECORDID = 0;
    qrv::Str<5> DepartmentID;
    qrv::Str<40> Description;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLDEPRecord GLD;

// GLDEPMEM (prefix GLDM): One line item gathered by a consolidation item of department "CON".
struct GLDEPMEMRecord {
    uint32_t RECORDID = 0;
    uint16_t GROUPID = 0;
    qrv::Str<1> MemberType;
    uint16_t MemberGroup = 0;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLDEPMEMRecord GLDM;

// GLCFLOW (prefix GLCF): Cash-flow categories (58 bytes): a whole-number sort id is a heading, n.01 to
// n.99 its sub-categories.
struct GLCFLOWRecord {
    uint32_t RECORDID = 0;
    uint8_t Reserved = 0;
    qrv::Dec<3, 2> SORTID;
    qrv::Str<1> CATEGORY;
    qrv::Str<50> Description;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLCFLOWRecord GLCF;

}  // namespace qrv
