// "Bank Statement Reconciliation Analysis": the statement's figures, the marked analysis and the
// outstanding analysis of one reconciliation, with the cleared and outstanding lines listed when
// the user asks for them — the reconciliation in progress from the wizard's marks, a finished one
// from its links and the outstanding lines its view worked out.
#include <algorithm>

#include "bankrec/account_lines.h"
#include "bankrec/bankrec_procedures.h"
#include "bankrec/cash_line.h"
#include "bankrec/cleared_links.h"
#include "bankrec/reconciliation_work.h"
#include "bankrec/report_columns.h"
#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/glrec.h"
#include "data/gltrans.h"
#include "frame/export_columns.h"
#include "frame/report_run.h"
#include "ledger/cleared_status.h"
#include "ledger/fiscal_calendar.h"
#include "ledger/kinds.h"
#include "ledger/payroll_visibility.h"
#include "runtime/records/local_record.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr const char* kTitle = "Bank Statement Reconciliation Analysis";
// The analysis amounts share this picture on paper. The export formats the same figures through
// exportFigure instead, so changing it leaves the export as it was.
constexpr const char* kMoney = "@n-21.2";
// Positions across the page. For the amount columns the number is the right edge: First at 2200
// means a box from 900 to 2200. Label and FourthLabel are left edges.
enum Column : int {
    Label = 0,
    First = 2200,
    Second = 3600,
    Third = 5000,
    FourthLabel = 5300,
    Fourth = 7000,
    End = 8000
};
// Left edges of the list columns, unlike the amount columns above. Period and Record trade places
// in the outstanding list, so layout() goes through local variables for those two.
enum ListColumn : int { Check = 0, When = 900, Amount = 1700, Text = 3000, Period = 6400, Record = 7300 };

enum class CellKind { Label, Amount, OverAmounts };
// One piece of an analysis row. x is the left edge of a label but the right edge of an amount or a
// text over amounts. The value is a function because layout() runs before print() has set all the
// figures.
struct Cell {
    int x;
    CellKind kind;
    std::function<Value()> value;
};

// The common shape for the four list sources, so that one print routine serves them all. The
// builder has already settled the sign of the amount and clipped the text. listed() and
// outstandingOfFinished() fill it by position, so the field order matters.
struct ListedLine {
    std::string checkNo, description, period;
    Date date;
    Decimal amount;
    uint32_t recordId = 0;
};

// The lists' amounts in the export, wider than the analysis figures.
std::string listAmount(const Decimal& d) { return leftJustify(formatPicture(d, "@n-18.2")); }
// A line's record number in the lists' export, its thousands grouped ("1,234").
std::string listRecord(uint32_t recordId) { return leftJustify(formatPicture(recordId, "@n-10")); }
// A line's fiscal period as the lists print it: its number and label ("13 DEC26").
std::string periodText(long long number, const std::string& label) {
    return std::to_string(number) + " " + clip(label);
}

// Prints the analysis and, on request, the two lists. layout() builds the bands with cells that
// read members and the shared reconciliation figures; print() then sets those values, prints the
// bands and writes matching export rows alongside. It keeps references to the two records, so both
// must outlive the report.
class AnalysisReport : public LimitSetReport {
public:
    AnalysisReport(const GLRECRecord& rec, const GLMASTERRecord& account) : rec_(rec), account_(account) {
        // This picks the wording in label(). An account type that is not recognised compares
        // unequal and gets the bank wording.
        card_ = kindOf<AccountType>(account.AccountType.str()) == AccountType::CreditCard;
    }

    void layout(Report& r) override {
        addListingHeading(r, "?AccountHeading", "", Label, End);
        // The 17 rows and two gaps below use 19 of these 20 lines; adding more than one row needs
        // a taller band.
        ReportBand& a = r.addBand(BandKind::Detail, "Analysis", {0, 0, End, 20 * kReportLine});
        int y = 0;
        // A label runs to the next cell; an amount, and a text over amounts, end at their column.
        auto row = [&](std::vector<Cell> cells, bool bold = false) {
            for (size_t i = 0; i < cells.size(); ++i) {
                const Cell& cell = cells[i];
                // y differs for each row and i for each cell in it, so the names stay unique: the
                // second cell of the first row is "?A0_1".
                const std::string name = "?A" + std::to_string(y) + "_" + std::to_string(i);
                ReportControl c;
                if (cell.kind == CellKind::Amount) {
                    c = reportNumber(name, cell.x - 1300, cell.x, cell.value, kMoney);
                } else if (cell.kind == CellKind::OverAmounts) {
                    c = reportText(name, cell.x - 1300, cell.x, cell.value, bold);
                    c.align = TextAlign::Right;
                } else {
                    // The last label of a row has no next cell and runs to the right margin.
                    c = reportText(name, cell.x, i + 1 < cells.size() ? cells[i + 1].x : End, cell.value, bold);
                }
                c.at.y = y;
                a.add(c);
            }
            // y is captured by reference, so each row moves the next one down, and the bare
            // additions between sections leave a blank line.
            y += kReportLine;
        };
        // The string is captured by value because the cell is read after layout() has returned.
        auto text = [](int x, std::string s) { return Cell{x, CellKind::Label, [s] { return Value(s); }}; };
        auto labelled = [this](int x, int i) {
            return Cell{x, CellKind::Label, [this, i] { return Value(label(i)); }};
        };
        auto heading = [](int x, std::string s) { return Cell{x, CellKind::OverAmounts, [s] { return Value(s); }}; };
        auto num = [](int x, std::function<Decimal()> f) {
            return Cell{x, CellKind::Amount, [f] { return Value(f()); }};
        };
        // The cells refer to the shared figures themselves, not to a copy, so they show what the
        // figures hold at printing time, including the balance print() may replace.
        const ReconciliationFigures& f = reconciliationWork().figures;
        row({text(Label, "Bank Statement Information")}, true);
        // The date is set as a text over amounts so that it ends on the same right edge as the
        // balances below it.
        row({text(Label, "Statement Ending Date"),
             Cell{Second, CellKind::OverAmounts,
                  [this] { return Value(formatPicture(rec_.STATEMENTENDDATE, "@d1b")); }},
             labelled(FourthLabel, 0), num(Fourth, [this] { return Decimal(rec_.STATEMENTTOTALCHECKS); })});
        row({text(Label, "Beginning Balance"), num(Second, [this] { return Decimal(rec_.STATEMENTBEGINNINGBALANCE); }),
             labelled(FourthLabel, 1), num(Fourth, [this] { return Decimal(rec_.STATEMENTTOTALDEPOSITS); })});
        row({text(Label, "Ending Balance"), num(Second, [this] { return Decimal(rec_.STATEMENTENDINGBALANCE); }),
             text(FourthLabel, "Other Charges"), num(Fourth, [this] { return Decimal(rec_.STATEMENTTOTALOTHER); })});
        // The two totals stand without labels under the columns they sum up.
        row({num(Second, [&f] { return f.statementChange; }), num(Fourth, [&f] { return f.statementTotal; })});
        y += kReportLine;
        row({text(Label, "Marked Transaction Analysis")}, true);
        row({heading(First, "Computer"), heading(Second, "Statement"), heading(Third, "Difference")});
        row({text(Label, "Beginning Balance"), num(First, [&f] { return f.computerBeginningBalance; }),
             num(Second, [this] { return Decimal(rec_.STATEMENTBEGINNINGBALANCE); }),
             num(Third, [&f] { return f.beginBalDiff; })});
        // The statement side is checks plus other charges, to compare like with like: the marked
        // figure beside it covers both. checksOther_ is still zero here and gets its value in
        // print().
        row({labelled(Label, 2), num(First, [this] { return Decimal(rec_.MARKEDCHECKS); }),
             num(Second, [this] { return checksOther_; }), num(Third, [&f] { return f.totalCheckDiff; })});
        row({labelled(Label, 3), num(First, [this] { return Decimal(rec_.MARKEDDEPOSITS); }),
             num(Second, [this] { return Decimal(rec_.STATEMENTTOTALDEPOSITS); }),
             num(Third, [&f] { return f.totalDepDiff; })});
        row({text(Label, "Ending Balance"), num(First, [this] { return Decimal(rec_.ENDINGBALANCE); }),
             num(Second, [this] { return Decimal(rec_.STATEMENTENDINGBALANCE); }),
             num(Third, [&f] { return f.totalDiff; })});
        y += kReportLine;
        row({text(Label, "Outstanding Transaction Analysis")}, true);
        row({text(Label, "Current Statement Ending Balance:"),
             num(Second, [this] { return Decimal(rec_.STATEMENTENDINGBALANCE); })});
        row({labelled(Label, 4), num(Second, [this] { return Decimal(rec_.OPENCHECKS); })});
        row({labelled(Label, 5), num(Second, [this] { return Decimal(rec_.OPENDEPOSITS); })});
        row({text(Label, "Computer Balance Should Be:"), num(Second, [&f] { return f.computerBalanceSB; })});
        row({text(Label, "Computer Balance Is:"), num(Second, [&f] { return f.computerBalanceIs; })});

        // The cleared list ends with its fiscal period and record number, the outstanding list with
        // its record number and fiscal period.
        for (const bool cleared : {true, false}) {
            // printList() builds the same band names from the same two words, so a change here
            // must be made there too.
            const std::string name = cleared ? "Cleared" : "Outstanding";
            // Cleared lines have the period at 6400 and the record number at 7300; outstanding
            // lines have them the other way round.
            const int period = cleared ? Period : Record, record = cleared ? Record : Period;
            const std::pair<const char*, int> headings[] = {{"Check #", Check},        {"Date", When},
                                                            {"Amount", Amount},        {"Description", Text},
                                                            {"Fiscal Period", period}, {"Record #", record}};
            ReportBand& h = r.addBand(BandKind::Detail, name + "Header", {0, 0, End, 2 * kReportLine});
            h.add(reportCaption("?" + name + "Header", Check, End, name + " Transactions", true));
            for (const auto& [t, x] : headings) {
                ReportControl c = reportCaption("?" + name + "Header" + t, x, x + 900, t);
                c.at.y = kReportLine;
                h.add(c);
            }
            ReportBand& d = r.addBand(BandKind::Detail, name + "Line", {0, 0, End, kReportLine});
            d.add(reportText("?" + name + "CheckNo", Check, When, [this] { return Value(line_.checkNo); }));
            d.add(reportText("?" + name + "Date", When, Amount,
                             [this] { return Value(formatPicture(line_.date, "@d1b")); }));
            d.add(reportNumber(
                "?" + name + "Amount", Amount, Text - 100, [this] { return Value(line_.amount); }, "@n-21_.2b"));
            // The box ends at the enum's Period, 6400, and not at the local period. That is where
            // the first of the two swapped columns starts in either list.
            d.add(reportText("?" + name + "Description", Text, Period, [this] { return Value(line_.description); }));
            d.add(reportText("?" + name + "Period", period, period + 900, [this] { return Value(line_.period); }));
            ReportControl id = reportNumber(
                "?" + name + "Record", record, record + 700,
                [this] { return Value(static_cast<long long>(line_.recordId)); }, "@n_9");
            // In the outstanding list the number starts at 6400, the left edge of its heading,
            // rather than ending at 7100.
            if (!cleared) id.align = TextAlign::Left;
            d.add(id);
        }
    }

    // Values come first, then the bands that read them: checksOther_, the computer balance and the
    // account heading must be set before "Analysis" prints. The export is written separately, row
    // by row, so a change to the printed analysis needs the same change in exportAnalysis().
    void print(ReportRun& run) override {
        ReconciliationWork& work = reconciliationWork();
        ReconciliationFigures& f = work.figures;
        // With checks of 500.00 and other charges of 12.50 the statement side becomes 512.50.
        checksOther_ = Decimal(rec_.STATEMENTTOTALCHECKS) + rec_.STATEMENTTOTALOTHER;
        // A finished reconciliation shows the balance it should have as the balance it has, so the
        // last two lines agree. This writes to the shared figures, and later readers of them see
        // the replaced value.
        if (rec_.CompletionDate != 0) f.computerBalanceIs = f.computerBalanceSB;
        const std::string accountText = clip(account_.AccountNumber.str()) + " - " + clip(account_.Description.str());
        // layout() left this heading empty; it can be filled here because the control is looked up
        // by name before anything prints.
        run.report().control("?AccountHeading").text = "Account: " + accountText;
        run.setTitle(kTitle);
        run.setLimitLines(footerLines(work));
        run.exportRow("Account: " + accountText);
        run.exportRow("");
        run.exportRow("");
        run.report().print("Analysis");
        exportAnalysis(run, f);
        // Without the listings the report ends after the analysis, on paper and in the export
        // alike.
        if (!work.includeListings) return;
        // One flag picks the source of both lists, so cleared and outstanding lines come from the
        // same kind of reconciliation.
        const bool prior = work.priorReconciliation;
        printList(run, prior ? clearedOfFinished() : clearedInProgress(), true);
        printList(run, prior ? outstandingOfFinished() : outstandingInProgress(), false);
    }

    // The result is an empty list rather than no value: this report answers the question itself
    // and has no closing rows to add.
    std::optional<std::vector<std::string>> closingExportRows(const ReportRun&) const override {
        return std::vector<std::string>{};
    }

private:
    // Which analysis this is, and the cut-off of its outstanding transactions.
    std::vector<std::string> footerLines(const ReconciliationWork& work) const {
        std::vector<std::string> lines{"General Ledger > Bank Statement Reconciliation"};
        const std::string cutoffDate = "Cutoff Date for Outstanding Transactions: ";
        // For a prior reconciliation the cut-off is the date held in the work, not the date or
        // period on the record, and the lines for those are skipped by the early return.
        if (work.priorReconciliation) {
            lines.push_back("Reconciliation Analysis for a Prior Reconciliation");
            if (work.cutoffDate != 0) lines.push_back(cutoffDate + formatPicture(work.cutoffDate, "@d1b"));
            return lines;
        }
        lines.push_back("Reconciliation Analysis printed upon completion of reconciliation");
        if (rec_.CutoffDate != 0) lines.push_back(cutoffDate + formatPicture(rec_.CutoffDate, "@d1b"));
        // The date and the period are tested separately, so a reconciliation with both prints two
        // cut-off lines.
        if (rec_.CutoffFP != 0) {
            const FiscalCalendar calendar = FiscalCalendar::read();
            const FiscalPeriod* period = calendar.find(rec_.CutoffFP);
            // Period 13 labelled DEC26 gives "(13) DEC26". When the calendar does not have the
            // period, the number stands alone.
            lines.push_back("Cutoff Fiscal Period for Outstanding Transactions: (" + std::to_string(rec_.CutoffFP) +
                            ") " + (period ? clip(period->label) : std::string()));
        }
        return lines;
    }

    // i runs from 0 to 5 and means the same line in both arrays, so they must keep the same order.
    // The printed rows and the export both take their wording here.
    std::string label(int i) const {
        static const char* bank[] = {"Total Checks",
                                     "Total Deposits",
                                     "Cleared Checks/Other",
                                     "Cleared Deposits",
                                     "(less) Total Outstanding Checks:",
                                     "(add) Total Outstanding Deposits:"};
        static const char* card[] = {"Total Charges",
                                     "Total Payments",
                                     "Cleared Charges/Other",
                                     "Cleared Payments",
                                     "(less) Outstanding Charges:",
                                     "(add) Outstanding Payments:"};
        return card_ ? card[i] : bank[i];
    }

    // Repeats the rows of layout() in the same order as tab-separated text. It reads checksOther_
    // and the computer balance, so print() must have set them first.
    void exportAnalysis(ReportRun& run, const ReconciliationFigures& f) {
        run.exportRow("Bank Statement Information");
        run.exportRow(tabbed({"Statement Ending Date", exportDate(rec_.STATEMENTENDDATE), label(0),
                              exportFigure(rec_.STATEMENTTOTALCHECKS)}));
        run.exportRow(tabbed({"Beginning Balance", exportFigure(rec_.STATEMENTBEGINNINGBALANCE), label(1),
                              exportFigure(rec_.STATEMENTTOTALDEPOSITS)}));
        run.exportRow(tabbed({"Ending Balance", exportFigure(rec_.STATEMENTENDINGBALANCE), "Other Charges",
                              exportFigure(rec_.STATEMENTTOTALOTHER)}));
        // The empty strings hold the label columns open, which keeps the totals in the second and
        // fourth columns under their figures.
        run.exportRow(tabbed({"", exportFigure(f.statementChange), "", exportFigure(f.statementTotal)}));
        run.exportRow("");
        run.exportRow("");
        run.exportRow("Marked Transaction Analysis");
        run.exportRow(tabbed({"", "Computer", "Statement", "Difference"}));
        run.exportRow(tabbed({"Beginning Balance", exportFigure(f.computerBeginningBalance),
                              exportFigure(rec_.STATEMENTBEGINNINGBALANCE), exportFigure(f.beginBalDiff)}));
        run.exportRow(tabbed(
            {label(2), exportFigure(rec_.MARKEDCHECKS), exportFigure(checksOther_), exportFigure(f.totalCheckDiff)}));
        run.exportRow(tabbed({label(3), exportFigure(rec_.MARKEDDEPOSITS), exportFigure(rec_.STATEMENTTOTALDEPOSITS),
                              exportFigure(f.totalDepDiff)}));
        run.exportRow(tabbed({"Ending Balance", exportFigure(rec_.ENDINGBALANCE),
                              exportFigure(rec_.STATEMENTENDINGBALANCE), exportFigure(f.totalDiff)}));
        run.exportRow("");
        run.exportRow("");
        run.exportRow("Outstanding Transaction Analysys");
        run.exportRow(tabbed({"Current Statement Ending Balance", exportFigure(rec_.STATEMENTENDINGBALANCE)}));
        run.exportRow(tabbed({label(4), exportFigure(rec_.OPENCHECKS)}));
        run.exportRow(tabbed({label(5), exportFigure(rec_.OPENDEPOSITS)}));
        run.exportRow(tabbed({"Computer Balance Should Be:", exportFigure(f.computerBalanceSB)}));
        run.exportRow(tabbed({"Computer Balance Is:", exportFigure(f.computerBalanceIs)}));
    }

    // An empty list leaves no trace: neither its heading nor its export header is written.
    void printList(ReportRun& run, const std::vector<ListedLine>& lines, bool cleared) {
        if (lines.empty()) return;
        const std::string name = cleared ? "Cleared" : "Outstanding";
        run.report().print(name + "Header");
        // The cleared export splits the amount into debit and credit and includes the fiscal
        // period. The outstanding export has a single amount and leaves out the period, which
        // appears on paper alone.
        run.exportRow(cleared ? "Check #\tDate\tDebit\tCredit\tDescription\tFiscal Period\tRecord #"
                              : "Check #\tDate\tDescription\tAmount\tRecord #");
        for (const ListedLine& l : lines) {
            // The cells of the line band read line_, so it has to be replaced before each print or
            // the previous line would appear again.
            line_ = l;
            run.report().print(name + "Line");
            if (cleared) {
                // A check listed as 250.00 exports as debit 0 and credit 250.00; a deposit listed
                // as -100.00 as debit 100.00 and credit 0. An amount of zero gives zero in both.
                const Decimal debit = l.amount < Decimal() ? -l.amount : Decimal();
                const Decimal credit = l.amount > Decimal() ? l.amount : Decimal();
                run.exportRow(tabbed({l.checkNo, exportDate(l.date), listAmount(debit), listAmount(credit),
                                      l.description, l.period, listRecord(l.recordId)}));
            } else {
                run.exportRow(tabbed(
                    {l.checkNo, exportDate(l.date), l.description, listAmount(l.amount), listRecord(l.recordId)}));
            }
        }
    }

    // Fills the fields that come straight from the ledger line. Amount and description are passed
    // in because the callers differ in sign, length and source of the text.
    static ListedLine listed(const GLTRANSRecord& t, Decimal amount, std::string description) {
        return {clip(t.CheckNo.str()),
                std::move(description),
                periodText(t.FiscalPeriod.value().toLong(), t.FiscalPeriodLabel.str()),
                t.TransDate,
                amount,
                t.RecordID};
    }

    // The marked lines of the wizard, a check positive and a deposit negative.
    std::vector<ListedLine> clearedInProgress() const {
        // The entries are copied, so sorting them here does not disturb the order of the wizard's
        // own list.
        std::vector<MarkingEntry> marked;
        for (const MarkingEntry& e : reconciliationWork().marks.entries())
            if (e.marked && !e.amount.isZero()) marked.push_back(e);  // a marked amount of 0 is none
        // Order is by the entry's sort key for the check number, then by date; entries equal in
        // both keep the wizard's order.
        std::stable_sort(marked.begin(), marked.end(), [](const MarkingEntry& a, const MarkingEntry& b) {
            return a.sortCheckNo != b.sortCheckNo ? a.sortCheckNo < b.sortCheckNo : a.date < b.date;
        });
        std::vector<ListedLine> out;
        LocalRecord<GLTRANSRecord> t;
        for (const MarkingEntry& e : marked) {
            // The key field must be set before the fetch, which reads the line into the same
            // record. A line that cannot be fetched is left out of the list.
            t.rec.RecordID = e.recordId;
            if (t.file().tryFetch("KEYRECORDID") != 0) continue;
            // The amount and description come from the wizard's entry, the rest from the ledger
            // line. The entry holds a check as negative, so -250.00 is listed as 250.00.
            out.push_back(listed(t.rec, -e.amount, e.description));
        }
        return out;
    }

    std::vector<ListedLine> clearedOfFinished() const {
        std::vector<ListedLine> out;
        PayrollVisibility payroll;
        forEachClearedLine(rec_.RecordID, [&](uint32_t, const GLTRANSRecord* line) {
            // A link can arrive without its ledger line; there is nothing to list for it.
            if (!line) return;
            // A payroll line the user may not see stays in the list, but with an amount of zero.
            // Other amounts are negated to give the same signs as the list in progress.
            const Decimal amount = payroll.shows(line->EmployeeID) ? -signedAmount(*line) : Decimal();
            out.push_back(listed(*line, amount, sub(clip(line->Description.str()), 1, 40)));
        });
        // Check numbers are padded with zeros to 15 characters so that they sort by value: as
        // plain text "1024" would precede "987", padded it follows. Blank numbers become all zeros
        // and come first. The min keeps the unsigned subtraction from wrapping when a number is
        // longer than 15.
        std::stable_sort(out.begin(), out.end(), [](const ListedLine& a, const ListedLine& b) {
            const std::string ka = std::string(15 - std::min<size_t>(15, a.checkNo.size()), '0') + a.checkNo;
            const std::string kb = std::string(15 - std::min<size_t>(15, b.checkNo.size()), '0') + b.checkNo;
            return ka != kb ? ka < kb : a.date < b.date;
        });
        return out;
    }

    std::vector<ListedLine> outstandingInProgress() const {
        // The wizard's marks by record number, for a quick look-up during the walk over the
        // account. If a record occurred twice, its last entry would count.
        std::map<uint32_t, bool> marked;
        for (const MarkingEntry& e : reconciliationWork().marks.entries()) marked[e.recordId] = e.marked;
        std::vector<ListedLine> out;
        PayeeNames payees;
        forEachAccountLine(rec_.AccountNumber.str(), [&](const GLTRANSRecord& t) {
            const std::optional<ClearedStatus> s = kindOf<ClearedStatus>(t.ClearedStatus.str());
            // Lines already cleared or marked on file, or past the reconciliation's cut-off, are
            // not outstanding. Each path returns true, so skipping a line does not end the walk.
            if (s == ClearedStatus::Cleared || s == ClearedStatus::Marked || afterCutoff(t, rec_)) return true;
            // The wizard's own marks count as well as the status on file. An entry that is present
            // but unmarked remains outstanding.
            if (auto m = marked.find(t.RecordID); m != marked.end() && m->second) return true;
            // The amount keeps the sign of signedAmount(), the reverse of the cleared lists, where
            // it is negated.
            out.push_back(listed(t, signedAmount(t), cashLineDescription(t, 60, payees)));
            return true;
        });
        // Check numbers compare as plain text here, without the padding used for the finished
        // cleared list; the date decides between equal numbers.
        std::stable_sort(out.begin(), out.end(), [](const ListedLine& a, const ListedLine& b) {
            return a.checkNo != b.checkNo ? a.checkNo < b.checkNo : a.date < b.date;
        });
        return out;
    }

    // Converts the outstanding lines held in the work without selecting, sorting or changing the
    // sign again, so their order and amounts are those of the stored list.
    std::vector<ListedLine> outstandingOfFinished() const {
        std::vector<ListedLine> out;
        for (const OutstandingLine& l : reconciliationWork().outstanding)
            out.push_back(
                {l.checkNo, l.description, periodText(l.fiscalPeriod, l.periodLabel), l.date, l.amount, l.recordId});
        return out;
    }

    const GLRECRecord& rec_;
    const GLMASTERRecord& account_;
    bool card_ = false;
    // Statement checks plus other charges, set at the start of print() and read by both the
    // printed row and the export.
    Decimal checksOther_;
    // The list line now being printed; the line bands of both lists read it.
    ListedLine line_;
};

}  // namespace

void PrintRecAnalysis() {
    // A copy, so the report keeps to one reconciliation even if the shared record changes during
    // the run.
    const GLRECRecord rec = GLR;
    // The current account record serves as the fallback; it is replaced below when the
    // reconciliation's own account is found, which may be a different one.
    GLMASTERRecord account = GLM;
    {
        // The look-up uses a local record, so the shared account record is not overwritten.
        LocalRecord<GLMASTERRecord> m;
        m.rec.AccountNumber = rec.AccountNumber;
        if (m.file().tryFetch("KEYACCOUNT") == 0) account = m.rec;
    }
    // Declared after rec and account because it refers to them, and they have to last until the
    // run is over.
    AnalysisReport report(rec, account);
    ReportRun({.procedureName = "PrintRecAnalysis",
               .pdfName = kTitle,
               .limitFooter = false,
               .withoutLimitSet = true,
               .icons = kListingRunIcons,
               .pdfOfUnprintedAsks = true},
              report)
        .run();
}

// The registry knows the report by this upper-case name, so callers that start it by name depend
// on the exact string.
QRV_REGISTER_PROCEDURE("PRINTRECANALYSIS", &PrintRecAnalysis);

}  // namespace qrv
