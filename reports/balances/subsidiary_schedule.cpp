// PRINTGLSUBSIDIARY: the "Subsidiary Schedule Report" of a saved set of the family "Subsidiary
// Schedule" for one fiscal period: every master-account line item of the statement format, its
// member accounts (ascending) with their month-to-date and year-to-date balances of the period,
// and the item's totals. An item none of whose members has a balance row for the period prints
// nothing; a member account that is not on file prints without a description.
#include <algorithm>

#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/glstmt.h"
#include "frame/listing_frame.h"
#include "frame/report_run.h"
#include "ledger/balance_table.h"
#include "ledger/kinds.h"
#include "reports/balances/statement_format_choice.h"
#include "frame/export_columns.h"
#include "runtime/records/local_record.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr const char* kTitle = "Subsidiary Schedule Report";
constexpr int kLine = 160;
// Left edges of the columns. Widths are taken as differences, so the description is 3500 - 1000 =
// 2500 wide and each amount 1500. Moving an edge moves the headings with it, but amount() has its
// own fixed width of 1500.
enum Column : int { Number = 0, Description = 1000, MonthToDate = 3500, YearToDate = 5000, End = 6500 };
const ReportFont kBold{.face = "Arial", .size = 7, .bold = true};

// One line item, read in full before printing, so that the number of items is known for the
// progress display.
struct MasterItem {
    std::string heading;
    std::vector<std::string> members;  // ascending
};

// Collects the format's master-account items in the order of the key "KeySortID". One membership
// buffer serves all items and is positioned anew for each.
std::vector<MasterItem> masterItems(int format) {
    std::vector<MasterItem> items;
    LocalRecord<GLGROUPRecord> g;
    LocalRecord<GLGRPMEMRecord> m;
    g.file().set("KeySortID");
    while (g.file().tryNext() == 0) {
        if (g.rec.StatementID != format || kindOf<LineItemKind>(g.rec.TYPE.str()) != LineItemKind::Master) continue;
        MasterItem item;
        const std::string account = clip(g.rec.AccountNumber.str());
        // With an account the heading reads like "(1200) Receivables"; without one it is the
        // description alone.
        item.heading = account.empty() ? g.rec.Description.str() : "(" + account + ") " + clip(g.rec.Description.str());
        m.rec.GROUPID = g.rec.GROUPID;
        m.file().setAt("KEYGROUPID");
        // The scan starts at the group's first membership and would run on into the next group, so
        // the second test stops it there.
        while (m.file().tryNext() == 0 && m.rec.GROUPID == g.rec.GROUPID)
            item.members.push_back(clip(m.rec.MemberAccount.str()));
        // Sorted as text, not as numbers: "1000" comes before "200".
        std::sort(item.members.begin(), item.members.end());
        items.push_back(std::move(item));
    }
    return items;
}

std::string accountDescription(const std::string& number) {
    LocalRecord<GLMASTERRecord> a;
    a.rec.AccountNumber = number;
    return a.file().tryFetch("KEYACCOUNT") == 0 ? clip(a.rec.Description.str()) : std::string();
}

// Prints the schedule through fields that its controls read. layout() gives the controls functions
// that look into this object, and print() sets the fields and then prints a band. A field must be
// set before its band is printed, and the object must outlive the run.
class SubsidiarySchedule : public LimitSetReport {
public:
    void layout(Report& r) override {
        r.band("Footer").find("?ReportPageNo")->picture = "@n4";
        addListingHeading(r, "?NumberHeading", "Number", Number, Description - Number);
        // A second row of headings, 130 above the usual one, so that "Account" stands over
        // "Number".
        r.band("Header").add({.name = "?AccountHeading",
                              .at = {Number, kListingHeadingsY - 130, 1000, 130},
                              .text = "Account",
                              .font = kBold});
        addListingHeading(r, "?DescriptionHeading", "Description", Description, MonthToDate - Description);
        // Spans both amount columns, 6500 - 3500 = 3000 wide, and is centred over them.
        r.band("Header").add({.name = "?BalanceHeading",
                              .at = {MonthToDate, kListingHeadingsY - 130, End - MonthToDate, 130},
                              .text = "Account Balance",
                              .font = kBold,
                              .align = TextAlign::Center});
        addListingHeading(r, "?MonthHeading", "Month-To-Date", MonthToDate, YearToDate - MonthToDate, TextAlign::Right);
        addListingHeading(r, "?YearHeading", "Year-To-Date", YearToDate, End - YearToDate, TextAlign::Right);

        // The band is 40 higher than its text, which starts 40 down; that leaves a gap above each
        // item's heading.
        ReportBand& master = r.addBand(BandKind::Detail, "MASTER", {0, 0, End, kLine + 40});
        master.add({.name = "?LOC:GROUPDESCRIPTION",
                    .at = {0, 40, 5000, kLine},
                    .use = [this] { return Value(heading_); },
                    .font = kBold});
        ReportBand& account = r.addBand(BandKind::Detail, "ACCOUNT", {0, 0, End, kLine});
        account.add({.name = "?GLGM:MemberAccount",
                     .at = {Number, 0, Description - Number, kLine},
                     .use = [this] { return Value(member_); },
                     .font = kListingFont});
        account.add({.name = "?GLM:Description",
                     .at = {Description, 0, MonthToDate - Description, kLine},
                     .picture = "@s30",
                     .use = [this] { return Value(description_); },
                     .font = kListingFont});
        account.add(amount(
            "?GLBAL:Balance", MonthToDate, [this] { return Value(row_.activity); }, "@n-18_.2"));
        account.add(amount(
            "?GLBAL:RunningBalance", YearToDate, [this] { return Value(row_.closing); }, "@n-18_.2"));
        r.addBand(BandKind::Detail, "SPACE", {0, 0, End, kLine});
        // The rule stands at 20 and the texts at 40, so a line of 160 ends at 200, inside the
        // band's height of 220.
        ReportBand& total = r.addBand(BandKind::Detail, "TOTAL", {0, 0, End, kLine + 60});
        total.add(
            {.name = "?TotalRule", .kind = ReportControlKind::Line, .at = {MonthToDate, 20, End - MonthToDate, 0}});
        total.add({.name = "?TotalPrompt",
                   .at = {Description, 40, 2000, kLine},
                   .text = "Master Account Total:",
                   .font = kBold});
        total.add(amount(
            "?MonthToDateTotal", MonthToDate, [this] { return Value(monthTotal_); }, "@n-19_.2", 40));
        total.add(amount(
            "?YearToDateTotal", YearToDate, [this] { return Value(yearTotal_); }, "@n-19_.2", 40));
    }

    // Prepares the period texts, reads the balances and items, then prints item by item.
    // Everything is read before the first band is printed.
    void print(ReportRun& run) override {
        const GLLIMITSRecord& set = run.limits();
        period_ = static_cast<int>(set.FPFROM.value().toLong());
        periodLabel_ = "(" + periodLabel(period_) + ")";
        footer_ = "Fiscal Period: " + std::to_string(period_) + " " + periodLabel_;
        // On paper the period stands in four positions, as the page number does.
        setListingLimitLines(run.report(), {"Fiscal Period: " + formatPicture(period_, "@n4") + " " + periodLabel_});
        run.setTitle(kTitle, "Account\t\tAccount Balance");
        run.exportRow("Number\tDescription\tMonth To-Date\tYear To-Date");
        BalanceTable balances;
        // First and last are the same, so only the one period is read. A failed read is handed to
        // the run and nothing is printed.
        if (Result read = BalanceTable::read({.first = period_, .last = period_}, balances); read.failed())
            return run.readFailed(read);
        const std::vector<MasterItem> items = masterItems(wantedStatementFormat(set.TYPES, readSetupRecord()));
        for (size_t i = 0; i < items.size(); ++i) {
            run.showProgress(i, items.size());
            printItem(run, items[i], balances);
        }
    }

    // Uses the footer text that print() puts together, so it has its content only after print()
    // has begun.
    std::optional<std::vector<std::string>> closingExportRows(const ReportRun&) const override {
        return std::vector<std::string>{"", "Report Parameters:", footer_};
    }

private:
    // Builds a right-aligned amount control. The y lets the totals stand lower than the amounts of
    // an account line, which start at the top of their band.
    static ReportControl amount(std::string name, int x, std::function<Value()> use, std::string picture, int y = 0) {
        return {.name = std::move(name),
                .at = {x, y, 1500, kLine},
                .picture = std::move(picture),
                .use = std::move(use),
                .font = kListingFont,
                .align = TextAlign::Right};
    }

    // A period that is not on file gives an empty label, which print() then shows as "()".
    static std::string periodLabel(int period) {
        LocalRecord<GLFISCALRecord> p;
        p.rec.FiscalPeriod = static_cast<uint16_t>(period);
        return p.file().tryFetch("KEYFISCALPERIODUP") == 0 ? clip(p.rec.FPLabel.str()) : std::string();
    }

    // Prints one item and holds its heading back until a member with a balance turns up, so an
    // item without balances leaves no trace.
    void printItem(ReportRun& run, const MasterItem& item, const BalanceTable& balances) {
        // Cleared for each item, since the totals are fields and would otherwise carry over from
        // the item before.
        monthTotal_ = yearTotal_ = Decimal();
        bool printed = false;
        for (const std::string& member : item.members) {
            const PeriodBalance* row = balances.row(member, period_);
            // Only a missing row is passed over; a row whose amounts are zero still prints.
            if (!row) continue;
            if (!printed) {
                heading_ = item.heading;
                // The first argument names the band for paper, the second is the text for export.
                run.printBarred("MASTER", clip(heading_));
                run.exportRow("");
                printed = true;
            }
            member_ = member;
            description_ = accountDescription(member);
            // Month-to-date is the row's activity and year-to-date its closing balance. The row is
            // copied because the controls read it while the band prints.
            row_ = *row;
            run.printBarred("ACCOUNT",
                            tabbed({member_, description_, exportAmount(row_.activity), exportAmount(row_.closing)}));
            // Members with activity 100 and 50 and closing balances 400 and 600 give totals of 150
            // and 1000.
            monthTotal_ += row_.activity;
            yearTotal_ += row_.closing;
        }
        if (!printed) return;
        // The leading tab leaves the number column empty, so the totals fall under the same export
        // columns as the amounts.
        run.printBarred("TOTAL",
                        "\tMaster Account Total:\t" + tabbed({exportAmount(monthTotal_), exportAmount(yearTotal_)}));
        run.printBarred("SPACE", "");
    }

    int period_ = 0;
    std::string periodLabel_, footer_, heading_, member_, description_;
    PeriodBalance row_;
    Decimal monthTotal_, yearTotal_;
};

}  // namespace

void PrintGLSubsidiary() {
    // Declared before the run that uses it, so it is still there while the bands call back into
    // it.
    SubsidiarySchedule report;
    ReportRun({.procedureName = "PrintGLSubsidiary",
               .pdfName = kTitle,
               .landscapeFactor = 1.3,
               .scanOrder = LimitScanOrder::ByLimitId,
               .primaryRecords = BalanceTable::rowsOnFile,
               .departmentLine = false,
               .limitFooter = false,
               .barsGoOnFromLastReport = true,
               .cancelDefaultsToNo = true},
              report)
        .run();
}

QRV_REGISTER_PROCEDURE("PRINTGLSUBSIDIARY", &PrintGLSubsidiary);

}  // namespace qrv
