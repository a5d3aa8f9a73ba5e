#pragma once
// Records of the payables module.
// Field names are those of the suite without the file prefix; byte offsets, where known, are in
// the descriptors.

#include <cstdint>

#include "runtime/record.h"

namespace qrv {

// APVENDOR (prefix APV): Vendors.
struct APVENDORRecord {
    uint32_t VENDORID = 0;
    qrv::Str<50> VENDORNAME;
    qrv::Str<50> Address1;
    qrv::Str<50> Address2;
    qrv::Str<30> City;
    qrv::Str<2> State;
    qrv::Str<10> Zip;
    qrv::Str<20> Phone;
    qrv::Str<20> Fax;
    qrv::Str<60> Email;
    qrv::Str<40> Contact;
    qrv::Str<10> RemitTo;   // the vendor's remit-to address: an ARSHIPTO record number as text, blank for none
    qrv::Str<1> VendorType;
    uint8_t Active = 0;
    qrv::Str<12> DefaultAccount;
    qrv::Str<15> TermsText;
    uint8_t TermsType = 0;
    qrv::Dec<3, 0> TermsDays;
    qrv::Str<12> Account1;
    qrv::Str<12> Account2;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local APVENDORRecord APV;

// APBATCH (prefix APB): Batches of unposted payables invoices.
struct APBATCHRecord {
    uint16_t BATCHID = 0;
    qrv::Str<25> DESCRIPTION;
    uint8_t Repeating = 0;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local APBATCHRecord APB;

// APINV (prefix API): Payables invoices.
struct APINVRecord {
    uint32_t InvoiceID = 0;
    qrv::Str<1> InvoiceType;
    qrv::Str<30> InvoiceNumber;
    qrv::Date InvoiceDate;
    qrv::Str<10> JobID;
    qrv::Str<14> CodeTypeGroup;
    qrv::Dec<15, 2> Deductions;
    qrv::Str<50> Description;
    qrv::Dec<15, 2> Amount;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local APINVRecord API;

// APINVB (prefix APIB): Unposted payables invoices.
struct APINVBRecord {
    uint32_t InvoiceID = 0;
    qrv::Str<10> BatchNo;
    uint32_t VendorID = 0;
    qrv::Date EntryDate;
    uint8_t EntryType = 0;
    qrv::Str<30> InvoiceNo;
    qrv::Date InvoiceDate;
    uint8_t Status = 0;
    qrv::Date DueDate;
    qrv::Str<50> Description;
    qrv::Dec<15, 2> Amount;
    qrv::Str<15> TermsText;
    qrv::Str<12> Account1;
    qrv::Str<12> Account2;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local APINVBRecord APIB;

// APDETB (prefix APDB): Lines of unposted payables invoices.
struct APDETBRecord {
    uint32_t LineID = 0;
    uint32_t InvoiceID = 0;
    qrv::Str<11> DetailType;
    qrv::Str<12> Account;
    qrv::Str<26> AccountText;
    qrv::Str<100> Description;
    qrv::Dec<15, 2> Amount;
    qrv::Dec<15, 2> Amount2;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local APDETBRecord APDB;

// APINVPMT (prefix APIP): Payments of payables invoices.
struct APINVPMTRecord {
    uint32_t RecordID = 0;
    uint32_t InvoiceID = 0;
    qrv::Date Date;
    uint16_t FiscalPeriod = 0;
    qrv::Str<15> CheckNumber;
    qrv::Str<12> DrawnAccount;
    qrv::Dec<15, 2> AmountPaid;
    qrv::Dec<15, 2> OtherAmount;
    uint16_t CoPayeeID = 0;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local APINVPMTRecord APIP;

// APDETAIL (prefix APD): Lines of payables invoices.
struct APDETAILRecord {
    uint32_t DetailID = 0;
    uint32_t InvoiceID = 0;
    qrv::Str<12> AccountNumber;
    qrv::Str<11> DetailType;
    qrv::Str<10> JobID;
    qrv::Str<14> CodeTypeGroup;
    qrv::Str<10> EquipmentID;
    qrv::Str<10> CostCategory;
    qrv::Str<26> SubsidiaryCode;
    qrv::Str<15> ItemID;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local APDETAILRecord APD;

// APDETPMT (prefix APDP): Amounts paid per payables invoice line.
struct APDETPMTRecord {
    uint32_t DetailID = 0;
    uint32_t APIPID = 0;
    qrv::Dec<15, 2> Amount;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local APDETPMTRecord APDP;

}  // namespace qrv
