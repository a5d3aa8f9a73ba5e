#pragma once
// Bank data of a cash account.
// Field names are those of the suite without the file prefix; byte offsets, where known, are in
// the descriptors.

#include <cstdint>

#include "runtime/record.h"

namespace qrv {

// GLBANK (prefix GLBK): Bank, address, account and routing numbers, check layouts and ACH settings
// (1,331 bytes).
struct GLBANKRecord {
    qrv::Str<1> Kind;
    qrv::Str<12> Owner;
    int16_t Reserved1 = 0;
    int16_t Reserved2 = 0;
    qrv::Str<40> BankName;
    qrv::Str<40> Address1;
    qrv::Str<40> Address2;
    qrv::Str<40> City;
    qrv::Str<2> State;
    qrv::Str<10> Zip;
    qrv::Str<30> ICD;
    qrv::Str<20> BankAccountNumber;
    qrv::Str<20> ABARoutingNumber;
    qrv::Str<23> ACHField1;
    qrv::Str<23> ACHField2;
    qrv::Str<10> DDepGID;
    uint8_t ACHORDER = 0;
    uint8_t ACHALLCAPS = 0;
    uint8_t OffsetLine = 0;
    qrv::Str<200> ACHFolder;
    qrv::Str<20> CDData;
    qrv::Str<20> DepositSlipRouting;
    qrv::Str<8> ReferenceCode;
    qrv::Str<10> PRCHECKS;
    qrv::Str<250> PRCheckFormat;
    qrv::Str<10> APCHECKS;
    qrv::Str<250> APCheckFormat;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLBANKRecord GLBK;

}  // namespace qrv
