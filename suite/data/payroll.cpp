/*
 * Builds the descriptors that map each payroll struct to its stored file: file name, prefix,
 * store, fields with their number and byte offset, and keys. Each function holds its descriptor in
 * a local static, so it is built on first use, once even when threads race, and the returned
 * reference stays valid until the program ends. An offset of -1 stands where no byte offset is
 * known. Key parts are plain strings, so the compiler does not notice when one no longer matches a
 * renamed field.
 */
#include "suite/data/payroll.h"

#include "runtime/record_support.h"

namespace qrv {

const qrv::RecordDesc& PREMPRecord::descriptor() {
    // Offsets count bytes in the stored record, not in the C++ struct: FirstName has 20 characters
    // at 22, so LastName starts at 42. Gaps are unmapped bytes, as between the end of Zip at 492
    // and Confidential at 1588.
    static const qrv::RecordDesc d("PREMP", "PRE", qrv::Store::Company,
        {QRV_FIELD(PREMPRecord, EMPLOYEEID, 1, 0),
         QRV_FIELD(PREMPRecord, FirstName, 2, 22),
         QRV_FIELD(PREMPRecord, LastName, 3, 42),
         QRV_FIELD(PREMPRecord, FULLNAME, 4, 110),
         QRV_FIELD(PREMPRecord, Active, 5, 160),
         QRV_FIELD(PREMPRecord, Phone, 6, 188),
         QRV_FIELD(PREMPRecord, Email, 7, 208),
         QRV_FIELD(PREMPRecord, Address1, 8, 350),
         QRV_FIELD(PREMPRecord, Address2, 9, 400),
         QRV_FIELD(PREMPRecord, City, 10, 450),
         QRV_FIELD(PREMPRecord, State, 11, 480),
         QRV_FIELD(PREMPRecord, Zip, 12, 482),
         QRV_FIELD(PREMPRecord, Confidential, 13, 1588),
         QRV_FIELD(PREMPRecord, PayRate, 14, -1)},
        {{"KEYEMPLOYEEID", {"EMPLOYEEID"}, qrv::Key::Unique}});
    return d;
}

const qrv::RecordDesc& PRTRANSRecord::descriptor() {
    // KEYCHECKNO is not flagged unique, so a search by CheckNo has to allow for several rows;
    // TransID identifies one check.
    static const qrv::RecordDesc d("PRTRANS", "PRTR", qrv::Store::Company,
        {QRV_FIELD(PRTRANSRecord, TransID, 1, 0),
         QRV_FIELD(PRTRANSRecord, EmployeeID, 2, 4),
         QRV_FIELD(PRTRANSRecord, PeriodEndDate, 3, 17),
         QRV_FIELD(PRTRANSRecord, DeductionPeriod, 4, 21),
         QRV_FIELD(PRTRANSRecord, FiscalPeriod, 5, 32),
         QRV_FIELD(PRTRANSRecord, CheckNo, 6, 39),
         QRV_FIELD(PRTRANSRecord, Date, 7, 54),
         QRV_FIELD(PRTRANSRecord, GrossPay, 8, 62),
         QRV_FIELD(PRTRANSRecord, NetPay, 9, 202)},
        {{"KEYTRANSID", {"TransID"}, qrv::Key::Unique},
         {"KEYCHECKNO", {"CheckNo"}}});
    return d;
}

const qrv::RecordDesc& PRTRANSALIASDescriptor() {
    // The call to the PRTRANS descriptor builds it first if need be, so the two can be asked for
    // in either order.
    static const qrv::RecordDesc d = secondBufferOf(PRTRANSRecord::descriptor(), "PRTR1");
    return d;
}

const qrv::RecordDesc& PRDETAILRecord::descriptor() {
    // The key is not unique because the lines of one check share its TransID.
    static const qrv::RecordDesc d("PRDETAIL", "PRDET", qrv::Store::Company,
        {QRV_FIELD(PRDETAILRecord, TransID, 1, 4),
         QRV_FIELD(PRDETAILRecord, LineKind, 2, 10),
         QRV_FIELD(PRDETAILRecord, DetailType, 3, 20),
         QRV_FIELD(PRDETAILRecord, AccountNumber, 4, 31),
         QRV_FIELD(PRDETAILRecord, JobID, 5, 43),
         QRV_FIELD(PRDETAILRecord, CodeTypeGroup, 6, 53),
         QRV_FIELD(PRDETAILRecord, EquipmentID, 7, 67),
         QRV_FIELD(PRDETAILRecord, CostCategory, 8, 77),
         QRV_FIELD(PRDETAILRecord, Description, 9, 466),
         QRV_FIELD(PRDETAILRecord, Amount1, 10, 496),
         QRV_FIELD(PRDETAILRecord, Amount2, 11, 504),
         QRV_FIELD(PRDETAILRecord, LineAmount, 12, 520),
         QRV_FIELD(PRDETAILRecord, Date, 13, -1)},
        {{"KEYTRANSID", {"TransID"}}});
    return d;
}

const qrv::RecordDesc& PRTDEDRecord::descriptor() {
    static const qrv::RecordDesc d("PRTDED", "PRTRD", qrv::Store::Company,
        {QRV_FIELD(PRTDEDRecord, TransID, 1, 4),
         QRV_FIELD(PRTDEDRecord, DedNumber, 2, 8),
         QRV_FIELD(PRTDEDRecord, Amount, 3, 16)},
        {{"KEYTRANSID", {"TransID"}}});
    return d;
}

const qrv::RecordDesc& PRDEDRecord::descriptor() {
    static const qrv::RecordDesc d("PRDED", "PRD", qrv::Store::Company,
        {QRV_FIELD(PRDEDRecord, DedNumber, 1, 0),
         QRV_FIELD(PRDEDRecord, AccountNumber, 2, 33)},
        {{"KEYDEDNUMBER", {"DedNumber"}, qrv::Key::Unique}});
    return d;
}

const qrv::RecordDesc& PRTIMXRecord::descriptor() {
    // KEYIMPORTCODE sorts by PRLIMITID before ImportCode, so a search by name must supply both,
    // for instance 99999 and then the account name.
    static const qrv::RecordDesc d("PRTIMX", "PRTX", qrv::Store::Company,
        {QRV_FIELD(PRTIMXRecord, RECORDID, 1, -1),
         QRV_FIELD(PRTIMXRecord, PRLIMITID, 2, -1),
         QRV_FIELD(PRTIMXRecord, ImportCode, 3, -1),
         QRV_FIELD(PRTIMXRecord, GLAccount, 4, -1)},
        {{"KEYRECORDID", {"RECORDID"}, qrv::Key::Unique | qrv::Key::AutoNumber},
         {"KEYPRLIMITID", {"PRLIMITID"}},
         {"KEYIMPORTCODE", {"PRLIMITID", "ImportCode"}}});
    return d;
}

}  // namespace qrv
