#include "data/glstmt.h"

#include "runtime/record_support.h"

namespace qrv {

const qrv::RecordDesc& GLSTMTRecord::descriptor() {
    static const qrv::RecordDesc d = [] {
        std::vector<qrv::FieldDesc> f;
        f.push_back(QRV_FIELD(GLSTMTRecord, StatementID, 1, 0));
        f.push_back(QRV_FIELD(GLSTMTRecord, Description, 2, 2));
        f.push_back(QRV_FIELD(GLSTMTRecord, MultiCompany, 3, 52));
        appendElementFields<&GLSTMTRecord::DefaultItems>(f, "DefaultItems", 4, 53);
        return qrv::RecordDesc("GLSTMT", "GLS", qrv::Store::Company, std::move(f),
            {{"KEYSTATEMENTID", {"StatementID"}, qrv::Key::Unique | qrv::Key::AutoNumber}});
    }();
    return d;
}

const qrv::RecordDesc& GLGROUPRecord::descriptor() {
    static const qrv::RecordDesc d("GLGROUP", "GLG", qrv::Store::Company,
        {QRV_FIELD(GLGROUPRecord, GROUPID, 1, 0),
         QRV_FIELD(GLGROUPRecord, Description, 2, 2),
         QRV_FIELD(GLGROUPRecord, AlternateDescription, 3, 42),
         QRV_FIELD(GLGROUPRecord, CREDITDEBIT, 4, 82),
         QRV_FIELD(GLGROUPRecord, SortID, 5, 83),
         QRV_FIELD(GLGROUPRecord, INDENT, 6, 85),
         QRV_FIELD(GLGROUPRecord, STATEMENTSTART, 7, 87),
         QRV_FIELD(GLGROUPRecord, TYPE, 8, 88),
         QRV_FIELD(GLGROUPRecord, HEADINGTYPE, 9, 89),
         QRV_FIELD(GLGROUPRecord, AccountNumber, 10, 90),
         QRV_FIELD(GLGROUPRecord, FONT, 11, 102),
         QRV_FIELD(GLGROUPRecord, DepartmentID, 12, 103),
         QRV_FIELD(GLGROUPRecord, PrintAllDepartments, 13, 108),
         QRV_FIELD(GLGROUPRecord, ConsolidatedTotal, 14, 109),
         QRV_FIELD(GLGROUPRecord, StatementID, 15, 110),
         QRV_FIELD(GLGROUPRecord, CashFlowID, 16, 1114)},
        {{"KEYGROUPID", {"GROUPID"}, qrv::Key::Unique | qrv::Key::AutoNumber},
         {"KeySortID", {"SortID"}, qrv::Key::Unique | qrv::Key::AutoNumber},
         {"KEYSTATEMENTID", {"StatementID"}}});
    return d;
}

const qrv::RecordDesc& GLGROUPLOOKUPDescriptor() {
    static const qrv::RecordDesc d = secondBufferOf(GLGROUPRecord::descriptor(), "GLG1");
    return d;
}

const qrv::RecordDesc& GLGRPMEMRecord::descriptor() {
    static const qrv::RecordDesc d("GLGRPMEM", "GLGM", qrv::Store::Company,
        {QRV_FIELD(GLGRPMEMRecord, RECORDID, 1, 0),
         QRV_FIELD(GLGRPMEMRecord, GROUPID, 2, 4),
         QRV_FIELD(GLGRPMEMRecord, TYPE, 3, 6),
         QRV_FIELD(GLGRPMEMRecord, MemberAccount, 4, 7),
         QRV_FIELD(GLGRPMEMRecord, MEMBERGROUP, 5, 19)},
        {{"KEYGROUPID", {"GROUPID"}},
         {"KEYMEMBERACCOUNT", {"MemberAccount"}},
         {"KEYMEMBERGROUP", {"MEMBERGROUP"}},
         {"KEYRECORDID", {"RECORDID"}, qrv::Key::Unique | qrv::Key::AutoNumber}});
    return d;
}

const qrv::RecordDesc& GLDEPRecord::descriptor() {
    static const qrv::RecordDesc d("GLDEP", "GLD", qrv::Store::Company,
        {QRV_FIELD(GLDEPRecord, RECORDID, 1, 0),
         QRV_FIELD(GLDEPRecord, DepartmentID, 2, 4),
         QRV_FIELD(GLDEPRecord, Description, 3, 9)},
        {{"KEYDEPARTMENTID", {"DepartmentID"}, qrv::Key::Unique},
         {"KEYRECORDID", {"RECORDID"}, qrv::Key::Unique | qrv::Key::AutoNumber}});
    return d;
}

const qrv::RecordDesc& GLDEPMEMRecord::descriptor() {
    static const qrv::RecordDesc d("GLDEPMEM", "GLDM", qrv::Store::Company,
        {QRV_FIELD(GLDEPMEMRecord, RECORDID, 1, 0),
         QRV_FIELD(GLDEPMEMRecord, GROUPID, 2, 4),
         QRV_FIELD(GLDEPMEMRecord, MemberType, 3, 6),
         QRV_FIELD(GLDEPMEMRecord, MemberGroup, 4, 7)},
        {{"KEYGROUPID", {"GROUPID"}},
         {"KEYMEMBERGROUP", {"MemberGroup"}},
         {"KEYRECORDID", {"RECORDID"}, qrv::Key::Unique | qrv::Key::AutoNumber}});
    return d;
}

const qrv::RecordDesc& GLCFLOWRecord::descriptor() {
    static const qrv::RecordDesc d("GLCFLOW", "GLCF", qrv::Store::Company,
        {QRV_FIELD(GLCFLOWRecord, RECORDID, 1, 0),
         QRV_FIELD(GLCFLOWRecord, Reserved, 2, 4),
         QRV_FIELD(GLCFLOWRecord, SORTID, 3, 5),
         QRV_FIELD(GLCFLOWRecord, CATEGORY, 4, 7),
         QRV_FIELD(GLCFLOWRecord, Description, 5, 8)},
        {{"KEYRECORDID", {"RECORDID"}, qrv::Key::Unique | qrv::Key::AutoNumber},
         {"KEYSORTID", {"SORTID"}}});
    return d;
}

}  // namespace qrv
