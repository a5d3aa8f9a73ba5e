#pragma once
// The rows of a projection, keyed by its limit-set identifier.
// Field names are those of the suite without the file prefix; byte offsets, where known, are in
// the descriptors.

#include <array>
#include <cstdint>

#include "runtime/record.h"

namespace qrv {

// GLPMONTH (prefix GLPM): One month (of 36) of a projection.
struct GLPMONTHRecord {
    uint32_t RECORDID = 0;
    uint32_t LIMITID = 0;
    qrv::Str<20> DESCRIPTION;
    qrv::Dec<15, 2> TOTALSALES;
    qrv::Dec<15, 2> AMOUNTCASH;
    uint8_t PERCENT30 = 0;
    uint8_t PERCENT60 = 0;
    uint8_t PERCENT90 = 0;
    uint16_t Month = 0;
    qrv::Dec<5, 2> PERCENTCASH;
    qrv::Dec<15, 2> TotalCost;
    qrv::Date Date;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLPMONTHRecord GLPM;

// GLPSALES (prefix GLPS): One sales item of a projection, with its quantities over 36 months.
struct GLPSALESRecord {
    uint32_t RECORDID = 0;
    uint32_t LIMITID = 0;
    qrv::Str<30> Description;
    std::array<qrv::Dec<15, 2>, 36> Quantity{};
    qrv::Dec<15, 2> AMOUNT;
    qrv::Dec<15, 2> COST;
    qrv::Dec<15, 2> TOTALAMOUNT;
    qrv::Dec<15, 2> TOTALCOST;
    qrv::Str<15> ItemID;
    int16_t SalesGroupID = 0;
    int16_t CostGroupID = 0;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLPSALESRecord GLPS;

// GLPEXP (prefix GLPE): One expense row of a projection, with its amounts over 36 months.
struct GLPEXPRecord {
    uint32_t RECORDID = 0;
    uint32_t LIMITID = 0;
    qrv::Str<10> Account;
    qrv::Str<30> Description;
    qrv::Dec<15, 2> TOTAL;
    int16_t GroupID = 0;
    std::array<qrv::Dec<15, 2>, 36> Amount{};
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLPEXPRecord GLPE;

// GLPDISC (prefix GLPD): One management-discretion event of a projection.
struct GLPDISCRecord {
    uint32_t RECORDID = 0;
    uint32_t LIMITID = 0;
    qrv::Str<30> Description;
    qrv::Dec<15, 2> AMOUNT;
    qrv::Str<35> TYPE;
    uint8_t Month = 0;
    qrv::Str<20> MONTHDESC;
    qrv::Dec<7, 3> RATE;
    uint8_t TERM = 0;
    uint8_t USEFULLIFE = 0;
    qrv::Dec<15, 2> SALVAGEVALUE;
    int16_t GroupID = 0;
    int16_t ExpenseGroupID = 0;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLPDISCRecord GLPD;

}  // namespace qrv
