/*
 * Builds the descriptors that tell the record layer how the four projection files are laid out:
 * months, sales items, expenses and discretion events. Each is a function-local static, made on
 * the first call and returned by reference afterwards. The fields and keys are written out here by
 * hand and repeat the macro lists in the header, so a field added, renamed or renumbered there
 * must be changed here as well. All four files share LIMITID, whose non-unique key gathers the
 * rows of one projection.
 */
#include "data/glprojection.h"

#include "runtime/record_support.h"

namespace qrv {

const qrv::RecordDesc& GLPMONTHRecord::descriptor() {
    // Unlike the other three, KEYLIMITID here also takes Date, so the months of one projection
    // come back in date order.
    static const qrv::RecordDesc d("GLPMONTH", "GLPM", qrv::Store::Company,
        {QRV_FIELD(GLPMONTHRecord, RECORDID, 1, -1),
         QRV_FIELD(GLPMONTHRecord, LIMITID, 2, -1),
         QRV_FIELD(GLPMONTHRecord, DESCRIPTION, 3, -1),
         QRV_FIELD(GLPMONTHRecord, TOTALSALES, 4, -1),
         QRV_FIELD(GLPMONTHRecord, AMOUNTCASH, 5, -1),
         QRV_FIELD(GLPMONTHRecord, PERCENT30, 6, -1),
         QRV_FIELD(GLPMONTHRecord, PERCENT60, 7, -1),
         QRV_FIELD(GLPMONTHRecord, PERCENT90, 8, -1),
         QRV_FIELD(GLPMONTHRecord, Month, 9, -1),
         QRV_FIELD(GLPMONTHRecord, PERCENTCASH, 10, -1),
         QRV_FIELD(GLPMONTHRecord, TotalCost, 11, -1),
         QRV_FIELD(GLPMONTHRecord, Date, 12, -1)},
        {{"KEYLIMITID", {"LIMITID", "Date"}},
         {"KEYRECORDID", {"RECORDID"}, qrv::Key::Unique | qrv::Key::AutoNumber}});
    return d;
}

const qrv::RecordDesc& GLPSALESRecord::descriptor() {
    // Built in a lambda because the array adds a run of entries, which a plain initializer list of
    // single fields cannot express.
    static const qrv::RecordDesc d = [] {
        std::vector<qrv::FieldDesc> f;
        f.push_back(QRV_FIELD(GLPSALESRecord, RECORDID, 1, -1));
        f.push_back(QRV_FIELD(GLPSALESRecord, LIMITID, 2, -1));
        f.push_back(QRV_FIELD(GLPSALESRecord, Description, 3, -1));
        // The 36 monthly quantities take one field number each from 4, so they fill 4 to 39 and
        // AMOUNT follows at 40. Changing the array length means renumbering every field after it.
        appendElementFields<&GLPSALESRecord::Quantity>(f, "Quantity", 4, -1);
        f.push_back(QRV_FIELD(GLPSALESRecord, AMOUNT, 40, -1));
        f.push_back(QRV_FIELD(GLPSALESRecord, COST, 41, -1));
        f.push_back(QRV_FIELD(GLPSALESRecord, TOTALAMOUNT, 42, -1));
        f.push_back(QRV_FIELD(GLPSALESRecord, TOTALCOST, 43, -1));
        f.push_back(QRV_FIELD(GLPSALESRecord, ItemID, 44, -1));
        f.push_back(QRV_FIELD(GLPSALESRecord, SalesGroupID, 45, -1));
        f.push_back(QRV_FIELD(GLPSALESRecord, CostGroupID, 46, -1));
        return qrv::RecordDesc("GLPSALES", "GLPS", qrv::Store::Company, std::move(f),
            {{"KEYLIMITID", {"LIMITID"}},
             {"KEYRECORDID", {"RECORDID"}, qrv::Key::Unique | qrv::Key::AutoNumber}});
    }();
    return d;
}

const qrv::RecordDesc& GLPEXPRecord::descriptor() {
    static const qrv::RecordDesc d = [] {
        std::vector<qrv::FieldDesc> f;
        f.push_back(QRV_FIELD(GLPEXPRecord, RECORDID, 1, -1));
        f.push_back(QRV_FIELD(GLPEXPRecord, LIMITID, 2, -1));
        f.push_back(QRV_FIELD(GLPEXPRecord, Account, 3, -1));
        f.push_back(QRV_FIELD(GLPEXPRecord, Description, 4, -1));
        f.push_back(QRV_FIELD(GLPEXPRecord, TOTAL, 5, -1));
        f.push_back(QRV_FIELD(GLPEXPRecord, GroupID, 6, -1));
        // Amount comes last, so its 36 elements take numbers 7 to 42 and no later field depends on
        // the array length.
        appendElementFields<&GLPEXPRecord::Amount>(f, "Amount", 7, -1);
        return qrv::RecordDesc("GLPEXP", "GLPE", qrv::Store::Company, std::move(f),
            {{"KEYRECORDID", {"RECORDID"}, qrv::Key::Unique | qrv::Key::AutoNumber},
             {"KEYLIMITID", {"LIMITID"}}});
    }();
    return d;
}

const qrv::RecordDesc& GLPDISCRecord::descriptor() {
    // There is no array field here, so the whole list can go straight to the constructor.
    static const qrv::RecordDesc d("GLPDISC", "GLPD", qrv::Store::Company,
        {QRV_FIELD(GLPDISCRecord, RECORDID, 1, -1),
         QRV_FIELD(GLPDISCRecord, LIMITID, 2, -1),
         QRV_FIELD(GLPDISCRecord, Description, 3, -1),
         QRV_FIELD(GLPDISCRecord, AMOUNT, 4, -1),
         QRV_FIELD(GLPDISCRecord, TYPE, 5, -1),
         QRV_FIELD(GLPDISCRecord, Month, 6, -1),
         QRV_FIELD(GLPDISCRecord, MONTHDESC, 7, -1),
         QRV_FIELD(GLPDISCRecord, RATE, 8, -1),
         QRV_FIELD(GLPDISCRecord, TERM, 9, -1),
         QRV_FIELD(GLPDISCRecord, USEFULLIFE, 10, -1),
         QRV_FIELD(GLPDISCRecord, SALVAGEVALUE, 11, -1),
         QRV_FIELD(GLPDISCRecord, GroupID, 12, -1),
         QRV_FIELD(GLPDISCRecord, ExpenseGroupID, 13, -1)},
        {{"KEYLIMITID", {"LIMITID"}},
         {"KEYRECORDID", {"RECORDID"}, qrv::Key::Unique | qrv::Key::AutoNumber}});
    return d;
}

}  // namespace qrv
