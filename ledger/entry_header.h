#pragma once
// The header of a journal entry, whether unposted (GLTRANSGROUP, prefix GLTG) or posted (GLTGRPP,
// prefix GLTP): the fields the two records share, under one name each. The record files keep their
// own field names; entryHeaderOf() reads either record into an entry and putEntryHeader() writes
// an entry into either. An unposted entry's number fits 16 bits: a higher one is refused there.
// Posting carries unposted entries to posted ones through this type, and a reversal or a void
// takes its header from the posted entry through it (ledger/journal_line.h does the same for lines).

#include <cstdint>

#include "data/gltrans.h"
#include "runtime/values/field_types.h"
#include "runtime/values/result.h"

namespace qrv {

struct EntryHeader {
    uint32_t groupId = 0;
    Str<10> batchId;
    uint16_t fiscalPeriod = 0;
    Str<5> fiscalPeriodLabel;
    Date date;
    Str<3> journalId;
    Dec<7, 0> journalNo;
    Dec<15, 2> credits;
    Dec<15, 2> debits;
    uint8_t statusByte = 0;
    uint8_t autoAssignJournal = 0;
    uint8_t instantCheck = 0;
    Str<20> checkNumber;
    Dec<15, 2> checkAmount;
    Str<12> checkAccount;
    Str<50> payee1;
    Str<50> payee2;
    Str<50> payee3;
    Str<50> payee4;
    Str<50> payee5;
    uint16_t employeeId = 0;
    uint32_t customerId = 0;
    uint32_t vendorId = 0;
    uint8_t checkPrinted = 0;
    uint8_t autoDepreciation = 0;
    uint32_t receiptNumber = 0;
    Str<50> description;
    uint8_t adjustingEntry = 0;
    uint32_t sortId = 0;

    bool operator==(const EntryHeader&) const = default;
};

EntryHeader entryHeaderOf(const GLTRANSGROUPRecord& unposted);
EntryHeader entryHeaderOf(const GLTGRPPRecord& posted);
// Fails, with the record unchanged, when the entry's number does not fit an unposted entry.
Result putEntryHeader(const EntryHeader& entry, GLTRANSGROUPRecord& unposted);
void putEntryHeader(const EntryHeader& entry, GLTGRPPRecord& posted);

// What a reversal of a posted entry, or the void of a posted check, takes of it into `entry`: the
// period, its label, the date, the journal code, the check's account and its amount with the sign
// turned, the payee, the parties, the print count and the automatic depreciation mark. Nothing
// that belongs to the posted entry alone is taken: its number, journal number, totals or receipt.
void takeReversedHeader(const EntryHeader& posted, EntryHeader& entry);

}  // namespace qrv
