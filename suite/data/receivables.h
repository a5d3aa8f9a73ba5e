#pragma once
// Records of the receivables module.
// Field names are those of the suite without the file prefix; byte offsets, where known, are in
// the descriptors.

#include <cstdint>

#include "runtime/record.h"

namespace qrv {

// ARCUST (prefix ARC): Customers.
struct ARCUSTRecord {
    uint32_t CUSTOMERID = 0;
    qrv::Str<50> CUSTOMERNAME;
    qrv::Str<50> Address1;
    qrv::Str<50> Address2;
    qrv::Str<30> City;
    qrv::Str<2> State;
    qrv::Str<10> Zip;
    qrv::Str<20> Phone;
    qrv::Str<20> Fax;
    qrv::Str<60> Email;
    qrv::Str<40> Contact;
    uint8_t Active = 0;
    qrv::Str<20> TermsText;
    uint8_t TermsType = 0;
    qrv::Dec<3, 0> TermsDays;
    qrv::Str<12> Account;
    qrv::Str<12> IncomeAccount;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local ARCUSTRecord ARC;

// ARSHIPTO (prefix ARS): Ship-to and remit-to addresses.
struct ARSHIPTORecord {
    uint32_t RecordID = 0;
    qrv::Str<50> Name;
    qrv::Str<50> Address1;
    qrv::Str<50> Address2;
    qrv::Str<30> City;
    qrv::Str<2> State;
    qrv::Str<10> Zip;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local ARSHIPTORecord ARS;

// ARBATCH (prefix ARB): Batches of unposted receivables invoices.
struct ARBATCHRecord {
    uint16_t BATCHID = 0;
    qrv::Str<25> DESCRIPTION;
    qrv::Str<12> Account;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local ARBATCHRecord ARB;

// ARINV (prefix ARI): Receivables invoices (billings).
struct ARINVRecord {
    uint32_t InvoiceID = 0;
    uint8_t Posted = 0;
    uint16_t FiscalPeriod = 0;
    uint32_t JournalNo = 0;
    uint32_t CustomerID = 0;
    uint8_t InvoiceKind = 0;
    qrv::Str<15> BillNumber;
    qrv::Date InvoiceDate;
    qrv::Str<10> JobID;
    qrv::Str<10> InvoiceNumber;
    qrv::Dec<15, 2> InvoiceAmount;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local ARINVRecord ARI;

// ARINVB (prefix ARIB): Unposted receivables invoices.
struct ARINVBRecord {
    uint32_t InvoiceID = 0;
    qrv::Str<10> BatchNo;
    uint32_t CustomerID = 0;
    qrv::Str<15> InvoiceNo;
    qrv::Date InvoiceDate;
    int32_t InvoiceDay = 0;
    qrv::Date DueDate;
    qrv::Dec<15, 2> Amount;
    qrv::Str<20> TermsText;
    qrv::Str<12> Account1;
    qrv::Str<12> Account2;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local ARINVBRecord ARIB;

// ARDETB (prefix ARDB): Lines of unposted receivables invoices.
struct ARDETBRecord {
    uint32_t LineID = 0;
    uint32_t InvoiceID = 0;
    qrv::Str<12> Account;
    qrv::Str<150> Description;
    qrv::Dec<17, 4> Quantity;
    qrv::Dec<31, 15> Price;
    qrv::Str<20> PriceText;
    qrv::Dec<15, 2> Amount;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local ARDETBRecord ARDB;

// ARRCPT (prefix ARR): Receivables receipts.
struct ARRCPTRecord {
    uint32_t RECEIPTNUMBER = 0;
    uint32_t CustomerID = 0;
    qrv::Str<35> PayerName;
    uint8_t NonCustomer = 0;
    qrv::Date ReceiptDate;
    qrv::Dec<15, 2> Amount;
    qrv::Str<15> CheckNo;
    qrv::Str<15> DEPOSITREF;
    uint16_t FPPosted = 0;
    uint32_t GLTRecordID = 0;
    qrv::Dec<15, 2> GLEntryAmount;   // cleared with the two links when the journal entry is deleted
    uint32_t GLEntryGroupID = 0;
    uint32_t GLEntryLineID = 0;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local ARRCPTRecord ARR;

// ARINVREC (prefix ARIR): Receipts applied to invoices.
struct ARINVRECRecord {
    uint32_t ReceiptNumber = 0;
    uint32_t InvoiceID = 0;
    qrv::Dec<15, 2> Amount;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local ARINVRECRecord ARIR;

// ARDETAIL (prefix ARD): Lines of receivables invoices.
struct ARDETAILRecord {
    uint32_t InvoiceID = 0;
    qrv::Str<12> AccountNumber;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local ARDETAILRecord ARD;

}  // namespace qrv
