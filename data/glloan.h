#pragma once
// Loans and their payment schedules.
// Field names are those of the suite without the file prefix. Each record is declared once, as a
// list of its fields (name, number, byte offset or -1 where not known, type) and keys.

#include <cstdint>

#include "runtime/records/record_declaration.h"

namespace qrv {

// GLLOAN (prefix GLLO): One loan: from a lender ('AP') or to a customer or employee ('AR').
#define QRV_GLLOAN_RECORD(FIELD, KEY) \
    FIELD(LOANID, 1, -1, uint32_t) \
    FIELD(Description, 2, -1, Str<40>) \
    FIELD(VENDORID, 3, -1, uint32_t) \
    FIELD(CUSTOMERID, 4, -1, uint32_t) \
    FIELD(EMPLOYEEID, 5, -1, uint32_t) \
    FIELD(Type, 6, -1, Str<2>) \
    FIELD(LoanNumber, 7, -1, Str<30>) \
    FIELD(DUEDATE, 8, -1, qrv::Date) \
    FIELD(LoanAccount, 9, -1, Str<12>) \
    FIELD(InterestAccount, 10, -1, Str<12>) \
    FIELD(LOANAMOUNT, 11, -1, Dec<15, 2>) \
    FIELD(LOANDATE, 12, -1, qrv::Date) \
    FIELD(INTERESTRATE, 13, -1, Dec<7, 4>) \
    FIELD(TERMINMONTHS, 14, -1, uint16_t) \
    FIELD(MONTHLYPAYMENT, 15, -1, Dec<15, 2>) \
    FIELD(BATCHID, 16, -1, uint16_t) \
    KEY("KEYLOANID", Key::Unique | Key::AutoNumber, "LOANID") \
    KEY("KEYDESCRIPTION", Key::None, "Description") \
    KEY("KEYEMPLOYEEID", Key::None, "EMPLOYEEID")
struct GLLOANRecord {
    QRV_RECORD_MEMBERS(QRV_GLLOAN_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLLOANRecord GLLO;

// GLAMORT (prefix GLA): One scheduled payment of a loan.
#define QRV_GLAMORT_RECORD(FIELD, KEY) \
    FIELD(RECORDID, 1, -1, uint32_t) \
    FIELD(LOANID, 2, -1, uint32_t) \
    FIELD(PAYMENTNUMBER, 3, -1, uint16_t) \
    FIELD(Date, 4, -1, qrv::Date) \
    FIELD(Month, 5, -1, uint8_t) \
    FIELD(Year, 6, -1, uint16_t) \
    FIELD(PRINCIPALAMOUNT, 7, -1, Dec<15, 2>) \
    FIELD(INTERESTAMOUNT, 8, -1, Dec<15, 2>) \
    FIELD(PAYMENTAMOUNT, 9, -1, Dec<15, 2>) \
    FIELD(ACTUALPRINCIPAL, 10, -1, Dec<15, 2>) \
    FIELD(ACTUALINTEREST, 11, -1, Dec<15, 2>) \
    FIELD(ACTUALAMOUNT, 12, -1, Dec<15, 2>) \
    FIELD(LOANBALANCE, 13, -1, Dec<15, 2>) \
    FIELD(ACTUALLOANBALANCE, 14, -1, Dec<15, 2>) \
    FIELD(ADDPRINCIPAL, 15, -1, Dec<15, 2>) \
    FIELD(APInvoiceID, 16, -1, uint32_t) \
    FIELD(ARInvoiceID, 17, -1, uint32_t) \
    FIELD(PAID, 18, -1, uint8_t) \
    KEY("KEYLOANID", Key::None, "LOANID", "PAYMENTNUMBER") \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RECORDID")
struct GLAMORTRecord {
    QRV_RECORD_MEMBERS(QRV_GLAMORT_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLAMORTRecord GLA;

}  // namespace qrv
