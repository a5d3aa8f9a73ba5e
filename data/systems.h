#pragma once
// The company set-up record.
// Field names are those of the suite without the file prefix; byte offsets, where known, are in
// the descriptors.

#include <array>
#include <cstdint>

#include "runtime/record.h"

namespace qrv {

// SYSTEMS (prefix SYS): The one-record company set-up: name and address, control and special accounts,
// account-number segments, department switches and the current fiscal period. Its first record is the
// company.
struct SYSTEMSRecord {
    qrv::Dec<5, 2> SetupNumber;
    qrv::Str<40> COMPANYNAME;
    qrv::Str<40> ADDRESS1;
    qrv::Str<40> ADDRESS2;
    qrv::Str<20> City;
    qrv::Str<2> State;
    qrv::Str<10> Zip;
    qrv::Str<20> PHONE;
    qrv::Str<20> Fax;
    qrv::Str<12> CompanyNumber;
    qrv::Str<12> CheckingAccount;
    qrv::Str<12> APAccount;
    qrv::Str<12> SubcontractsPayableAccount;
    qrv::Str<12> APAccount2;
    qrv::Str<12> ARAccount;
    qrv::Str<12> RetentionReceivableAccount;
    qrv::Str<12> IncomeControl;
    qrv::Str<12> PriorYearsIncome;
    uint8_t SegmentLength1 = 0;
    uint8_t SegmentLength2 = 0;
    uint8_t SegmentLength3 = 0;
    qrv::Str<12> RetainedEarningsAccount;
    qrv::Str<12> CurrentEarningsAccount;
    qrv::Str<12> SuspenseAccount;
    uint8_t DepartmentSegment = 0;
    uint8_t UseDepartments = 0;
    qrv::Dec<5, 0> CurrentFiscalPeriod;
    qrv::Str<5> CurrentFPLabel;
    uint32_t LastJournalNumber = 0;
    qrv::Str<12> LaborControl;
    qrv::Str<12> MaterialControl;
    qrv::Str<12> SubcontractControl;
    qrv::Str<12> EquipmentControl;
    qrv::Str<12> GeneralControl;
    qrv::Str<12> UserTypeControl;
    qrv::Str<12> PriorYearsLabor;
    qrv::Str<12> PriorYearsMaterial;
    qrv::Str<12> PriorYearsSubcontract;
    qrv::Str<12> PriorYearsEquipment;
    qrv::Str<12> PriorYearsGeneral;
    qrv::Str<12> PriorYearsUserType;
    qrv::Date SetupDate;
    uint8_t MultipleStatements = 0;
    std::array<uint16_t, 25> DefaultItems{};
    qrv::Str<250> ATTACHMENTPATH;
    qrv::Str<12> SalesAccount;
    qrv::Str<12> CostOfSalesAccount;
    qrv::Str<12> QuickExcludedAccount;
    qrv::Str<12> MissingAccounts;
    uint8_t AutoNumberAR = 0;
    uint32_t NextARInvoice = 0;
    int16_t CurrentAssetsItem = 0;
    int16_t CurrentLiabilitiesItem = 0;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local SYSTEMSRecord SYS;

}  // namespace qrv
