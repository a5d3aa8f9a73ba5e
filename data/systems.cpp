#include "data/systems.h"

#include "data/record_support.h"

namespace qrv {

const qrv::RecordDesc& SYSTEMSRecord::descriptor() {
    static const qrv::RecordDesc d = [] {
        std::vector<qrv::FieldDesc> f;
        f.push_back(QRV_FIELD(SYSTEMSRecord, SetupNumber, 1, 4));
        f.push_back(QRV_FIELD(SYSTEMSRecord, COMPANYNAME, 2, 268));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ADDRESS1, 3, 308));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ADDRESS2, 4, 348));
        f.push_back(QRV_FIELD(SYSTEMSRecord, City, 5, 388));
        f.push_back(QRV_FIELD(SYSTEMSRecord, State, 6, 408));
        f.push_back(QRV_FIELD(SYSTEMSRecord, Zip, 7, 410));
        f.push_back(QRV_FIELD(SYSTEMSRecord, PHONE, 8, 480));
        f.push_back(QRV_FIELD(SYSTEMSRecord, Fax, 9, 500));
        f.push_back(QRV_FIELD(SYSTEMSRecord, CompanyNumber, 10, 562));
        f.push_back(QRV_FIELD(SYSTEMSRecord, CheckingAccount, 11, 1149));
        f.push_back(QRV_FIELD(SYSTEMSRecord, APAccount, 12, 1161));
        f.push_back(QRV_FIELD(SYSTEMSRecord, SubcontractsPayableAccount, 13, 1173));
        f.push_back(QRV_FIELD(SYSTEMSRecord, APAccount2, 14, 1185));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ARAccount, 15, 1247));
        f.push_back(QRV_FIELD(SYSTEMSRecord, RetentionReceivableAccount, 16, 1259));
        f.push_back(QRV_FIELD(SYSTEMSRecord, IncomeControl, 17, 1295));
        f.push_back(QRV_FIELD(SYSTEMSRecord, PriorYearsIncome, 18, 1319));
        f.push_back(QRV_FIELD(SYSTEMSRecord, SegmentLength1, 19, 1555));
        f.push_back(QRV_FIELD(SYSTEMSRecord, SegmentLength2, 20, 1556));
        f.push_back(QRV_FIELD(SYSTEMSRecord, SegmentLength3, 21, 1557));
        f.push_back(QRV_FIELD(SYSTEMSRecord, RetainedEarningsAccount, 22, 1558));
        f.push_back(QRV_FIELD(SYSTEMSRecord, CurrentEarningsAccount, 23, 1570));
        f.push_back(QRV_FIELD(SYSTEMSRecord, SuspenseAccount, 24, 1582));
        f.push_back(QRV_FIELD(SYSTEMSRecord, DepartmentSegment, 25, 1594));
        f.push_back(QRV_FIELD(SYSTEMSRecord, UseDepartments, 26, 1596));
        f.push_back(QRV_FIELD(SYSTEMSRecord, CurrentFiscalPeriod, 27, 1597));
        f.push_back(QRV_FIELD(SYSTEMSRecord, CurrentFPLabel, 28, 1600));
        f.push_back(QRV_FIELD(SYSTEMSRecord, LastJournalNumber, 29, 1615));
        f.push_back(QRV_FIELD(SYSTEMSRecord, LaborControl, 30, 1629));
        f.push_back(QRV_FIELD(SYSTEMSRecord, MaterialControl, 31, 1641));
        f.push_back(QRV_FIELD(SYSTEMSRecord, SubcontractControl, 32, 1653));
        f.push_back(QRV_FIELD(SYSTEMSRecord, EquipmentControl, 33, 1665));
        f.push_back(QRV_FIELD(SYSTEMSRecord, GeneralControl, 34, 1677));
        f.push_back(QRV_FIELD(SYSTEMSRecord, UserTypeControl, 35, 1689));
        f.push_back(QRV_FIELD(SYSTEMSRecord, PriorYearsLabor, 36, 1773));
        f.push_back(QRV_FIELD(SYSTEMSRecord, PriorYearsMaterial, 37, 1785));
        f.push_back(QRV_FIELD(SYSTEMSRecord, PriorYearsSubcontract, 38, 1797));
        f.push_back(QRV_FIELD(SYSTEMSRecord, PriorYearsEquipment, 39, 1809));
        f.push_back(QRV_FIELD(SYSTEMSRecord, PriorYearsGeneral, 40, 1821));
        f.push_back(QRV_FIELD(SYSTEMSRecord, PriorYearsUserType, 41, 1833));
        f.push_back(QRV_FIELD(SYSTEMSRecord, SetupDate, 42, 2053));
        f.push_back(QRV_FIELD(SYSTEMSRecord, MultipleStatements, 43, 2104));
        appendElementFields<&SYSTEMSRecord::DefaultItems>(f, "DefaultItems", 44, 4020);
        f.push_back(QRV_FIELD(SYSTEMSRecord, ATTACHMENTPATH, 69, 7842));
        f.push_back(QRV_FIELD(SYSTEMSRecord, SalesAccount, 70, -1));
        f.push_back(QRV_FIELD(SYSTEMSRecord, CostOfSalesAccount, 71, -1));
        f.push_back(QRV_FIELD(SYSTEMSRecord, QuickExcludedAccount, 72, -1));
        f.push_back(QRV_FIELD(SYSTEMSRecord, MissingAccounts, 73, -1));
        f.push_back(QRV_FIELD(SYSTEMSRecord, AutoNumberAR, 74, -1));
        f.push_back(QRV_FIELD(SYSTEMSRecord, NextARInvoice, 75, -1));
        f.push_back(QRV_FIELD(SYSTEMSRecord, CurrentAssetsItem, 76, -1));
        f.push_back(QRV_FIELD(SYSTEMSRecord, CurrentLiabilitiesItem, 77, -1));
        return qrv::RecordDesc("SYSTEMS", "SYS", qrv::Store::Company, std::move(f),
            {});
    }();
    return d;
}

}  // namespace qrv
