/*
 * Adds two sample companies beside an existing demo contractor and gives the contractor's books a
 * statement format that spans all three. addDemoGroup checks the installation first, then builds
 * each company in turn (folder, books, entry in the company list), and last runs writeGroupFormat
 * as one unit of work in the contractor's folder. The format comes from the fixed table in
 * groupFormat, whose totals name other lines by position; writeGroupFormat turns those positions
 * into the GROUPIDs of the rows it has just inserted.
 */
#include "host/installation/demo_group.h"

#include <filesystem>
#include <stdexcept>

#include "data/glcgroup.h"
#include "data/glstmt.h"
#include "host/installation/demo_company.h"
#include "host/installation/installation.h"
#include "host/installation/record_work.h"
#include "ledger/kinds.h"
#include "runtime/records/file_manager.h"
#include "runtime/records/local_record.h"
#include "runtime/records/unit_of_work.h"
#include "suite/records/installation_files.h"

namespace qrv {

namespace {

// The accounts one company brings to a master line. The same number can stand under several
// companies, as 10100000 does for Cash, so an account is identified only together with its
// company.
struct GroupMember {
    const char* company;
    std::vector<const char*> accounts;
};

struct GroupLine {
    LineItemKind type;
    const char* description;
    DebitCredit side;
    std::vector<GroupMember> members = {};
    std::vector<int> items = {};  // totals: the lines they add, by position in the table (1-based)
    bool statementStart = false;
};

// A total's items must point to lines above it, because writeGroupFormat knows a line's id only
// after inserting that line. Adding or moving a line shifts the positions: a new line before Cash
// would turn Total Assets' {3, 4, 5, 6} into {4, 5, 6, 7}.
const std::vector<GroupLine>& groupFormat() {
    constexpr DebitCredit Dr = DebitCredit::Debit, Cr = DebitCredit::Credit;
    constexpr LineItemKind H = LineItemKind::Heading, M = LineItemKind::Master, T = LineItemKind::Total;
    static const std::vector<GroupLine> lines = {
        /* 1 */ {H, "SUMMIT RIDGE GROUP - BALANCE SHEET", Dr},
        /* 2 */ {H, "ASSETS", Dr},
        /* 3 */ {M, "Cash", Dr, {{"DEMO", {"10100000", "10200000"}}, {"EQUIP", {"10100000"}}, {"PROP", {"10100000"}}}},
        /* 4 */ {M, "Receivables", Dr, {{"DEMO", {"11000000", "11500000", "12000000"}}, {"EQUIP", {"11000000"}}}},
        /* 5 */
        {M,
         "Equipment and Property, Net",
         Dr,
         {{"DEMO", {"15000000", "15500000"}}, {"EQUIP", {"15000000", "15500000"}}, {"PROP", {"16000000", "16500000"}}}},
        /* 6 */ {M, "Suspense", Dr, {{"DEMO", {"90000000"}}, {"EQUIP", {"90000000"}}, {"PROP", {"90000000"}}}},
        /* 7 */ {T, "Total Assets", Dr, {}, {3, 4, 5, 6}},
        /* 8 */ {H, "LIABILITIES AND EQUITY", Cr},
        /* 9 */
        {M,
         "Payables and Accruals",
         Cr,
         {{"DEMO", {"20000000", "20500000", "21000000", "22000000", "23000000", "24000000"}}, {"EQUIP", {"20000000"}}}},
        /* 10 */
        {M, "Long-Term Debt", Cr, {{"DEMO", {"25000000"}}, {"EQUIP", {"25000000"}}, {"PROP", {"25000000"}}}},
        /* 11 */
        {M,
         "Equity",
         Cr,
         {{"DEMO", {"30000000", "31000000", "32000000"}},
          {"EQUIP", {"30000000", "31000000", "32000000"}},
          {"PROP", {"30000000", "31000000", "32000000"}}}},
        /* 12 */ {T, "Total Liabilities and Equity", Cr, {}, {9, 10, 11}},
        /* 13 */ {H, "SUMMIT RIDGE GROUP - INCOME STATEMENT", Cr, {}, {}, true},
        /* 14 */
        {M,
         "Revenue",
         Cr,
         {{"DEMO", {"40000000", "41000000", "45000000", "46000000", "48000000"}},
          {"EQUIP", {"40000000"}},
          {"PROP", {"40000000"}}}},
        /* 15 */
        {M,
         "Direct Job Costs",
         Dr,
         {{"DEMO", {"50000000", "51000000", "52000000", "53000000", "54000000", "55000000", "58000000"}}}},
        /* 16 */
        {M,
         "Operating Expenses",
         Dr,
         {{"DEMO", {"60000000", "61000000", "62000000", "63000000", "64000000", "67000000", "68000000"}},
          {"EQUIP", {"60000000", "64000000"}},
          {"PROP", {"61000000", "64000000"}}}},
        /* 17 */ {T, "Net Income", Cr, {}, {14, 15, 16}},
    };
    return lines;
}

// Parents go in before children: the format first, then the company rows and lines that carry its
// StatementID, and after each line the member rows that carry its GROUPID.
void writeGroupFormat() {
    LocalRecord<GLSTMTRecord> format;
    format.rec.Description = kDemoGroupFormatName;
    format.rec.MultiCompany = 1;
    requireDone(format.file().tryInsert(), format.file(), "Adding GLStmt");
    // Nothing here sets StatementID, so it is read only after the insert.
    const uint16_t formatId = format.rec.StatementID;
    for (const char* company : {kDemoCompanyId, kDemoEquipmentId, kDemoPropertiesId}) {
        LocalRecord<GLCCOMPRecord> c;
        c.rec.COMPANYID = company;
        c.rec.StatementID = formatId;
        requireDone(c.file().tryInsert(), c.file(), "Adding GLCComp");
    }
    std::vector<uint16_t> ids;
    for (const GroupLine& line : groupFormat()) {
        LocalRecord<GLCGROUPRecord> g;
        g.rec.StatementID = formatId;
        g.rec.TYPE = letterOf(line.type);
        g.rec.Description = line.description;
        g.rec.CREDITDEBIT = letterOf(line.side);
        g.rec.STATEMENTSTART = line.statementStart ? 1 : 0;
        if (line.type == LineItemKind::Heading) {
            const bool title = ids.empty() || line.statementStart;
            g.rec.HEADINGTYPE = letterOf(title ? HeadingKind::Centered : HeadingKind::Left);
            g.rec.FONT = letterOf(title ? HeadingFont::Large : HeadingFont::Normal);
        }
        if (line.type == LineItemKind::Total) g.rec.INDENT = 1;
        requireDone(g.file().tryInsert(), g.file(), "Adding GLCGroup");
        ids.push_back(g.rec.GROUPID);
        LocalRecord<GLCGMEMRecord> m;
        for (const GroupMember& member : line.members)
            for (const char* account : member.accounts) {
                // One buffer serves all member rows of a line, so it is cleared before each insert
                // and the GROUPID set again; no value of the previous row carries over.
                m.file().clearBuffer();
                m.rec.GROUPID = g.rec.GROUPID;
                m.rec.TYPE = letterOf(MemberKind::Account);
                m.rec.MemberAccount = account;
                m.rec.MEMBERCOMPANY = member.company;
                requireDone(m.file().tryInsert(), m.file(), "Adding GLCGMem");
            }
        for (int item : line.items) {
            m.file().clearBuffer();
            m.rec.GROUPID = g.rec.GROUPID;
            m.rec.TYPE = letterOf(MemberKind::LineItem);
            // Item 3 of Total Assets reads ids[2], the id of the Cash line. Headings take an entry
            // in ids too, which keeps it in step with the table's positions. An item must lie
            // between 1 and the number of lines inserted so far, as the index is not checked.
            m.rec.MemberGroup = ids[static_cast<size_t>(item - 1)];
            requireDone(m.file().tryInsert(), m.file(), "Adding GLCGMem");
        }
    }
}

// Looks the id up in the control store. The lambda leaves its answer in the local variable, which
// is read after runRecordWork returns; a fetch status other than 0 counts as not listed.
bool listed(const std::string& controlFolder, const char* id) {
    bool found = false;
    runRecordWork(Store::Control, controlFolder, [&] {
        LocalRecord<COMPANYRecord> c;
        c.rec.CompanyID = id;
        found = c.file().tryFetch("KEYCOMPANYID") == 0;
    });
    return found;
}

}  // namespace

std::vector<AddedDemoCompany> addDemoGroup(const InstallationFolders& folders, Date today) {
    if (!folders.exists()) throw std::runtime_error("there is no installation in " + folders.home().string());
    const std::string control = folders.control().string();
    if (!listed(control, kDemoCompanyId)) throw std::runtime_error("the installation holds no demo company");
    // Both companies are checked before either is written, so a conflict over PROP stops the run
    // before EQUIP is created. An existing folder is a conflict even when the company list does
    // not hold the id.
    for (const char* id : {kDemoEquipmentId, kDemoPropertiesId})
        if (listed(control, id) || std::filesystem::exists(folders.company(id)))
            throw std::runtime_error(std::string("the installation holds company ") + id + " already");

    std::vector<AddedDemoCompany> added;
    for (const auto& [id, profile] : {std::pair{kDemoEquipmentId, &demoEquipmentProfile()},
                                      std::pair{kDemoPropertiesId, &demoPropertiesProfile()}}) {
        const std::filesystem::path folder = folders.company(id);
        makeInstallationFolder(folder);
        const DemoCompanyFacts facts = writeDemoCompany(folder.string(), today, *profile);
        // The company enters the list only after its books are written, so an exception from
        // writeDemoCompany leaves no entry for an unfinished company.
        addInstallationCompany(control, id, facts.name, folder);
        added.push_back({id, facts.name, facts.accounts, facts.periods});
    }
    runRecordWork(Store::Company, folders.company(kDemoCompanyId).string(), [] {
        // These descriptors are the record types writeGroupFormat inserts, so a further type
        // written there has to be named here too. The empty Result returned below stands for
        // success.
        const Result written = UnitOfWork({&GLSTMTRecord::descriptor(), &GLCCOMPRecord::descriptor(),
                                           &GLCGROUPRecord::descriptor(), &GLCGMEMRecord::descriptor()},
                                          "Insert")
                                   .attempt([] {
                                       writeGroupFormat();
                                       return Result{};
                                   });
        if (written.failed())
            throw std::runtime_error("the group's statement format could not be saved: " + written.text());
    });
    return added;
}

}  // namespace qrv
