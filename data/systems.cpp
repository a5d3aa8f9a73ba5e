#include "data/systems.h"

#include "runtime/record_support.h"
#include "runtime/local_record.h"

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
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount1, 11, 574));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount2, 12, 639));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount3, 13, 651));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount4, 14, 695));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount5, 15, 707));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount6, 16, 737));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount7, 17, 760));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount8, 18, 772));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount9, 19, 784));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount10, 20, 796));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount11, 21, 808));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount12, 22, 820));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount13, 23, 832));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount14, 24, 844));
        f.push_back(QRV_FIELD(SYSTEMSRecord, WideControlAccount1, 25, 856));
        f.push_back(QRV_FIELD(SYSTEMSRecord, WideControlAccount2, 26, 870));
        f.push_back(QRV_FIELD(SYSTEMSRecord, WideControlAccount3, 27, 884));
        f.push_back(QRV_FIELD(SYSTEMSRecord, WideControlAccount4, 28, 898));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount15, 29, 986));
        f.push_back(QRV_FIELD(SYSTEMSRecord, WideControlAccount5, 30, 1026));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount16, 31, 1040));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount17, 32, 1052));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount18, 33, 1064));
        f.push_back(QRV_FIELD(SYSTEMSRecord, CheckingAccount, 34, 1149));
        f.push_back(QRV_FIELD(SYSTEMSRecord, APAccount, 35, 1161));
        f.push_back(QRV_FIELD(SYSTEMSRecord, SubcontractsPayableAccount, 36, 1173));
        f.push_back(QRV_FIELD(SYSTEMSRecord, APAccount2, 37, 1185));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount19, 38, 1197));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount20, 39, 1209));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ARAccount, 40, 1247));
        f.push_back(QRV_FIELD(SYSTEMSRecord, RetentionReceivableAccount, 41, 1259));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount21, 42, 1271));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount22, 43, 1283));
        f.push_back(QRV_FIELD(SYSTEMSRecord, IncomeControl, 44, 1295));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount23, 45, 1307));
        f.push_back(QRV_FIELD(SYSTEMSRecord, PriorYearsIncome, 46, 1319));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount24, 47, 1331));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount25, 48, 1343));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount26, 49, 1355));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount27, 50, 1367));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount28, 51, 1379));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount29, 52, 1391));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount30, 53, 1403));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount31, 54, 1506));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount32, 55, 1518));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount33, 56, 1530));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount34, 57, 1542));
        f.push_back(QRV_FIELD(SYSTEMSRecord, SegmentLength1, 58, 1555));
        f.push_back(QRV_FIELD(SYSTEMSRecord, SegmentLength2, 59, 1556));
        f.push_back(QRV_FIELD(SYSTEMSRecord, SegmentLength3, 60, 1557));
        f.push_back(QRV_FIELD(SYSTEMSRecord, RetainedEarningsAccount, 61, 1558));
        f.push_back(QRV_FIELD(SYSTEMSRecord, CurrentEarningsAccount, 62, 1570));
        f.push_back(QRV_FIELD(SYSTEMSRecord, SuspenseAccount, 63, 1582));
        f.push_back(QRV_FIELD(SYSTEMSRecord, DepartmentSegment, 64, 1594));
        f.push_back(QRV_FIELD(SYSTEMSRecord, UseDepartments, 65, 1596));
        f.push_back(QRV_FIELD(SYSTEMSRecord, CurrentFiscalPeriod, 66, 1597));
        f.push_back(QRV_FIELD(SYSTEMSRecord, CurrentFPLabel, 67, 1600));
        f.push_back(QRV_FIELD(SYSTEMSRecord, LastJournalNumber, 68, 1615));
        f.push_back(QRV_FIELD(SYSTEMSRecord, LaborControl, 69, 1629));
        f.push_back(QRV_FIELD(SYSTEMSRecord, MaterialControl, 70, 1641));
        f.push_back(QRV_FIELD(SYSTEMSRecord, SubcontractControl, 71, 1653));
        f.push_back(QRV_FIELD(SYSTEMSRecord, EquipmentControl, 72, 1665));
        f.push_back(QRV_FIELD(SYSTEMSRecord, GeneralControl, 73, 1677));
        f.push_back(QRV_FIELD(SYSTEMSRecord, UserTypeControl, 74, 1689));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount35, 75, 1701));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount36, 76, 1713));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount37, 77, 1725));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount38, 78, 1737));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount39, 79, 1749));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount40, 80, 1761));
        f.push_back(QRV_FIELD(SYSTEMSRecord, PriorYearsLabor, 81, 1773));
        f.push_back(QRV_FIELD(SYSTEMSRecord, PriorYearsMaterial, 82, 1785));
        f.push_back(QRV_FIELD(SYSTEMSRecord, PriorYearsSubcontract, 83, 1797));
        f.push_back(QRV_FIELD(SYSTEMSRecord, PriorYearsEquipment, 84, 1809));
        f.push_back(QRV_FIELD(SYSTEMSRecord, PriorYearsGeneral, 85, 1821));
        f.push_back(QRV_FIELD(SYSTEMSRecord, PriorYearsUserType, 86, 1833));
        f.push_back(QRV_FIELD(SYSTEMSRecord, WideControlAccount6, 87, 1860));
        f.push_back(QRV_FIELD(SYSTEMSRecord, WideControlAccount7, 88, 1874));
        f.push_back(QRV_FIELD(SYSTEMSRecord, WideControlAccount8, 89, 1888));
        f.push_back(QRV_FIELD(SYSTEMSRecord, WideControlAccount9, 90, 1916));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount41, 91, 1930));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount42, 92, 1942));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount43, 93, 1954));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount44, 94, 1966));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount45, 95, 1978));
        f.push_back(QRV_FIELD(SYSTEMSRecord, SetupDate, 96, 2053));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount46, 97, 2092));
        f.push_back(QRV_FIELD(SYSTEMSRecord, MultipleStatements, 98, 2104));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount47, 99, 2114));
        appendElementFields<&SYSTEMSRecord::DefaultItems>(f, "DefaultItems", 100, 4020);
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount48, 125, 5346));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount49, 126, 5359));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount50, 127, 5371));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount51, 128, 5408));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount52, 129, 5449));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount53, 130, 5461));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount54, 131, 5473));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount55, 132, 5491));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount56, 133, 5562));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount57, 134, 5575));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount58, 135, 5686));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount59, 136, 5842));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount60, 137, 5854));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ControlAccount61, 138, 5866));
        f.push_back(QRV_FIELD(SYSTEMSRecord, ATTACHMENTPATH, 139, 7842));
        f.push_back(QRV_FIELD(SYSTEMSRecord, SalesAccount, 140, -1));
        f.push_back(QRV_FIELD(SYSTEMSRecord, CostOfSalesAccount, 141, -1));
        f.push_back(QRV_FIELD(SYSTEMSRecord, QuickExcludedAccount, 142, -1));
        f.push_back(QRV_FIELD(SYSTEMSRecord, MissingAccounts, 143, -1));
        f.push_back(QRV_FIELD(SYSTEMSRecord, AutoNumberAR, 144, -1));
        f.push_back(QRV_FIELD(SYSTEMSRecord, NextARInvoice, 145, -1));
        f.push_back(QRV_FIELD(SYSTEMSRecord, CurrentAssetsItem, 146, -1));
        f.push_back(QRV_FIELD(SYSTEMSRecord, CurrentLiabilitiesItem, 147, -1));
        return qrv::RecordDesc("SYSTEMS", "SYS", qrv::Store::Company, std::move(f),
            {});
    }();
    return d;
}

std::optional<SYSTEMSRecord> readSetupRecord() {
    LocalRecord<SYSTEMSRecord> setup;
    setup.file().setRecordOrder();
    if (setup.file().tryNext() != 0) return std::nullopt;
    return setup.rec;
}

}  // namespace qrv
