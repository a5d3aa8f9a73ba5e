#pragma once
// The rows of a projection, keyed by its limit-set identifier.
// Field names are those of the suite without the file prefix. Each record is declared once, as a
// list of its fields (name, number, byte offset or -1 where not known, type) and keys.

#include <array>
#include <cstdint>

#include "runtime/records/record_declaration.h"

namespace qrv {

// GLPMONTH (prefix GLPM): One month (of 36) of a projection.
#define QRV_GLPMONTH_RECORD(FIELD, KEY) \
    FIELD(RECORDID, 1, -1, uint32_t) \
    FIELD(LIMITID, 2, -1, uint32_t) \
    FIELD(DESCRIPTION, 3, -1, Str<20>) \
    FIELD(TOTALSALES, 4, -1, Dec<15, 2>) \
    FIELD(AMOUNTCASH, 5, -1, Dec<15, 2>) \
    FIELD(PERCENT30, 6, -1, uint8_t) \
    FIELD(PERCENT60, 7, -1, uint8_t) \
    FIELD(PERCENT90, 8, -1, uint8_t) \
    FIELD(Month, 9, -1, uint16_t) \
    FIELD(PERCENTCASH, 10, -1, Dec<5, 2>) \
    FIELD(TotalCost, 11, -1, Dec<15, 2>) \
    FIELD(Date, 12, -1, qrv::Date) \
    KEY("KEYLIMITID", Key::None, "LIMITID", "Date") \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RECORDID")
struct GLPMONTHRecord {
    QRV_RECORD_MEMBERS(QRV_GLPMONTH_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLPMONTHRecord GLPM;

// GLPSALES (prefix GLPS): One sales item of a projection, with its quantities over 36 months.
#define QRV_GLPSALES_RECORD(FIELD, KEY) \
    FIELD(RECORDID, 1, -1, uint32_t) \
    FIELD(LIMITID, 2, -1, uint32_t) \
    FIELD(Description, 3, -1, Str<30>) \
    FIELD(Quantity, 4, -1, std::array<Dec<15, 2>, 36>) \
    FIELD(AMOUNT, 40, -1, Dec<15, 2>) \
    FIELD(COST, 41, -1, Dec<15, 2>) \
    FIELD(TOTALAMOUNT, 42, -1, Dec<15, 2>) \
    FIELD(TOTALCOST, 43, -1, Dec<15, 2>) \
    FIELD(ItemID, 44, -1, Str<15>) \
    FIELD(SalesGroupID, 45, -1, int16_t) \
    FIELD(CostGroupID, 46, -1, int16_t) \
    KEY("KEYLIMITID", Key::None, "LIMITID") \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RECORDID")
struct GLPSALESRecord {
    QRV_RECORD_MEMBERS(QRV_GLPSALES_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLPSALESRecord GLPS;

// GLPEXP (prefix GLPE): One expense row of a projection, with its amounts over 36 months.
#define QRV_GLPEXP_RECORD(FIELD, KEY) \
    FIELD(RECORDID, 1, -1, uint32_t) \
    FIELD(LIMITID, 2, -1, uint32_t) \
    FIELD(Account, 3, -1, Str<10>) \
    FIELD(Description, 4, -1, Str<30>) \
    FIELD(TOTAL, 5, -1, Dec<15, 2>) \
    FIELD(GroupID, 6, -1, int16_t) \
    FIELD(Amount, 7, -1, std::array<Dec<15, 2>, 36>) \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RECORDID") \
    KEY("KEYLIMITID", Key::None, "LIMITID")
struct GLPEXPRecord {
    QRV_RECORD_MEMBERS(QRV_GLPEXP_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLPEXPRecord GLPE;

// GLPDISC (prefix GLPD): One management-discretion event of a projection.
#define QRV_GLPDISC_RECORD(FIELD, KEY) \
    FIELD(RECORDID, 1, -1, uint32_t) \
    FIELD(LIMITID, 2, -1, uint32_t) \
    FIELD(Description, 3, -1, Str<30>) \
    FIELD(AMOUNT, 4, -1, Dec<15, 2>) \
    FIELD(TYPE, 5, -1, Str<35>) \
    FIELD(Month, 6, -1, uint8_t) \
    FIELD(MONTHDESC, 7, -1, Str<20>) \
    FIELD(RATE, 8, -1, Dec<7, 3>) \
    FIELD(TERM, 9, -1, uint8_t) \
    FIELD(USEFULLIFE, 10, -1, uint8_t) \
    FIELD(SALVAGEVALUE, 11, -1, Dec<15, 2>) \
    FIELD(GroupID, 12, -1, int16_t) \
    FIELD(ExpenseGroupID, 13, -1, int16_t) \
    KEY("KEYLIMITID", Key::None, "LIMITID") \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RECORDID")
struct GLPDISCRecord {
    QRV_RECORD_MEMBERS(QRV_GLPDISC_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLPDISCRecord GLPD;

}  // namespace qrv
