#pragma once
// The company set-up record.
// Field names are those of the suite without the file prefix; byte offsets, where known, are in
// the descriptors.

#include <array>
#include <cstdint>
#include <optional>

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
    qrv::Str<12> ControlAccount1;
    qrv::Str<12> ControlAccount2;
    qrv::Str<12> ControlAccount3;
    qrv::Str<12> ControlAccount4;
    qrv::Str<12> ControlAccount5;
    qrv::Str<12> ControlAccount6;
    qrv::Str<12> ControlAccount7;
    qrv::Str<12> ControlAccount8;
    qrv::Str<12> ControlAccount9;
    qrv::Str<12> ControlAccount10;
    qrv::Str<12> ControlAccount11;
    qrv::Str<12> ControlAccount12;
    qrv::Str<12> ControlAccount13;
    qrv::Str<12> ControlAccount14;
    qrv::Str<14> WideControlAccount1;
    qrv::Str<14> WideControlAccount2;
    qrv::Str<14> WideControlAccount3;
    qrv::Str<14> WideControlAccount4;
    qrv::Str<12> ControlAccount15;
    qrv::Str<14> WideControlAccount5;
    qrv::Str<12> ControlAccount16;
    qrv::Str<12> ControlAccount17;
    qrv::Str<12> ControlAccount18;
    qrv::Str<12> CheckingAccount;
    qrv::Str<12> APAccount;
    qrv::Str<12> SubcontractsPayableAccount;
    qrv::Str<12> APAccount2;   // the retention-payable control account
    qrv::Str<12> ControlAccount19;
    qrv::Str<12> ControlAccount20;
    qrv::Str<12> ARAccount;
    qrv::Str<12> RetentionReceivableAccount;
    qrv::Str<12> ControlAccount21;
    qrv::Str<12> ControlAccount22;
    qrv::Str<12> IncomeControl;
    qrv::Str<12> ControlAccount23;
    qrv::Str<12> PriorYearsIncome;
    qrv::Str<12> ControlAccount24;
    qrv::Str<12> ControlAccount25;
    qrv::Str<12> ControlAccount26;
    qrv::Str<12> ControlAccount27;
    qrv::Str<12> ControlAccount28;
    qrv::Str<12> ControlAccount29;
    qrv::Str<12> ControlAccount30;
    qrv::Str<12> ControlAccount31;
    qrv::Str<12> ControlAccount32;
    qrv::Str<12> ControlAccount33;
    qrv::Str<12> ControlAccount34;
    uint8_t SegmentLength1 = 0;
    uint8_t SegmentLength2 = 0;
    uint8_t SegmentLength3 = 0;
    qrv::Str<12> RetainedEarningsAccount;
    qrv::Str<12> CurrentEarningsAccount;
    qrv::Str<12> SuspenseAccount;   // the year-end account: takes a line whose own account is missing
    uint8_t DepartmentSegment = 0;   // which segment (2 or 3) holds the department
    uint8_t UseDepartments = 0;   // non-zero: departmental statements, a segment is the department
    qrv::Dec<5, 0> CurrentFiscalPeriod;   // written only by the fiscal-period list
    qrv::Str<5> CurrentFPLabel;
    uint32_t LastJournalNumber = 0;
    qrv::Str<12> LaborControl;
    qrv::Str<12> MaterialControl;
    qrv::Str<12> SubcontractControl;
    qrv::Str<12> EquipmentControl;
    qrv::Str<12> GeneralControl;
    qrv::Str<12> UserTypeControl;
    qrv::Str<12> ControlAccount35;
    qrv::Str<12> ControlAccount36;
    qrv::Str<12> ControlAccount37;
    qrv::Str<12> ControlAccount38;
    qrv::Str<12> ControlAccount39;
    qrv::Str<12> ControlAccount40;
    qrv::Str<12> PriorYearsLabor;
    qrv::Str<12> PriorYearsMaterial;
    qrv::Str<12> PriorYearsSubcontract;
    qrv::Str<12> PriorYearsEquipment;
    qrv::Str<12> PriorYearsGeneral;
    qrv::Str<12> PriorYearsUserType;
    qrv::Str<14> WideControlAccount6;
    qrv::Str<14> WideControlAccount7;
    qrv::Str<14> WideControlAccount8;
    qrv::Str<14> WideControlAccount9;
    qrv::Str<12> ControlAccount41;
    qrv::Str<12> ControlAccount42;
    qrv::Str<12> ControlAccount43;
    qrv::Str<12> ControlAccount44;
    qrv::Str<12> ControlAccount45;
    qrv::Date SetupDate;
    qrv::Str<12> ControlAccount46;
    uint8_t MultipleStatements = 0;
    qrv::Str<12> ControlAccount47;
    std::array<uint16_t, 25> DefaultItems{};
    qrv::Str<12> ControlAccount48;
    qrv::Str<12> ControlAccount49;
    qrv::Str<12> ControlAccount50;
    qrv::Str<12> ControlAccount51;
    qrv::Str<12> ControlAccount52;
    qrv::Str<12> ControlAccount53;
    qrv::Str<12> ControlAccount54;
    qrv::Str<12> ControlAccount55;
    qrv::Str<12> ControlAccount56;
    qrv::Str<12> ControlAccount57;
    qrv::Str<12> ControlAccount58;
    qrv::Str<12> ControlAccount59;
    qrv::Str<12> ControlAccount60;
    qrv::Str<12> ControlAccount61;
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

// The company's set-up: the first record of SYSTEMS, read through a buffer of its own (the thread's
// SYS is left alone); nothing when the company has none.
std::optional<SYSTEMSRecord> readSetupRecord();

}  // namespace qrv
