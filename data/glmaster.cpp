#include "data/glmaster.h"

#include "runtime/record_support.h"

namespace qrv {

const qrv::RecordDesc& GLMASTERRecord::descriptor() {
    static const qrv::RecordDesc d("GLMASTER", "GLM", qrv::Store::Company,
        {QRV_FIELD(GLMASTERRecord, RECORDID, 1, 0),
         QRV_FIELD(GLMASTERRecord, AccountNumber, 2, 4),
         QRV_FIELD(GLMASTERRecord, Description, 3, 16),
         QRV_FIELD(GLMASTERRecord, GroupID, 4, 56),
         QRV_FIELD(GLMASTERRecord, DebitCredit, 5, 58),
         QRV_FIELD(GLMASTERRecord, MasterSub, 6, 59),
         QRV_FIELD(GLMASTERRecord, BeginningBalance, 7, 69),
         QRV_FIELD(GLMASTERRecord, DetailLevel, 8, 77),
         QRV_FIELD(GLMASTERRecord, AccountType, 9, 78),
         QRV_FIELD(GLMASTERRecord, CheckingAccount, 10, 79),
         QRV_FIELD(GLMASTERRecord, NextCheckNo, 11, 80),
         QRV_FIELD(GLMASTERRecord, TempBalance, 12, 90),
         QRV_FIELD(GLMASTERRecord, DepartmentID, 13, 98),
         QRV_FIELD(GLMASTERRecord, DISTRIBUTION, 14, 103),
         QRV_FIELD(GLMASTERRecord, NEXTCHECK, 15, 104),
         QRV_FIELD(GLMASTERRecord, NEXTVOUCHER, 16, 112),
         QRV_FIELD(GLMASTERRecord, BankFilename, 17, 120),
         QRV_FIELD(GLMASTERRecord, AUTORECONCILE, 18, 370),
         QRV_FIELD(GLMASTERRecord, BankChargeAccount, 19, 371),
         QRV_FIELD(GLMASTERRecord, CREDITLIMIT, 20, 383),
         QRV_FIELD(GLMASTERRecord, CREDITLIMITWARNING, 21, 391),
         QRV_FIELD(GLMASTERRecord, Reserved, 22, 399),
         QRV_FIELD(GLMASTERRecord, Active, 23, 400)},
        {{"KEYACCOUNT", {"AccountNumber"}, qrv::Key::Unique | qrv::Key::NoCase},
         {"KEYRECORDID", {"RECORDID"}, qrv::Key::Unique | qrv::Key::AutoNumber}});
    return d;
}

const qrv::RecordDesc& GLMASTERALIASDescriptor() {
    static const qrv::RecordDesc d = secondBufferOf(GLMASTERRecord::descriptor(), "GLM1");
    return d;
}

const qrv::RecordDesc& GLSUBACTRecord::descriptor() {
    static const qrv::RecordDesc d("GLSUBACT", "GLSA", qrv::Store::Company,
        {QRV_FIELD(GLSUBACTRecord, RECORDID, 1, 0),
         QRV_FIELD(GLSUBACTRecord, GLACCOUNT, 2, 4),
         QRV_FIELD(GLSUBACTRecord, GLSubAccount, 3, 16),
         QRV_FIELD(GLSUBACTRecord, PERCENT, 4, 28)},
        {{"KEYACCOUNT", {"GLACCOUNT"}},
         {"KEYRECORDID", {"RECORDID"}, qrv::Key::Unique | qrv::Key::AutoNumber}});
    return d;
}

const qrv::RecordDesc& GLBALRecord::descriptor() {
    static const qrv::RecordDesc d("GLBAL", "GLBAL", qrv::Store::Company,
        {QRV_FIELD(GLBALRecord, RECORDID, 1, 0),
         QRV_FIELD(GLBALRecord, AccountNumber, 2, 4),
         QRV_FIELD(GLBALRecord, FiscalPeriod, 3, 16),
         QRV_FIELD(GLBALRecord, Balance, 4, 18),
         QRV_FIELD(GLBALRecord, RunningBalance, 5, 26),
         QRV_FIELD(GLBALRecord, Budget, 6, 34),
         QRV_FIELD(GLBALRecord, BudgetPercent, 7, 42)},
        {{"KEYACCOUNTFP", {"AccountNumber", "FiscalPeriod"}, qrv::Key::Unique},
         {"KEYACCOUNTNUMBER", {"AccountNumber"}},
         {"KEYFISCALPERIOD", {"FiscalPeriod"}},
         {"KEYRECORDID", {"RECORDID"}, qrv::Key::Unique | qrv::Key::AutoNumber}});
    return d;
}

}  // namespace qrv
