#pragma once
// Bank data of a cash account.
// Field names are those of the suite without the file prefix. Each record is declared once, as a
// list of its fields (name, number, byte offset or -1 where not known, type) and keys.

#include <cstdint>

#include "runtime/records/record_declaration.h"

namespace qrv {

// GLBANK (prefix GLBK): Bank, address, account and routing numbers, check layouts and ACH settings
// (1,331 bytes).
#define QRV_GLBANK_RECORD(FIELD, KEY) \
    FIELD(Kind, 2, 4, Str<1>) \
    FIELD(Owner, 3, 5, Str<12>) \
    FIELD(Reserved1, 4, 17, int16_t) \
    FIELD(Reserved2, 5, 19, int16_t) \
    FIELD(BankName, 6, 21, Str<40>) \
    FIELD(Address1, 7, 61, Str<40>) \
    FIELD(Address2, 8, 101, Str<40>) \
    FIELD(City, 9, 141, Str<40>) \
    FIELD(State, 10, 181, Str<2>) \
    FIELD(Zip, 11, 183, Str<10>) \
    FIELD(ICD, 12, 193, Str<30>) \
    FIELD(BankAccountNumber, 18, 353, Str<20>) \
    FIELD(ABARoutingNumber, 19, 373, Str<20>) \
    FIELD(ACHField1, 22, 433, Str<23>) \
    FIELD(ACHField2, 23, 456, Str<23>) \
    FIELD(DDepGID, 24, 479, Str<10>) \
    FIELD(ACHORDER, 25, 489, uint8_t) \
    FIELD(ACHALLCAPS, 26, 490, uint8_t) \
    FIELD(OffsetLine, 27, 491, uint8_t) \
    FIELD(ACHFolder, 28, 492, Str<200>) \
    FIELD(CDData, 29, 692, Str<20>) \
    FIELD(DepositSlipRouting, 35, 783, Str<20>) \
    FIELD(ReferenceCode, 36, 803, Str<8>) \
    FIELD(PRCHECKS, 37, 811, Str<10>) \
    FIELD(PRCheckFormat, 38, 821, Str<250>) \
    FIELD(APCHECKS, 39, 1071, Str<10>) \
    FIELD(APCheckFormat, 40, 1081, Str<250>) \
    KEY("KEYACCOUNT", Key::Unique, "Kind", "Owner")
struct GLBANKRecord {
    QRV_RECORD_MEMBERS(QRV_GLBANK_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLBANKRecord GLBK;

}  // namespace qrv
