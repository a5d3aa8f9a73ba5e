#pragma once
// Journal entries: unposted groups and lines, and the posted groups and lines.
// Field names are those of the suite without the file prefix; byte offsets, where known, are in
// the descriptors.

#include <cstdint>

#include "runtime/record.h"

namespace qrv {

// GLTRANSGROUP (prefix GLTG): A journal entry or instant check inside a batch (410 bytes).
struct GLTRANSGROUPRecord {
    uint16_t GROUPID = 0;
    qrv::Str<10> BATCHID;
    uint16_t FISCALPERIOD = 0;
    qrv::Str<5> FPLABEL;
    qrv::Date DATE;
    qrv::Str<3> JournalID;
    qrv::Dec<7, 0> JOURNALNO;
    qrv::Dec<15, 2> CREDITS;
    qrv::Dec<15, 2> DEBITS;
    uint8_t StatusByte = 0;
    uint8_t AUTOASSIGNJOURNAL = 0;
    uint8_t INSTANTCHECK = 0;
    qrv::Str<20> CheckNumber;
    qrv::Dec<15, 2> CHECKAMOUNT;
    qrv::Str<12> CHECKACCOUNT;
    qrv::Str<50> Payee1;
    qrv::Str<50> PAYEE2;
    qrv::Str<50> PAYEE3;
    qrv::Str<50> PAYEE4;
    qrv::Str<50> Payee5;
    uint16_t EmployeeID = 0;
    uint32_t CustomerID = 0;
    uint32_t VendorID = 0;
    uint8_t CHECKPRINTED = 0;
    uint8_t AutoDepreciation = 0;
    uint32_t ReceiptNumber = 0;
    qrv::Str<50> Description;
    uint8_t ADJUSTINGENTRY = 0;
    uint32_t SORTID = 0;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLTRANSGROUPRecord GLTG;

// GLTGRPP (prefix GLTP): Posted journal entries, laid out as the unposted ones.
struct GLTGRPPRecord {
    uint32_t GroupID = 0;   // widened from 16 bits: a busy company posts more than 65535 entries
    qrv::Str<10> BatchID;
    uint16_t FiscalPeriod = 0;
    qrv::Str<5> FPLabel;
    qrv::Date Date;
    qrv::Str<3> JournalID;
    qrv::Dec<7, 0> JournalNo;
    qrv::Dec<15, 2> Credits;
    qrv::Dec<15, 2> Debits;
    uint8_t StatusByte = 0;
    uint8_t AutoAssignJournal = 0;
    uint8_t InstantCheck = 0;
    qrv::Str<20> CheckNumber;
    qrv::Dec<15, 2> CheckAmount;
    qrv::Str<12> CheckAccount;
    qrv::Str<50> Payee1;
    qrv::Str<50> Payee2;
    qrv::Str<50> Payee3;
    qrv::Str<50> Payee4;
    qrv::Str<50> Payee5;
    uint16_t EmployeeID = 0;
    uint32_t CustomerID = 0;
    uint32_t VendorID = 0;
    uint8_t CheckPrinted = 0;
    uint8_t AutoDepreciation = 0;
    uint32_t ReceiptNumber = 0;
    qrv::Str<50> Description;
    uint8_t AdjustingEntry = 0;
    uint32_t SortID = 0;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLTGRPPRecord GLTP;

// GLTRANSB (prefix GLTB): The unposted lines of a journal entry (467 bytes).
struct GLTRANSBRecord {
    uint32_t RECORDID = 0;
    uint16_t GROUPID = 0;
    qrv::Str<12> AccountNumber;
    qrv::Dec<3, 0> FISCALPERIOD;
    qrv::Str<5> FiscalPeriodLabel;
    qrv::Str<3> JournalID;
    qrv::Dec<7, 0> JournalNo;
    qrv::Dec<5, 0> LINENO;
    qrv::Date TRANSDATE;
    uint8_t Posted = 0;
    qrv::Date PostingDate;
    qrv::Time PostingTime;
    qrv::Str<15> CheckNo;
    qrv::Str<1> ClearedStatus;
    qrv::Str<11> DETAILTYPE;
    qrv::Str<1> SubsidiaryID;
    qrv::Str<24> SUBSIDIARYCODE;
    qrv::Str<10> JobID;
    qrv::Str<14> CodeTypeGroup;
    qrv::Str<10> CostCode;
    qrv::Str<1> CostType;
    qrv::Str<3> CostGroup;
    qrv::Str<10> EquipmentID;
    qrv::Str<10> CostCategory;
    qrv::Dec<15, 2> SUBSIDIARYQUANTITY;
    qrv::Str<10> SUBSIDIARYUNIT;
    qrv::Str<60> Description;
    qrv::Str<1> CREDITDEBIT;
    qrv::Dec<15, 2> AMOUNT;
    qrv::Dec<15, 2> ReservedAmount1;
    uint8_t Billed = 0;   // 1 on inventory lines
    uint32_t VendorID = 0;
    uint16_t EmployeeID = 0;
    uint32_t CustomerID = 0;
    int32_t ReservedLong1 = 0;
    int32_t ReservedLong2 = 0;
    qrv::Str<3> UserID;
    qrv::Dec<15, 2> ReservedAmount2;
    int32_t ReservedLong3 = 0;
    qrv::Str<15> ItemID;
    qrv::Str<15> ReservedText;
    qrv::Str<10> LOCATIONID;
    qrv::Str<10> BinID;
    uint32_t SerialID = 0;
    uint8_t ReservedFlag = 0;
    int32_t ReservedLong4 = 0;
    int32_t ReservedLong5 = 0;
    uint32_t GLRecDetID = 0;
    uint32_t SORTID = 0;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLTRANSBRecord GLTB;

// GLTRANS (prefix GLT): Posted ledger lines (454 bytes); up to the amount they match the unposted
// lines.
struct GLTRANSRecord {
    uint32_t RecordID = 0;
    uint32_t GroupID = 0;   // the posted entry (GLTP:GroupID), widened as it is
    qrv::Str<12> AccountNumber;
    qrv::Dec<3, 0> FiscalPeriod;
    qrv::Str<5> FiscalPeriodLabel;
    qrv::Str<3> JournalID;
    qrv::Dec<7, 0> JournalNo;
    qrv::Dec<5, 0> LineNo;
    qrv::Date TransDate;
    uint8_t Posted = 0;
    qrv::Date PostingDate;
    qrv::Time PostingTime;
    qrv::Str<15> CheckNo;
    qrv::Str<1> ClearedStatus;   // '' or 'N' outstanding, 'M' marked, 'C' cleared
    qrv::Str<11> DetailType;
    qrv::Str<1> SubsidiaryID;
    qrv::Str<24> SubsidiaryCode;
    qrv::Str<10> JobID;
    qrv::Str<14> CodeTypeGroup;
    qrv::Str<10> CostCode;
    qrv::Str<1> CostType;
    qrv::Str<3> CostGroup;
    qrv::Str<10> EquipmentID;
    qrv::Str<10> CostCategory;
    qrv::Dec<15, 2> SubsidiaryQuantity;
    qrv::Str<10> SubsidiaryUnit;
    qrv::Str<60> Description;
    qrv::Str<1> CreditDebit;
    qrv::Dec<15, 2> Amount;
    uint32_t VendorID = 0;
    uint32_t EmployeeID = 0;
    uint32_t CustomerID = 0;
    uint32_t APInvoiceID = 0;
    uint32_t ARInvoiceID = 0;
    qrv::Str<3> UserID;
    qrv::Str<15> ITEMID;
    qrv::Str<10> LOCATIONID;
    qrv::Str<10> BINID;
    uint32_t SerialID = 0;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLTRANSRecord GLT;
inline thread_local GLTRANSRecord GLT1;   // GLTRANSALIAS: a second buffer on GLTRANS
const qrv::RecordDesc& GLTRANSALIASDescriptor();

}  // namespace qrv
