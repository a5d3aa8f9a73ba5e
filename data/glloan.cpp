#include "data/glloan.h"

namespace qrv {

const qrv::RecordDesc& GLLOANRecord::descriptor() {
    static const qrv::RecordDesc d("GLLOAN", "GLLO", qrv::Store::Company,
        {QRV_FIELD(GLLOANRecord, LOANID, 1, -1),
         QRV_FIELD(GLLOANRecord, Description, 2, -1),
         QRV_FIELD(GLLOANRecord, VENDORID, 3, -1),
         QRV_FIELD(GLLOANRecord, CUSTOMERID, 4, -1),
         QRV_FIELD(GLLOANRecord, EMPLOYEEID, 5, -1),
         QRV_FIELD(GLLOANRecord, Type, 6, -1),
         QRV_FIELD(GLLOANRecord, LoanNumber, 7, -1),
         QRV_FIELD(GLLOANRecord, DUEDATE, 8, -1),
         QRV_FIELD(GLLOANRecord, LoanAccount, 9, -1),
         QRV_FIELD(GLLOANRecord, InterestAccount, 10, -1),
         QRV_FIELD(GLLOANRecord, LOANAMOUNT, 11, -1),
         QRV_FIELD(GLLOANRecord, LOANDATE, 12, -1),
         QRV_FIELD(GLLOANRecord, INTERESTRATE, 13, -1),
         QRV_FIELD(GLLOANRecord, TERMINMONTHS, 14, -1),
         QRV_FIELD(GLLOANRecord, MONTHLYPAYMENT, 15, -1),
         QRV_FIELD(GLLOANRecord, BATCHID, 16, -1)},
        {{"KEYLOANID", {"LOANID"}, qrv::Key::Unique | qrv::Key::AutoNumber},
         {"KEYDESCRIPTION", {"Description"}},
         {"KEYEMPLOYEEID", {"EMPLOYEEID"}}});
    return d;
}

const qrv::RecordDesc& GLAMORTRecord::descriptor() {
    static const qrv::RecordDesc d("GLAMORT", "GLA", qrv::Store::Company,
        {QRV_FIELD(GLAMORTRecord, RECORDID, 1, -1),
         QRV_FIELD(GLAMORTRecord, LOANID, 2, -1),
         QRV_FIELD(GLAMORTRecord, PAYMENTNUMBER, 3, -1),
         QRV_FIELD(GLAMORTRecord, Date, 4, -1),
         QRV_FIELD(GLAMORTRecord, Month, 5, -1),
         QRV_FIELD(GLAMORTRecord, Year, 6, -1),
         QRV_FIELD(GLAMORTRecord, PRINCIPALAMOUNT, 7, -1),
         QRV_FIELD(GLAMORTRecord, INTERESTAMOUNT, 8, -1),
         QRV_FIELD(GLAMORTRecord, PAYMENTAMOUNT, 9, -1),
         QRV_FIELD(GLAMORTRecord, ACTUALPRINCIPAL, 10, -1),
         QRV_FIELD(GLAMORTRecord, ACTUALINTEREST, 11, -1),
         QRV_FIELD(GLAMORTRecord, ACTUALAMOUNT, 12, -1),
         QRV_FIELD(GLAMORTRecord, LOANBALANCE, 13, -1),
         QRV_FIELD(GLAMORTRecord, ACTUALLOANBALANCE, 14, -1),
         QRV_FIELD(GLAMORTRecord, ADDPRINCIPAL, 15, -1),
         QRV_FIELD(GLAMORTRecord, APInvoiceID, 16, -1),
         QRV_FIELD(GLAMORTRecord, ARInvoiceID, 17, -1),
         QRV_FIELD(GLAMORTRecord, PAID, 18, -1)},
        {{"KEYLOANID", {"LOANID", "PAYMENTNUMBER"}},
         {"KEYRECORDID", {"RECORDID"}, qrv::Key::Unique | qrv::Key::AutoNumber}});
    return d;
}

}  // namespace qrv
