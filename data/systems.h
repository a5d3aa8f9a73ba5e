#pragma once
// The company set-up record.
// Field names are those of the suite without the file prefix. Each record is declared once, as a
// list of its fields (name, number, byte offset or -1 where not known, type) and keys.

#include <array>
#include <cstdint>
#include <optional>

#include "runtime/records/record_declaration.h"

namespace qrv {

// SYSTEMS (prefix SYS): The one-record company set-up: name and address, control and special accounts,
// account-number segments, department switches and the current fiscal period. Its first record is the
// company.
#define QRV_SYSTEMS_RECORD(FIELD, KEY) \
    FIELD(SetupNumber, 1, 4, Dec<5, 2>) \
    FIELD(COMPANYNAME, 2, 268, Str<40>) \
    FIELD(ADDRESS1, 3, 308, Str<40>) \
    FIELD(ADDRESS2, 4, 348, Str<40>) \
    FIELD(City, 5, 388, Str<20>) \
    FIELD(State, 6, 408, Str<2>) \
    FIELD(Zip, 7, 410, Str<10>) \
    FIELD(PHONE, 8, 480, Str<20>) \
    FIELD(Fax, 9, 500, Str<20>) \
    FIELD(CompanyNumber, 10, 562, Str<12>) \
    FIELD(ControlAccount1, 11, 574, Str<12>) \
    FIELD(ControlAccount2, 12, 639, Str<12>) \
    FIELD(ControlAccount3, 13, 651, Str<12>) \
    FIELD(ControlAccount4, 14, 695, Str<12>) \
    FIELD(ControlAccount5, 15, 707, Str<12>) \
    FIELD(ControlAccount6, 16, 737, Str<12>) \
    FIELD(ControlAccount7, 17, 760, Str<12>) \
    FIELD(ControlAccount8, 18, 772, Str<12>) \
    FIELD(ControlAccount9, 19, 784, Str<12>) \
    FIELD(ControlAccount10, 20, 796, Str<12>) \
    FIELD(ControlAccount11, 21, 808, Str<12>) \
    FIELD(ControlAccount12, 22, 820, Str<12>) \
    FIELD(ControlAccount13, 23, 832, Str<12>) \
    FIELD(ControlAccount14, 24, 844, Str<12>) \
    FIELD(WideControlAccount1, 25, 856, Str<14>) \
    FIELD(WideControlAccount2, 26, 870, Str<14>) \
    FIELD(WideControlAccount3, 27, 884, Str<14>) \
    FIELD(WideControlAccount4, 28, 898, Str<14>) \
    FIELD(ControlAccount15, 29, 986, Str<12>) \
    FIELD(WideControlAccount5, 30, 1026, Str<14>) \
    FIELD(ControlAccount16, 31, 1040, Str<12>) \
    FIELD(ControlAccount17, 32, 1052, Str<12>) \
    FIELD(ControlAccount18, 33, 1064, Str<12>) \
    FIELD(CheckingAccount, 34, 1149, Str<12>) \
    FIELD(APAccount, 35, 1161, Str<12>) \
    FIELD(SubcontractsPayableAccount, 36, 1173, Str<12>) \
    FIELD(APAccount2, 37, 1185, Str<12>) /* the retention-payable control account */ \
    FIELD(ControlAccount19, 38, 1197, Str<12>) \
    FIELD(ControlAccount20, 39, 1209, Str<12>) \
    FIELD(ARAccount, 40, 1247, Str<12>) \
    FIELD(RetentionReceivableAccount, 41, 1259, Str<12>) \
    FIELD(ControlAccount21, 42, 1271, Str<12>) \
    FIELD(ControlAccount22, 43, 1283, Str<12>) \
    FIELD(IncomeControl, 44, 1295, Str<12>) \
    FIELD(ControlAccount23, 45, 1307, Str<12>) \
    FIELD(PriorYearsIncome, 46, 1319, Str<12>) \
    FIELD(ControlAccount24, 47, 1331, Str<12>) \
    FIELD(ControlAccount25, 48, 1343, Str<12>) \
    FIELD(ControlAccount26, 49, 1355, Str<12>) \
    FIELD(ControlAccount27, 50, 1367, Str<12>) \
    FIELD(ControlAccount28, 51, 1379, Str<12>) \
    FIELD(ControlAccount29, 52, 1391, Str<12>) \
    FIELD(ControlAccount30, 53, 1403, Str<12>) \
    FIELD(ControlAccount31, 54, 1506, Str<12>) \
    FIELD(ControlAccount32, 55, 1518, Str<12>) \
    FIELD(ControlAccount33, 56, 1530, Str<12>) \
    FIELD(ControlAccount34, 57, 1542, Str<12>) \
    FIELD(SegmentLength1, 58, 1555, uint8_t) \
    FIELD(SegmentLength2, 59, 1556, uint8_t) \
    FIELD(SegmentLength3, 60, 1557, uint8_t) \
    FIELD(RetainedEarningsAccount, 61, 1558, Str<12>) \
    FIELD(CurrentEarningsAccount, 62, 1570, Str<12>) \
    FIELD(SuspenseAccount, 63, 1582, Str<12>) /* the year-end account: takes a line whose own account is missing */ \
    FIELD(DepartmentSegment, 64, 1594, uint8_t) /* which segment (2 or 3) holds the department */ \
    FIELD(UseDepartments, 65, 1596, uint8_t) /* non-zero: departmental statements, a segment is the department */ \
    FIELD(CurrentFiscalPeriod, 66, 1597, Dec<5, 0>) /* written only by the fiscal-period list */ \
    FIELD(CurrentFPLabel, 67, 1600, Str<5>) \
    FIELD(LastJournalNumber, 68, 1615, uint32_t) \
    FIELD(LaborControl, 69, 1629, Str<12>) \
    FIELD(MaterialControl, 70, 1641, Str<12>) \
    FIELD(SubcontractControl, 71, 1653, Str<12>) \
    FIELD(EquipmentControl, 72, 1665, Str<12>) \
    FIELD(GeneralControl, 73, 1677, Str<12>) \
    FIELD(UserTypeControl, 74, 1689, Str<12>) \
    FIELD(ControlAccount35, 75, 1701, Str<12>) \
    FIELD(ControlAccount36, 76, 1713, Str<12>) \
    FIELD(ControlAccount37, 77, 1725, Str<12>) \
    FIELD(ControlAccount38, 78, 1737, Str<12>) \
    FIELD(ControlAccount39, 79, 1749, Str<12>) \
    FIELD(ControlAccount40, 80, 1761, Str<12>) \
    FIELD(PriorYearsLabor, 81, 1773, Str<12>) \
    FIELD(PriorYearsMaterial, 82, 1785, Str<12>) \
    FIELD(PriorYearsSubcontract, 83, 1797, Str<12>) \
    FIELD(PriorYearsEquipment, 84, 1809, Str<12>) \
    FIELD(PriorYearsGeneral, 85, 1821, Str<12>) \
    FIELD(PriorYearsUserType, 86, 1833, Str<12>) \
    FIELD(WideControlAccount6, 87, 1860, Str<14>) \
    FIELD(WideControlAccount7, 88, 1874, Str<14>) \
    FIELD(WideControlAccount8, 89, 1888, Str<14>) \
    FIELD(WideControlAccount9, 90, 1916, Str<14>) \
    FIELD(ControlAccount41, 91, 1930, Str<12>) \
    FIELD(ControlAccount42, 92, 1942, Str<12>) \
    FIELD(ControlAccount43, 93, 1954, Str<12>) \
    FIELD(ControlAccount44, 94, 1966, Str<12>) \
    FIELD(ControlAccount45, 95, 1978, Str<12>) \
    FIELD(SetupDate, 96, 2053, qrv::Date) \
    FIELD(ControlAccount46, 97, 2092, Str<12>) \
    FIELD(MultipleStatements, 98, 2104, uint8_t) \
    FIELD(ControlAccount47, 99, 2114, Str<12>) \
    FIELD(DefaultItems, 100, 4020, std::array<uint16_t, 25>) \
    FIELD(ControlAccount48, 125, 5346, Str<12>) \
    FIELD(ControlAccount49, 126, 5359, Str<12>) \
    FIELD(ControlAccount50, 127, 5371, Str<12>) \
    FIELD(ControlAccount51, 128, 5408, Str<12>) \
    FIELD(ControlAccount52, 129, 5449, Str<12>) \
    FIELD(ControlAccount53, 130, 5461, Str<12>) \
    FIELD(ControlAccount54, 131, 5473, Str<12>) \
    FIELD(ControlAccount55, 132, 5491, Str<12>) \
    FIELD(ControlAccount56, 133, 5562, Str<12>) \
    FIELD(ControlAccount57, 134, 5575, Str<12>) \
    FIELD(ControlAccount58, 135, 5686, Str<12>) \
    FIELD(ControlAccount59, 136, 5842, Str<12>) \
    FIELD(ControlAccount60, 137, 5854, Str<12>) \
    FIELD(ControlAccount61, 138, 5866, Str<12>) \
    FIELD(ATTACHMENTPATH, 139, 7842, Str<250>) \
    FIELD(SalesAccount, 140, -1, Str<12>) \
    FIELD(CostOfSalesAccount, 141, -1, Str<12>) \
    FIELD(QuickExcludedAccount, 142, -1, Str<12>) \
    FIELD(MissingAccounts, 143, -1, Str<12>) \
    FIELD(AutoNumberAR, 144, -1, uint8_t) \
    FIELD(NextARInvoice, 145, -1, uint32_t) \
    FIELD(CurrentAssetsItem, 146, -1, int16_t) \
    FIELD(CurrentLiabilitiesItem, 147, -1, int16_t)
struct SYSTEMSRecord {
    QRV_RECORD_MEMBERS(QRV_SYSTEMS_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local SYSTEMSRecord SYS;

// The company's set-up: the first record of SYSTEMS, read through a buffer of its own (the thread's
// SYS is left alone); nothing when the company has none.
std::optional<SYSTEMSRecord> readSetupRecord();

}  // namespace qrv
