// PRINTMCFINANCIALS: the consolidated balance sheet and income statement of a multi-company print
// format (a set of the family "MC Financial Statement"), on the one report run, worked out by the
// statement engine from the last finished gathering (consolidated_source.h). A gathering made for
// another format or other periods is refused with the reason; one that could not read every company
// prints after a message naming the companies left out, so the statement never passes for complete.
#include "frame/report_run.h"
#include "multicompany/company_gathering.h"
#include "multicompany/consolidated_source.h"
#include "multicompany/gathering_requests.h"
#include "multicompany/mc_statement_options.h"
#include "multicompany/print_mc_financials.h"
#include "reports/limits/limit_set_rules.h"
#include "runtime/values/checked_narrow.h"
#include "runtime/windows/message_box.h"
#include "statements/statement_bands.h"
#include "statements/statement_engine.h"
#include "statements/statement_procedures.h"
#include "statements/statement_text_file.h"
#include "suite/services/call_globals.h"
#include "suite/services/limit_ranges.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

class ConsolidatedStatements : public LimitSetReport {
public:
    explicit ConsolidatedStatements(std::shared_ptr<const Gathering> gathering) : gathering_(std::move(gathering)) {}

    void layout(Report& report) override { bands_ = std::make_unique<StatementBands>(report); }

    void print(ReportRun& run) override {
        const StatementOptions options = multiCompanyStatementOptions(run.limits());
        // A company keeping one format prints its first multi-company format, and the set keeps it.
        if (!keepsSeveralFormats() && run.limits().TYPEINCOME != options.format)
            run.afterReading(
                [id = run.limits().LimitID, format = options.format] { return storeFormatOfSet(id, format); });
        bands_->configure(options);
        bands_->onProgress([&run](int percent) { run.showProgress(static_cast<size_t>(percent), 100); },
                           [&run](const std::string& text) { run.setCaption(text); });
        const ConsolidatedStatementSource source(*gathering_);
        // Gathered balances carry no posted lines to trace: no cash flow is printed from them.
        StatementEngine engine(
            options, CompanyStatementSetup{}, source, OverUnderAdjustment{},
            [](int, int, const std::set<std::string>&, const std::set<std::string>&) { return TracedCash{}; });
        engine.run(*bands_);
        for (const std::string& row : engine.textRows()) run.exportRow(row);
        // Every row goes to the file, blank ones before the first text too.
        keepStatementTextFile(run, options.exportFile, options.exportPath, engine.fileRows(), false);
    }

    std::optional<std::vector<std::string>> closingExportRows(const ReportRun&) const override {
        return std::vector<std::string>{};
    }

private:
    static std::optional<Result> storeFormatOfSet(uint32_t limitId, uint16_t format) {
        return changeStoredLimitSet(limitId, [format](GLLIMITSRecord& s) {
            s.TYPEINCOME = narrowed<uint8_t>(format).value_or(0);
            return true;
        });
    }

    std::shared_ptr<const Gathering> gathering_;
    std::unique_ptr<StatementBands> bands_;
};

}  // namespace

void PrintMCFinancials() {
    const std::optional<uint32_t> id = limitIdFromText(REPORTFILTER.get().str());
    GLLIMITSRecord set;
    if (!id || !readLimitSet(*id, set)) return;
    const StatementOptions options = multiCompanyStatementOptions(set);
    std::shared_ptr<const Gathering> gathering = printGatheringServing(options);
    if (const std::optional<std::string> refusal = gatheringRefusal(gathering.get(), options)) {
        message(*refusal, "Cannot Print", Icon::Information);
        globalResponse() = RequestCancelled;
        return;
    }
    if (const std::string unread = unreadCompaniesMessage(*gathering); !unread.empty())
        message(unread, "Company Not Read", Icon::Exclamation);
    ConsolidatedStatements statements(gathering);
    ReportRun({.procedureName = "PrintMCFinancials",
               .pdfName = "Multi-Company Financials",
               .landscapeFactor = 0,
               .scanOrder = LimitScanOrder::ByLimitId,
               .primaryRecords = [gathering] { return static_cast<long long>(gathering->balances.size()); },
               .listingFrame = false,
               .departmentLine = false,
               .limitFooter = false,
               .icons = kListingRunIcons,
               .pdfOfUnprintedAsks = true},
              statements)
        .run();
}

// The print format in REPORTFILTER, as its set asks: the design listing, the trend statement, or the
// consolidated statements.
void printMultiCompanySet() {
    const std::optional<uint32_t> id = limitIdFromText(REPORTFILTER.get().str());
    GLLIMITSRecord set;
    if (!id || !readLimitSet(*id, set)) return;
    if (set.TYPEE == 1) PrintGLFinSetup();
    else if (set.SELECTEDJOURNALS == 1) PrintTrendStatement();
    else PrintMCFinancials();
}

QRV_REGISTER_PROCEDURE("PRINTMCFINANCIALS", &PrintMCFinancials);

}  // namespace qrv
