#pragma once
// Loans and their payment schedules.
// Field names are those of the suite without the file prefix; byte offsets, where known, are in
// the descriptors.

#include <cstdint>

#include "runtime/record.h"

namespace qrv {

// GLLOAN (prefix GLLO): One loan: from a lender ('AP') or to a customer or employee ('AR').
struct GLLOANRecord {
    uint32_t LOANID = 0;
    qrv::Str<40> Description;
    uint32_t VENDORID = 0;
    uint32_t CUSTOMERID = 0;
    uint32_t EMPLOYEEID = 0;
    qrv::Str<2> Type;
    qrv::Str<30> LoanNumber;
    qrv::Date DUEDATE;
    qrv::Str<12> LoanAccount;
    qrv::Str<12> InterestAccount;
    qrv::Dec<15, 2> LOANAMOUNT;
    qrv::Date LOANDATE;
    qrv::Dec<7, 4> INTERESTRATE;
    uint16_t TERMINMONTHS = 0;
    qrv::Dec<15, 2> MONTHLYPAYMENT;
    uint16_t BATCHID = 0;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLLOANRecord GLLO;

// GLAMORT (prefix GLA): One scheduled payment of a loan.
struct GLAMORTRecord {
    uint32_t RECORDID = 0;
    uint32_t LOANID = 0;
    uint16_t PAYMENTNUMBER = 0;
    qrv::Date Date;
    uint8_t Month = 0;
    uint16_t Year = 0;
    qrv::Dec<15, 2> PRINCIPALAMOUNT;
    qrv::Dec<15, 2> INTERESTAMOUNT;
    qrv::Dec<15, 2> PAYMENTAMOUNT;
    qrv::Dec<15, 2> ACTUALPRINCIPAL;
    qrv::Dec<15, 2> ACTUALINTEREST;
    qrv::Dec<15, 2> ACTUALAMOUNT;
    qrv::Dec<15, 2> LOANBALANCE;
    qrv::Dec<15, 2> ACTUALLOANBALANCE;
    qrv::Dec<15, 2> ADDPRINCIPAL;
    uint32_t APInvoiceID = 0;
    uint32_t ARInvoiceID = 0;
    uint8_t PAID = 0;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLAMORTRecord GLA;

}  // namespace qrv
