// PRINTGLCHARTOFACCOUNTS: the "Chart of Accounts" of a saved set of the family "Chart of Accounts
// Listing": each selected account with its master account, number, description, normal side,
// type and checking mark, in account order or under the line items of one statement format; by
// statement, the accounts that are on no line item at all follow under their own heading, and those
// on line items of other formats only are left out.
#include <map>
#include <optional>

#include "data/glmaster.h"
#include "data/glstmt.h"
#include "frame/listing_frame.h"
#include "frame/report_run.h"
#include "ledger/kinds.h"
#include "reports/balances/statement_format_choice.h"
#include "reports/limits/account_selection.h"
#include "runtime/records/local_record.h"
#include "runtime/reports/row_order.h"
#include "runtime/values/text.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr const char* kTitle = "Chart of Accounts";
constexpr const char* kUnassigned = "The following accounts have not been assigned to a General Ledger Group.";
constexpr int kLine = 160;
// Left edges of the columns; a column's width is the next edge minus its own, so Description runs
// from 1448 to 3760 and is 2312 wide. Moving one edge also resizes the column before it, and the
// values must keep rising or a width turns negative.
enum Column : int {
    Master = 0,
    Number = 448,
    Description = 1448,
    Side = 3760,
    Type = 4458,
    Checking = 5708,
    End = 6500
};
const ReportFont kBold{.face = "Arial", .size = 7, .bold = true};

// In account order sort and group stay 0 and assigned stays true; only a run by statement fills
// them, with assigned false for an account on no line item.
struct ChartRow {
    std::string master{}, number{}, description{}, side{}, type{}, checking{};
    uint16_t sort = 0, group = 0;
    std::string groupDescription{};
    bool assigned = true;
};

// A letter that kindOf does not know falls back to None and, like the kinds not named here, gives
// an empty cell rather than an error.
std::string typeLabel(std::string_view letter) {
    switch (kindOf<AccountType>(letter).value_or(AccountType::None)) {
        case AccountType::Cash: return "Cash";
        case AccountType::CreditCard: return "Credit Card";
        case AccountType::Sales: return "Sales Account";
        case AccountType::WorkingCapital: return "Working Capital";
        default: return "";
    }
}

// Where an account stands: its first line item of the format in member-account order, when it has
// one, and whether it is a member of any line item at all.
struct Membership {
    std::optional<GLGROUPRecord> item;
    bool any = false;
};
// Stops at the first member record whose line item belongs to the format. When none does, item
// stays empty while any still tells whether a member record was seen, which is how gather tells a
// left-out account from an unassigned one.
Membership membershipOf(const std::string& number, uint32_t format) {
    Membership found;
    LocalRecord<GLGRPMEMRecord> m;
    LocalRecord<GLGROUPRecord> g;
    m.rec.MemberAccount = number;
    m.file().setAt("KEYMEMBERACCOUNT");
    // The key only sets the starting place, so the number must be compared on each record; without
    // that the loop would run on into the next account's members.
    while (m.file().tryNext() == 0 && sameText(m.rec.MemberAccount.str(), number)) {
        found.any = true;
        g.rec.GROUPID = m.rec.GROUPID;
        if (g.file().tryFetch("KEYGROUPID") == 0 && g.rec.StatementID == format) {
            found.item = g.rec;
            break;
        }
    }
    return found;
}

// layout builds bands whose cells read row_ and note_ when they are printed, and printRow fills
// those fields line by line. gather does the reading of accounts first, so that the sort in print
// and the heading breaks in printRow work on finished rows.
class ChartOfAccounts : public LimitSetReport {
public:
    void layout(Report& r) override {
        addListingHeading(r, "?MasterHeading", "Master", Master, Number - Master);
        addListingHeading(r, "?NumberHeading", "Number", Number, Description - Number);
        addListingHeading(r, "?DescriptionHeading", "Description", Description, Side - Description);
        r.band("Header").add({.name = "?DebitHeading",
                              .at = {Side, kListingHeadingsY - 130, 700, 130},
                              .text = "Debit/",
                              .font = kBold});
        addListingHeading(r, "?CreditHeading", "Credit", Side, Type - Side);
        addListingHeading(r, "?TypeHeading", "Account Type", Type, Checking - Type);
        addListingHeading(r, "?CheckingHeading", "Checking", Checking, End - Checking);
        r.band("Header").find("?HeadingRule")->at.w = End;
        r.band("Footer").find("?REPORTFOOTERMESSAGE")->hidden = true;
        setListingLimitColumns(r, {0, 2448, 4948});  // three columns of four lines

        ReportBand& line = r.addBand(BandKind::Detail, "DETAIL", {0, 0, End, kLine});
        // Each cell keeps a pointer to a ChartRow member and looks it up in row_ at print time, so
        // one band serves all rows. It also captures this, so the report object has to live as
        // long as the bands are used.
        auto cell = [&](const char* name, int from, int to, std::string ChartRow::*field, const char* picture) {
            line.add({.name = name,
                      .at = {from, 0, to - from, kLine},
                      .picture = picture,
                      .use = [this, field] { return Value(row_.*field); },
                      .font = kListingFont});
        };
        cell("?AQ:MASTERSUB", Master, Number, &ChartRow::master, "@s10");
        cell("?AQ:ACCOUNTNUMBER", Number, Description, &ChartRow::number, "@s12");
        cell("?AQ:THEDESCRIPTION", Description, Side, &ChartRow::description, "@s40");
        cell("?AQ:DEBITCREDIT", Side, Type, &ChartRow::side, "@s10");
        cell("?AQ:ACCOUNTTYPE", Type, Checking, &ChartRow::type, "@s20");
        cell("?AQ:ISCHECKING", Checking, End, &ChartRow::checking, "@s10");
        ReportBand& group = r.addBand(BandKind::Detail, "GROUPHEADER", {0, 0, End, kLine});
        group.add({.name = "?AQ:GROUPDESCRIPTION",
                   .at = {0, 0, 3000, kLine},
                   .picture = "@s30",
                   .use = [this] { return Value(row_.groupDescription); },
                   .font = kBold});
        r.addBand(BandKind::Detail, "BLANKLINE", {0, 0, End, kLine});
        ReportBand& note = r.addBand(BandKind::Detail, "DUPLICATE", {0, 0, End, kLine});
        note.add({.name = "?ERR:ERRSTRING",
                  .at = {Number, 0, End - Number, kLine},
                  .use = [this] { return Value(note_); },
                  .font = kListingFont});
        ReportBand& unassigned = r.addBand(BandKind::Detail, "UNASSIGNEDTITLE", {0, 0, End, kLine + 60});
        unassigned.add({.name = "?UnassignedTitle", .at = {0, 60, End, kLine}, .text = kUnassigned, .font = kBold});
    }

    void print(ReportRun& run) override {
        GLLIMITSRecord set = run.limits();
        // A COMPAREPERIOD of 2 means the run is by statement, and REFFROM then holds the id of the
        // statement format.
        byStatement_ = set.COMPAREPERIOD == 2;
        run.setTitle(kTitle, "Master\tNumber\tDescription\tDebit/Credit\tAccount Type\tChecking");
        footer_ = run.limitLines();
        if (byStatement_)
            footer_.push_back("Printed for Statement: " +
                              clip(statementFormatDescription(static_cast<int>(set.REFFROM))));
        // Lines beyond the limit are cut from the end. The list is kept in a field because
        // closingExportRows repeats these same lines.
        if (footer_.size() > kListingLimitLines) footer_.resize(kListingLimitLines);
        setListingLimitLines(run.report(), footer_);
        std::vector<ChartRow> rows = gather(run, set);
        // False sorts before true, so assigned accounts come first. The group stands between
        // SortID and number so that line items with the same SortID stay apart: with items 5 and 9
        // both at 10, the accounts of 5 precede those of 9, where going straight to the number
        // would mix them and make printRow repeat their headings.
        if (byStatement_)
            sortRowsBy(rows, [](const ChartRow& r) { return std::tuple(!r.assigned, r.sort, r.group, r.number); });
        run.bars().restart();
        for (size_t i = 0; i < rows.size(); ++i) printRow(run, rows, i);
    }

    std::optional<std::vector<std::string>> closingExportRows(const ReportRun&) const override {
        std::vector<std::string> rows{"", "Report Parameters:"};
        for (const std::string& l : footer_)
            if (!clip(l).empty()) rows.push_back(clip(l));
        return rows;
    }

private:
    // Walks the account master by KEYACCOUNT. Without a statement this is also the print order, as
    // print sorts only by statement.
    std::vector<ChartRow> gather(ReportRun& run, const GLLIMITSRecord& set) {
        const AccountSelection selection(set, std::nullopt);
        std::vector<ChartRow> rows;
        std::map<std::pair<uint16_t, std::string>, size_t> seen;
        LocalRecord<GLMASTERRecord> a;
        // At least 1, so that an empty file does not hand showProgress a total of zero.
        const long long total = std::max<long long>(1, a.file().records());
        a.file().set("KEYACCOUNT");
        long long read = 0;
        while (a.file().tryNext() == 0) {
            run.showProgress(static_cast<size_t>(++read), static_cast<size_t>(total));
            const GLMASTERRecord& m = a.rec;
            const std::string number = clip(m.AccountNumber.str());
            if (!selection.selects(number, m.Active != 0)) continue;
            // Any side other than Debit, an unknown one included, prints as Credit.
            ChartRow row{.master = clip(m.MasterSub.str()),
                         .number = number,
                         .description = clip(m.Description.str()),
                         .side = kindOf<DebitCredit>(m.DebitCredit.str()) == DebitCredit::Debit ? "Debit" : "Credit",
                         .type = typeLabel(m.AccountType.str()),
                         .checking = m.CheckingAccount == 1 ? "Checking" : ""};
            if (byStatement_) {
                const Membership membership = membershipOf(number, set.REFFROM);
                if (membership.item) {
                    row.sort = membership.item->SortID;
                    row.group = membership.item->GROUPID;
                    row.groupDescription = clip(membership.item->Description.str());
                } else if (membership.any) {
                    continue;  // on line items of other formats only
                } else {
                    row.assigned = false;
                }
            }
            // Upper case makes numbers that differ only in case count as one account. The first
            // row stays; a later one is dropped and only leaves a note for printRow. emplace keeps
            // one note per number, so a third copy adds nothing.
            auto [at, added] = seen.try_emplace({row.group, upper(number)}, rows.size());
            if (!added) {
                duplicates_.emplace(upper(number), " in GLMaster File.  Account " + number + " has been duplicated.");
                continue;
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    void printRow(ReportRun& run, const std::vector<ChartRow>& rows, size_t i) {
        // Must come before any printing, since the band cells read row_ and not the text passed
        // along.
        row_ = rows[i];
        // A heading is printed where the group differs from the row before, which relies on the
        // sort in print: groups 5, 5, 9 give a heading before the first and third rows, and a
        // blank line before the second heading only.
        if (byStatement_ && row_.assigned && (i == 0 || rows[i - 1].group != row_.group)) {
            if (i > 0) run.printBarred("BLANKLINE", "");
            run.printBarred("GROUPHEADER", row_.groupDescription);
        }
        if (byStatement_ && !row_.assigned && (i == 0 || rows[i - 1].assigned)) {
            if (i > 0) run.printBarred("BLANKLINE", "");
            run.printBarred("UNASSIGNEDTITLE",
                            "The following accounts have not been assigned to a General Ledger Group:");
        }
        run.printBarred("DETAIL", row_.master + "\t" + row_.number + "\t" + row_.description + "\t" + row_.side + "\t" +
                                      row_.type + "\t" + row_.checking);
        // The lookup uses the same upper-case key as gather, and note_ is set before printing
        // because the DUPLICATE band reads it.
        if (auto it = duplicates_.find(upper(row_.number)); it != duplicates_.end()) {
            note_ = it->second;
            run.printBarred("DUPLICATE", note_ + "\t");
            run.exportRow("");
        }
    }

    bool byStatement_ = false;
    ChartRow row_;
    std::string note_{};
    // Notes by upper-case account number, filled by gather and read by printRow.
    std::map<std::string, std::string> duplicates_;
    std::vector<std::string> footer_{};
};

long long accountCount() {
    LocalRecord<GLMASTERRecord> a;
    return a.file().records();
}

}  // namespace

void PrintGLChartOfAccounts() {
    ChartOfAccounts report;
    ReportRun({.procedureName = "PrintGLChartOfAccounts",
               .pdfName = kTitle,
               .landscapeFactor = 1.3333,
               .scanOrder = LimitScanOrder::FileOrder,
               .primaryRecords = accountCount,
               .departmentLine = false,
               .barsGoOnFromLastReport = true,
               .cancelDefaultsToNo = true},
              report)
        .run();
}

QRV_REGISTER_PROCEDURE("PRINTGLCHARTOFACCOUNTS", &PrintGLChartOfAccounts);

}  // namespace qrv
