#include "data/glcgroup.h"

#include "runtime/record_support.h"

namespace qrv {

const qrv::RecordDesc& GLCCOMPRecord::descriptor() {
    static const qrv::RecordDesc d("GLCCOMP", "GLC", qrv::Store::Company,
        {QRV_FIELD(GLCCOMPRecord, RECORDID, 1, 0),
         QRV_FIELD(GLCCOMPRecord, COMPANYID, 2, 4),
         QRV_FIELD(GLCCOMPRecord, StatementID, 3, 9)},
        {{"KEYCOMPANYID", {"COMPANYID"}},
         {"KEYRECORDID", {"RECORDID"}, qrv::Key::Unique | qrv::Key::AutoNumber}});
    return d;
}

const qrv::RecordDesc& GLCGROUPRecord::descriptor() {
    static const qrv::RecordDesc d("GLCGROUP", "GLCG", qrv::Store::Company,
        {QRV_FIELD(GLCGROUPRecord, GROUPID, 1, 0),
         QRV_FIELD(GLCGROUPRecord, Description, 2, 2),
         QRV_FIELD(GLCGROUPRecord, CREDITDEBIT, 4, 82),
         QRV_FIELD(GLCGROUPRecord, SortID, 5, 83),
         QRV_FIELD(GLCGROUPRecord, INDENT, 6, 85),
         QRV_FIELD(GLCGROUPRecord, STATEMENTSTART, 7, 87),
         QRV_FIELD(GLCGROUPRecord, TYPE, 8, 88),
         QRV_FIELD(GLCGROUPRecord, HEADINGTYPE, 9, 89),
         QRV_FIELD(GLCGROUPRecord, AccountNumber, 10, 90),
         QRV_FIELD(GLCGROUPRecord, FONT, 11, 102),
         QRV_FIELD(GLCGROUPRecord, StatementID, 13, 110)},
        {{"KEYGROUPID", {"GROUPID"}, qrv::Key::Unique | qrv::Key::AutoNumber},
         {"KeySortID", {"SortID"}, qrv::Key::Unique | qrv::Key::AutoNumber},
         {"KEYSTATEMENTID", {"StatementID"}}});
    return d;
}

const qrv::RecordDesc& GLCGLOOKUPDescriptor() {
    static const qrv::RecordDesc d = secondBufferOf(GLCGROUPRecord::descriptor(), "GLCG1");
    return d;
}

const qrv::RecordDesc& GLCGMEMRecord::descriptor() {
    static const qrv::RecordDesc d("GLCGMEM", "GLCGM", qrv::Store::Company,
        {QRV_FIELD(GLCGMEMRecord, RECORDID, 1, 0),
         QRV_FIELD(GLCGMEMRecord, GROUPID, 2, 4),
         QRV_FIELD(GLCGMEMRecord, TYPE, 3, 6),
         QRV_FIELD(GLCGMEMRecord, MemberAccount, 4, 7),
         QRV_FIELD(GLCGMEMRecord, MemberGroup, 5, 19),
         QRV_FIELD(GLCGMEMRecord, MEMBERCOMPANY, 6, 21)},
        {{"KEYGROUPID", {"GROUPID"}},
         {"KEYMEMBERACCOUNT", {"MemberAccount", "MEMBERCOMPANY"}},
         {"KEYMEMBERGROUP", {"MemberGroup"}},
         {"KEYRECORDID", {"RECORDID"}, qrv::Key::Unique | qrv::Key::AutoNumber}});
    return d;
}

}  // namespace qrv
