// "Missing Transaction Listing": the missing list of the reconciliation in progress, every entry in
// its order, tagged or not, under the instructions the missing transactions window shows.
#include "bankrec/bankrec_procedures.h"
#include "bankrec/reconciliation_work.h"
#include "bankrec/report_columns.h"
#include "frame/report_run.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr const char* kTitle = "Missing Transaction Listing";
// Each string is one printed line and one export row; the header's growth and the control names
// follow from their number.
constexpr const char* kInstructions[] = {
    "The transactions in this list have been recorded at the bank, but do not appear as posted transactions in your "
    "General Ledger.",
    "In order for the bank reconciliation to be completed, you must do either of these two things for each listed "
    "transaction:",
    "1) If the listed item HAS NOT been posted to your General Ledger, create and post a GL Transaction for the listed "
    "item.",
    "The system will then automatically mark that transaction during your next reconciliation session.",
    "--- OR ---",
    "2) If the listed item HAS been posted to your General Ledger, the system should have found a match and marked the "
    "item.",
    "However, it may be that two or more transactions in your General Ledger add up to the amount of one transaction "
    "in this list,",
    "or vice versa.  If this is the case, manually mark any number of posted transactions that add up to the amount of "
    "the listed",
    "item, then manually remove the item from the Missing Transaction list."};
// Left edges of the columns. A width is the distance to the next edge, so the check number takes
// 1300 - 300 = 1000. The tag column has no heading.
enum Column : int { Tag = 0, Check = 300, When = 1300, Amount = 2300, Name = 3800, End = 8000 };

// The detail controls hold no values of their own: their functions read entry_, which print fills
// before each Detail band. The same object must therefore serve both layout and print.
class MissingListing : public LimitSetReport {
public:
    void layout(Report& r) override {
        addListingHeading(r, "?CheckHeading", "Check #", Check, When - Check);
        addListingHeading(r, "?DateHeading", "Date", When, Amount - When);
        // The 200 held back at the right keeps the right-aligned amounts off the description; the
        // detail field ends at the same place.
        addListingHeading(r, "?AmountHeading", "Amount", Amount, Name - Amount - 200, TextAlign::Right);
        addListingHeading(r, "?DescriptionHeading", "Description", Name, End - Name);
        // The instructions stand in the page header, under the title and above the column headings.
        growListingHeader(r, static_cast<int>(std::size(kInstructions)) * kReportLine + 40);
        for (size_t i = 0; i < std::size(kInstructions); ++i) {
            ReportControl line = reportCaption("?Instruction" + std::to_string(i + 1), Tag, End, kInstructions[i]);
            line.at.y = kListingHeadingsY + static_cast<int>(i) * kReportLine;
            r.band("Header").add(line);
        }
        ReportBand& d = r.addBand(BandKind::Detail, "Detail", {0, 0, End, kReportLine});
        d.add(reportText("?UQCLEARED", Tag, Check, [this] { return Value(std::string(entry_.tagged ? "M" : "")); }));
        d.add(reportText("?UQCHECKNUM", Check, When, [this] { return Value(sub(entry_.checkNo, 1, 8)); }));
        // The date goes in as its day number, which the picture writes as a date.
        d.add(reportNumber(
            "?UQCDATE", When, Amount - 600, [this] { return Value(static_cast<long long>(entry_.date.day)); }, "@d1"));
        d.add(reportNumber(
            "?UQAMT", Amount, Name - 200, [this] { return Value(entry_.amount); }, "@n-18_.2"));
        d.add(reportText("?UQNAME", Name, End, [this] { return Value(sub(entry_.name, 1, 60)); }));
    }

    // The instructions and headings are exported ahead of the test for an empty list, so those
    // rows are written even when there are no entries.
    void print(ReportRun& run) override {
        run.setTitle(kTitle);
        for (const char* instruction : kInstructions) run.exportRow(instruction);
        run.exportRow("");
        run.exportRow("\tCheck #\tDate\tAmount\tDescription");
        const MissingList& list = reconciliationWork().missing;
        if (list.empty()) return;
        for (size_t i = 0; i < list.size(); ++i) {
            entry_ = list[i];
            run.showProgress(i, list.size());
            run.report().print("Detail");
            // An untagged entry starts with an empty field, so its row still lines up with the
            // headings, which begin with a tab too. The check number and name are exported in
            // full, where the page cuts them to 8 and 60 characters.
            run.exportRow(std::string(entry_.tagged ? "M" : "") + "\t" + clip(entry_.checkNo) + "\t" +
                          formatPicture(entry_.date, "@d1b") + "\t" +
                          leftJustify(formatPicture(entry_.amount, "@n-15.2")) + "\t" + clip(entry_.name));
        }
    }

    // The list is present but empty: this listing has no closing rows of its own.
    std::optional<std::vector<std::string>> closingExportRows(const ReportRun&) const override {
        return std::vector<std::string>{};
    }

private:
    MissingEntry entry_;
};

}  // namespace

// Whether there is something to print is judged from the missing list when the run is set up, and
// print reads the same shared list again. It must therefore be filled before the call and left
// alone until the run ends.
void PrintAutoGLMissing() {
    MissingListing listing;
    ReportRun(
        {.procedureName = "PrintAutoGLMissing",
         .pdfName = kTitle,
         .limitFooter = false,
         .withoutLimitSet = true,
         .nothingToPrint = reconciliationWork().missing.empty() ? "There are no Missing Transactions to print!" : "",
         .icons = kListingRunIcons,
         .pdfOfUnprintedAsks = true},
        listing)
        .run();
}

QRV_REGISTER_PROCEDURE("PRINTAUTOGLMISSING", &PrintAutoGLMissing);

}  // namespace qrv
