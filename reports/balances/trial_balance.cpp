// PRINTGLTRIALBALANCE: the "Trial Balance Sheet" of a saved set of the family "Trial Balance" for a
// range of fiscal periods: per account its starting balance, the range's debits and credits, its
// ending balance and the change, with totals; the summary layout, or the working layout whose
// adjustment, profit-and-loss and balance-sheet columns are ruled for the accountant's pen; in
// account order, or under the line items of a statement format (every format's when none is chosen)
// followed by the accounts of none.
// The figures are worked out first (reports/balances/trial_balance_figures.h); a set may also ask
// for its rows in a text file.
#include "reports/balances/trial_balance.h"

#include "data/glmaster.h"
#include "frame/listing_frame.h"
#include "frame/report_run.h"
#include "ledger/balance_table.h"
#include "reports/balances/statement_format_choice.h"
#include "reports/balances/trial_balance_figures.h"
#include "reports/limits/limit_set_rules.h"
#include "frame/export_columns.h"
#include "runtime/values/text.h"
#include "suite/records/limits.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// All positions are in thousandths of an inch. Five summary amounts of 1020 starting at 2900 end
// at 8000, which is kEnd, so widening one column means moving the rest or the last one runs off
// the band.
constexpr int kLine = 160;
constexpr int kEnd = 8000;
constexpr const char* kUnassignedTitle = "The following Accounts are not assigned to a GL Financials Group";

// Columns of the two layouts (thousandths of an inch from the detail area's left edge).
struct Columns {
    int account, description, starting, debits, credits, end;  // `end`: where the figures stop
};
// The last value, 5960, equals kSummaryEnding: the ending balance starts where the credits stop.
// The ending and change columns stand outside the struct because the working layout has no such
// amounts.
constexpr Columns kSummary{200, 1000, 2900, 3920, 4940, 5960};
constexpr int kSummaryEnding = 5960, kSummaryChange = 6980;
// Three amounts of 900 run from 2300 to 5000. The six pen columns of 500 follow and finish at
// 8000, the same right edge as the summary.
constexpr Columns kWorking{200, 900, 2300, 3200, 4100, 5000};
constexpr int kAmountWidth = 1020, kWorkingAmount = 900, kPenColumn = 500;

constexpr size_t kFileColumnWidth = 60;  // the text file's title column
// The working headings fill all ten columns and the summary uses eight, so fileRow pads the
// shorter rows to this count.
constexpr size_t kFileColumns = 10;  // every line of the text file holds ten, empty ones too

const ReportFont kBold{.face = "Arial", .size = 7, .bold = true};

// A figure's plain decimal text for the text file: no separators, a leading minus.
std::string plainAmount(const Decimal& v) { return v.toString(2); }

// The bands hold no figures of their own. Their controls read line_, groupText_ and f_ through
// lambdas when a band prints, so each of these must be set before the band that shows it.
class TrialBalance : public LimitSetReport {
public:
    // Builds the bands of both layouts side by side. Which detail and totals bands appear is
    // decided later by the names that print's helpers pass, and showLayout hides the headings of
    // the layout not in use.
    void layout(Report& r) override {
        addSummaryHeadings(r);
        addWorkingHeadings(r);
        ReportBand& group = r.addBand(BandKind::Detail, "GROUPNAME", {0, 0, kEnd, kLine});
        // The control reads groupText_, so print assigns the description before it prints the
        // band. The export and the text file are given the description directly.
        group.add({.name = "?GQ:GROUPDESCRIPTION",
                   .at = {0, 0, 3000, kLine},
                   .picture = "@s30",
                   .use = [this] { return Value(groupText_); },
                   .font = kBold});
        addSummaryLine(r);
        addUnassignedLines(r);
        addWorkingLine(r);
        ReportBand& error = r.addBand(BandKind::Detail, "ERRORSTRING", {0, 0, kEnd, kLine});
        // One band serves two kinds of note: a duplicate account's note under its own line, and
        // the accounts without a balance row after the totals. Both reach it through line_.note.
        error.add({.name = "?ERR:ERRSTRING",
                   .at = {kSummary.account, 0, kEnd - kSummary.account, kLine},
                   .use = [this] { return Value(line_.note); },
                   .font = kListingFont});
        ReportBand& title = r.addBand(BandKind::Detail, "UNGROUPEDTITLE", {0, 0, kEnd, kLine + 80});
        title.add({.name = "?UngroupedTitle", .at = {0, 60, 6000, kLine}, .text = kUnassignedTitle, .font = kBold});

        // The band is 60 higher than a detail line to hold the rule at 20 and the amounts from 40
        // to 200. The totals come ready from f_.totals; nothing is summed while printing.
        ReportBand& sum = r.addBand(BandKind::Detail, "SUMTOTALS", {0, 0, kEnd, kLine + 60});
        sum.add({.name = "?SumTotalsRule",
                 .kind = ReportControlKind::Line,
                 .at = {kSummary.starting, 20, kEnd - kSummary.starting, 0}});
        sum.add(amount(
            "?TOTALSTART", kSummary.starting, kAmountWidth, [this] { return Value(f_.totals.starting); }, 40));
        sum.add(amount(
            "?TOTALDEBITS", kSummary.debits, kAmountWidth, [this] { return Value(f_.totals.debits); }, 40));
        sum.add(amount(
            "?TOTALCREDITS", kSummary.credits, kAmountWidth, [this] { return Value(f_.totals.credits); }, 40));
        sum.add(amount(
            "?TOTALEND", kSummaryEnding, kAmountWidth, [this] { return Value(f_.totals.ending); }, 40));
        sum.add(amount(
            "?TOTALCHANGE", kSummaryChange, kAmountWidth, [this] { return Value(f_.totals.change); }, 40));
        // Has starting, debits and credits only, and its rule stops at kWorking.end, which leaves
        // the pen columns clear below the last account.
        ReportBand& work = r.addBand(BandKind::Detail, "WORKTOTALS", {0, 0, kEnd, kLine + 60});
        work.add({.name = "?WorkTotalsRule",
                  .kind = ReportControlKind::Line,
                  .at = {kWorking.starting, 20, kWorking.end - kWorking.starting, 0}});
        work.add(amount(
            "?WORKTOTALSTART", kWorking.starting, kWorkingAmount, [this] { return Value(f_.totals.starting); }, 40));
        work.add(amount(
            "?WORKTOTALDEBITS", kWorking.debits, kWorkingAmount, [this] { return Value(f_.totals.debits); }, 40));
        work.add(amount(
            "?WORKTOTALCREDITS", kWorking.credits, kWorkingAmount, [this] { return Value(f_.totals.credits); }, 40));
    }

    // The order matters: the layout flag and periods first, then the figures, then the headings
    // and exports that depend on them, and only then the bands. The text file gets its path last.
    void print(ReportRun& run) override {
        // fileRow adds nothing while run_ is null, so this has to come before startExports writes
        // the first text file rows.
        run_ = &run;
        const GLLIMITSRecord& set = run.limits();
        // Only "W" chooses the working layout; any other value, a blank one included, gives the
        // summary.
        working_ = clip(set.TRIALBALTYPE.str()) == "W";
        const TrialBalancePeriods periods = trialBalancePeriods(set, CURRENTFISCALPERIOD.load());
        // True only when the set has a To period and no From. The lambda copies the id and the
        // period, so the later call does not depend on the local variables here.
        if (periods.storeFrom)
            run.afterReading([id = set.LimitID, from = periods.from] { return storeFromPeriod(id, from); });
        // On failure this leaves before a heading, export row or band has been written, so no
        // partial listing is produced from incomplete figures.
        if (Result gathered = gatherTrialBalance(set, periods.from, periods.to, readSetupRecord(), f_);
            gathered.failed())
            return run.readFailed(gathered);
        // Filled only for one chosen format; account order and format 0, which takes every format,
        // leave it empty. That emptiness also drops the limit line below and the rows of
        // closingExportRows.
        limitString_ = f_.order == TrialBalanceOrder::Statement && f_.format != 0
                           ? "Print for Financial Statement: " + statementFormatDescription(f_.format)
                           : std::string();
        setListingLimitLines(run.report(),
                             limitString_.empty() ? std::vector<std::string>{} : std::vector{limitString_});
        // The option to leave out the change column counts only for the summary, since the working
        // layout has no such column.
        showLayout(run.report(), set.TYPEL == 1 && !working_);
        // Needs f_.periodText for the title, so it can run only after the gathering, and it must
        // run before the first line so that the headings lead the exports.
        startExports(run, set);

        run.setCaption("Generating Report");
        run.bars().restart();
        // Progress runs over both lists as one count. With 40 lines and 5 unassigned accounts the
        // count is 45, and printUnassigned carries on from 40.
        const size_t count = f_.lines.size() + f_.unassigned.size();
        size_t done = 0;
        if (f_.order == TrialBalanceOrder::Account) {
            for (const TrialBalanceLine& l : f_.lines) printLine(run, l, done++, count);
        } else {
            // A single cursor walks f_.lines while the groups are printed, so the lines must
            // already stand in the order of f_.groups. With groups 7 and 3 and lines of 7, 7, 3,
            // the first group stops at index 2 and the second goes on from there. Lines sorted
            // otherwise would stay unprinted.
            size_t next = 0;
            for (const TrialBalanceGroup& g : f_.groups) {
                groupText_ = g.description;
                run.printBarred("GROUPNAME", g.description);
                fileRow({g.description});
                while (next < f_.lines.size() && f_.lines[next].group == g.id)
                    printLine(run, f_.lines[next++], done++, count);
            }
        }
        // In account order the totals print even without a line; in statement order they are left
        // out when no line item gave one.
        if (f_.order == TrialBalanceOrder::Account || !f_.lines.empty()) printTotals(run);
        printMissingBalances(run);
        printUnassigned(run, done, count);
        // The same flag that let fileRow collect rows decides the path: when it is zero no rows
        // were added and the path is empty.
        run.textFile().setPath(set.INCLUDECLEARED ? clip(set.Filename.str()) : std::string());
    }

    // Gives an empty list, not an absent one, when no single format was chosen. Otherwise a blank
    // row sets the parameters apart from the figures.
    std::optional<std::vector<std::string>> closingExportRows(const ReportRun&) const override {
        if (limitString_.empty()) return std::vector<std::string>{};
        return std::vector<std::string>{"", "Report Parameters:", limitString_};
    }

private:
    // Keeps font, picture and alignment the same for each amount of both layouts. The y offset is
    // used by the totals bands, which pass 40 to clear their rule.
    static ReportControl amount(std::string name, int x, int width, std::function<Value()> use, int y = 0) {
        return {.name = std::move(name),
                .at = {x, y, width, kLine},
                .picture = "@n-18_.2",
                .use = std::move(use),
                .font = kListingFont,
                .align = TextAlign::Right};
    }

    // The names carry meaning: showLayout finds these headings by the "?Sum" prefix, and
    // "?CHANGECOLUMN" by its full name. A new summary heading without the prefix would also show
    // on the working layout.
    void addSummaryHeadings(Report& r) {
        addListingHeading(r, "?SumGroupHeading", "Group", 0, 700);
        addListingHeading(r, "?SumAccountHeading", "Account", kSummary.account + 500, 1000);
        addListingHeading(r, "?SumStartHeading", "Starting Balance", kSummary.starting, kAmountWidth, TextAlign::Right);
        addListingHeading(r, "?SumDebitsHeading", "Debits", kSummary.debits, kAmountWidth, TextAlign::Right);
        addListingHeading(r, "?SumCreditsHeading", "Credits", kSummary.credits, kAmountWidth, TextAlign::Right);
        addListingHeading(r, "?SumEndHeading", "Ending Balance", kSummaryEnding, kAmountWidth, TextAlign::Right);
        addListingHeading(r, "?CHANGECOLUMN", "Change", kSummaryChange, kAmountWidth, TextAlign::Right);
    }

    // These names begin with "?Work" for the same reason, the captions over the pen columns
    // included.
    void addWorkingHeadings(Report& r) {
        addListingHeading(r, "?WorkGroupHeading", "Group", 0, 700);
        addListingHeading(r, "?WorkAccountHeading", "Account", kWorking.account + 400, 800);
        addListingHeading(r, "?WorkStartHeading", "Starting Balance", kWorking.starting, kWorkingAmount,
                          TextAlign::Right);
        addListingHeading(r, "?WorkDebitsHeading", "Debits", kWorking.debits, kWorkingAmount, TextAlign::Right);
        addListingHeading(r, "?WorkCreditsHeading", "Credits", kWorking.credits, kWorkingAmount, TextAlign::Right);
        const char* const over[3] = {"Adjustments", "Profit/Loss", "Balance Sheet"};
        for (int pair = 0; pair < 3; ++pair) {
            // Each pair takes two pen columns. Pair 1 starts at 5000 + 1 * 2 * 500 = 6000, with
            // its debits at 6000 and its credits at 6500; pair 2 ends at 8000.
            const int x = kWorking.end + pair * 2 * kPenColumn;
            // The caption spans both columns of its pair and sits 130 above the row of column
            // headings.
            r.band("Header").add({.name = "?WorkOver" + std::to_string(pair + 1),
                                  .at = {x, kListingHeadingsY - 130, 2 * kPenColumn, 130},
                                  .text = over[pair],
                                  .font = kBold,
                                  .align = TextAlign::Center});
            addListingHeading(r, "?WorkPenDebits" + std::to_string(pair + 1), "Debits", x, kPenColumn,
                              TextAlign::Right);
            addListingHeading(r, "?WorkPenCredits" + std::to_string(pair + 1), "Credits", x + kPenColumn, kPenColumn,
                              TextAlign::Right);
        }
    }

    // The account number and description of a line at the layout's columns.
    ReportBand& addAccountBand(Report& r, const char* name, const Columns& at) {
        ReportBand& b = r.addBand(BandKind::Detail, name, {0, 0, kEnd, kLine});
        // The width is the distance to the next column: 800 in the summary, 700 in the working
        // layout. Moving the description therefore resizes the account number as well.
        b.add({.name = "?AQ:ACCOUNTNUMBER",
               .at = {at.account, 0, at.description - at.account, kLine},
               .use = [this] { return Value(line_.account); },
               .font = kListingFont});
        // Stops 50 short of the starting balance so that a long description does not touch the
        // figure: 1850 wide in the summary, 1350 in the working layout.
        b.add({.name = "?AQ:DESCRIPTION",
               .at = {at.description, 0, at.starting - at.description - 50, kLine},
               .picture = "@s40",
               .use = [this] { return Value(line_.description); },
               .font = kListingFont});
        return b;
    }

    void addSummaryLine(Report& r) {
        ReportBand& b = addAccountBand(r, "DETAILBAND", kSummary);
        b.add(amount("?STARTBALANCE", kSummary.starting, kAmountWidth, [this] { return Value(line_.starting); }));
        b.add(amount("?AQ:DEBITS", kSummary.debits, kAmountWidth, [this] { return Value(line_.debits); }));
        b.add(amount("?AQ:CREDITS", kSummary.credits, kAmountWidth, [this] { return Value(line_.credits); }));
        b.add(amount("?AQ:RUNNINGBALANCE", kSummaryEnding, kAmountWidth, [this] { return Value(line_.ending); }));
        b.add(amount("?TRANCHANGE", kSummaryChange, kAmountWidth, [this] { return Value(line_.change); }));
    }

    // An account of no line item: its ending balance and the last period's net under "Change"
    // (summary), or the account alone (working).
    void addUnassignedLines(Report& r) {
        // Starting balance, debits and credits have no control here because the gathering fills
        // only the ending balance and the change for these accounts.
        ReportBand& b = addAccountBand(r, "UNGROUPED", kSummary);
        b.add(amount("?URUNNINGBALANCE", kSummaryEnding, kAmountWidth, [this] { return Value(line_.ending); }));
        b.add(amount("?UBALANCE", kSummaryChange, kAmountWidth, [this] { return Value(line_.change); }));
        addAccountBand(r, "WORKUNGROUPED", kWorking);
    }

    void addWorkingLine(Report& r) {
        ReportBand& b = addAccountBand(r, "WORKINGDETAIL", kWorking);
        b.add(amount("?STARTBALANCE", kWorking.starting, kWorkingAmount, [this] { return Value(line_.starting); }));
        b.add(amount("?AQ:DEBITS", kWorking.debits, kWorkingAmount, [this] { return Value(line_.debits); }));
        b.add(amount("?AQ:CREDITS", kWorking.credits, kWorkingAmount, [this] { return Value(line_.credits); }));
        // Draws six blanks to write on, one per pen column. The first runs from 5040 to 5480,
        // which leaves a gap to its neighbour, and lies 10 above the foot of the line.
        for (int i = 0; i < 6; ++i)
            b.add({.name = "?PenLine" + std::to_string(i + 1),
                   .kind = ReportControlKind::Line,
                   .at = {kWorking.end + i * kPenColumn + 40, kLine - 10, kPenColumn - 60, 0}});
    }

    // The headings and totals of the chosen layout; "Exclude 'Change' Column" hides the summary's change.
    void showLayout(Report& r, bool noChange) {
        // Looks at the controls of the page header only and sorts them by name prefix. Controls
        // with neither prefix, such as the heading rule, keep their state.
        r.forEachControl([&](ReportBand& band, ReportControl& c) {
            if (band.name != "Header") return;
            const bool work = c.name.rfind("?Work", 0) == 0,
                       sum = c.name.rfind("?Sum", 0) == 0 || c.name == "?CHANGECOLUMN";
            if (work) c.hidden = !working_;
            if (sum) c.hidden = working_;
        });
        // Must follow the loop, which sets this heading by layout alone and would otherwise undo
        // noChange.
        r.control("?CHANGECOLUMN").hidden = working_ || noChange;
        r.band("DETAILBAND").find("?TRANCHANGE")->hidden = noChange;
        r.band("SUMTOTALS").find("?TOTALCHANGE")->hidden = noChange;
        // Without the change column the rules are shortened to suit. Both widths are assigned on
        // each call, so the outcome does not depend on what an earlier call left behind.
        r.band("SUMTOTALS").find("?SumTotalsRule")->at.w = noChange ? 3938 : kEnd - kSummary.starting;
        r.band("Header").find("?HeadingRule")->at.w = noChange ? 6750 : kListingWidth;
    }

    void startExports(ReportRun& run, const GLLIMITSRecord& set) {
        const std::string title =
            (working_ ? "Working Trial Balance Sheet for " : "Trial Balance Sheet for ") + f_.periodText;
        if (working_) {
            // The six tabs skip Group, Account, the untitled description column, Starting Balance,
            // Debits and Credits, so "Adjustments" stands over the first pen column. Two tabs then
            // lead to each following pair. Changing the column row below means recounting them.
            run.setTitle(title, "\t\t\t\t\t\tAdjustments\t\tProfit/Loss\t\tBalance Sheet");
            run.exportRow(
                "Group\tAccount\t\tStarting "
                "Balance\tDebits\tCredits\tDebits\tCredits\tDebits\tCredits\tDebits\tCredits\t");
        } else {
            run.setTitle(title, "Group\tAccount\t\tStarting Balance\tDebits\tCredits\tEnding Balance\tChange");
        }
        // Must be set before the first fileRow call, which tests it; the company name would be
        // lost otherwise.
        fileWanted_ = set.INCLUDECLEARED != 0;
        fileRow({clip(COMPANYNAME.get().str())});
        // Cut to 60 characters for the text file only; the export keeps the whole title.
        fileRow({title.substr(0, kFileColumnWidth)});
        fileRow({});
        if (working_)
            fileRow({"Group", "Account", "Description", "Starting Balance", "Debits", "Credits", "Debits", "Credits",
                     "Debits", "Credits"});
        else
            fileRow({"Group", "Account", "Description", "Starting Balance", "Debits", "Credits", "Ending Balance",
                     "Change"});
    }

    void fileRow(std::vector<std::string> columns) {
        // Pads with empty columns, so a group row of one description gets nine more. It would
        // equally cut off an eleventh column without notice, so a wider row needs kFileColumns
        // raised first.
        columns.resize(kFileColumns);
        if (fileWanted_ && run_) run_->textFile().addRow(columns);
    }

    // One builder serves both outputs and the caller passes the number format: exportAmount for
    // the export, plainAmount for the text file. The first column stays empty because it belongs
    // to the group description.
    std::vector<std::string> figureColumns(const TrialBalanceLine& l, std::string (*format)(const Decimal&)) const {
        std::vector<std::string> c = {
            "", l.account, l.description, format(l.starting), format(l.debits), format(l.credits)};
        // The working layout stops after the credits with six columns; the summary adds two to
        // make eight.
        if (!working_) {
            c.push_back(format(l.ending));
            c.push_back(format(l.change));
        }
        return c;
    }

    static std::string joinTabs(const std::vector<std::string>& columns) {
        std::string row;
        // Puts tabs between columns and none at the end. Empty columns keep their place, so "",
        // "1000", "Cash" gives a tab, 1000, a tab and Cash.
        for (size_t i = 0; i < columns.size(); ++i) row += (i ? "\t" : "") + clip(columns[i]);
        return row;
    }

    void printLine(ReportRun& run, const TrialBalanceLine& l, size_t done, size_t count) {
        run.showProgress(done, count);
        // The band's controls read line_, so it is replaced before printBarred. The note printed
        // further down comes from the same copy.
        line_ = l;
        // In the working layout six runs of underscores follow the six columns, which fills the
        // twelve export columns. The text file row is built separately and gets none.
        std::vector<std::string> text = figureColumns(l, exportAmount);
        if (working_)
            for (int i = 0; i < 6; ++i) text.push_back("________");
        run.printBarred(working_ ? "WORKINGDETAIL" : "DETAILBAND", joinTabs(text));
        fileRow(figureColumns(l, plainAmount));
        if (!l.note.empty()) run.printBarred("ERRORSTRING", "\t" + l.note);
    }

    // The accounts left out for want of their balance row, after the totals; no rows in the text file.
    void printMissingBalances(ReportRun& run) {
        for (const std::string& note : f_.missingBalances) {
            // Replaces the whole line, so nothing of the account printed before remains beside the
            // note.
            line_ = TrialBalanceLine{.note = note};
            plain(run, "ERRORSTRING", "\t" + note);
        }
    }

    // After the totals; the text file has no rows for them.
    void printUnassigned(ReportRun& run, size_t done, size_t count) {
        // Without such accounts the title is left out too. In account order the gathering adds
        // none, so the section belongs to statement order.
        if (f_.unassigned.empty()) return;
        plain(run, "UNGROUPEDTITLE", kUnassignedTitle);
        for (const TrialBalanceLine& l : f_.unassigned) {
            run.showProgress(done++, count);
            line_ = l;
            std::vector<std::string> text = {"", l.account, l.description};
            // The three empty columns stand for starting balance, debits and credits, which brings
            // the two amounts under "Ending Balance" and "Change".
            if (!working_) text.insert(text.end(), {"", "", "", exportAmount(l.ending), exportAmount(l.change)});
            plain(run, working_ ? "WORKUNGROUPED" : "UNGROUPED", joinTabs(text));
        }
    }

    // The three leading tabs pass over group, account and description to reach the starting
    // balance. The text file puts "Totals:" in the description column instead.
    void printTotals(ReportRun& run) {
        const TrialBalanceTotals& t = f_.totals;
        if (working_) {
            plain(run, "WORKTOTALS",
                  "\t\t\t" + joinTabs({exportAmount(t.starting), exportAmount(t.debits), exportAmount(t.credits)}));
            fileRow({"", "", "Totals:", plainAmount(t.starting), plainAmount(t.debits), plainAmount(t.credits)});
        } else {
            plain(run, "SUMTOTALS",
                  "\t\t\t" + joinTabs({exportAmount(t.starting), exportAmount(t.debits), exportAmount(t.credits),
                                       exportAmount(t.ending), exportAmount(t.change)}));
            fileRow({"", "", "Totals:", plainAmount(t.starting), plainAmount(t.debits), plainAmount(t.credits),
                     plainAmount(t.ending), plainAmount(t.change)});
        }
        run.exportRow("");
        run.exportRow("");
    }

    // A band printed without readability bars.
    static void plain(ReportRun& run, const char* band, std::string exportRow) {
        // Cleared on each call because ERRORSTRING is printed both here and through printBarred,
        // so its fill cannot be fixed once in the layout.
        run.report().band(band).fill = kNoColor;
        run.report().print(band);
        run.exportRow(std::move(exportRow));
    }

    // A set printed with only its To period keeps that period as its From too: written while the set
    // still has only that To period (else it was changed since, or the From is stored already).
    static std::optional<Result> storeFromPeriod(uint32_t limitId, int period) {
        return changeStoredLimitSet(limitId, [period](GLLIMITSRecord& s) {
            // Leaves the record untouched unless it still matches what was printed. A stored From
            // 0 and To 5 becomes 5 and 5; a second attempt finds From 5 and changes nothing.
            if (s.FPFROM.value().toLong() != 0 || s.FPTO.value().toLong() != period) return false;
            s.FPFROM = period;
            return true;
        });
    }

    // Not owned: it points at the run that was handed to print.
    ReportRun* run_ = nullptr;
    bool working_ = false, fileWanted_ = false;
    TrialBalanceFigures f_;
    // A copy of the line being printed, shared by the detail, unassigned and note bands.
    TrialBalanceLine line_;
    std::string groupText_, limitString_;
};

}  // namespace

void PrintGLTrialBalance() {
    // The report must outlive the run, because the layout's lambdas hold its address. The run is a
    // temporary that ends with this statement, before the report does.
    TrialBalance report;
    ReportRun({.procedureName = "PrintGLTrialBalance",
               .pdfName = "General Ledger Trial Balance Listing",
               .landscapeFactor = 1.3,
               .landscapeSpreadsHeader = true,
               .scanOrder = LimitScanOrder::ByLimitId,
               .primaryRecords = BalanceTable::rowsOnFile,
               .departmentLine = false,
               .limitFooter = false,
               .barsGoOnFromLastReport = true,
               // The caption while the figures are gathered for a preview.
               .previewCaption = "Calculating Totals",
               .cancelDefaultsToNo = true},
              report)
        .run();
}

QRV_REGISTER_PROCEDURE("PRINTGLTRIALBALANCE", &PrintGLTrialBalance);

}  // namespace qrv
