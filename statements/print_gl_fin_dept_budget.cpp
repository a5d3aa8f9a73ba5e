// PRINTGLFINDEPTBUDGET: the company's financial statements from one statement print format (a set
// of the family "Financial Statement"), on the one report run: the statement engine works them out
// and prints them into the statement bands, never turned to landscape, with no listing header or
// limit footer; the report's text export holds the statement's own rows only.
#include "statements/statement_procedures.h"

#include "frame/report_run.h"
#include "statements/cash_flow_tracing.h"
#include "statements/ledger_statement_source.h"
#include "statements/over_under_billings.h"
#include "statements/statement_bands.h"
#include "statements/statement_engine.h"
#include "statements/statement_text_file.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

class FinancialStatements : public LimitSetReport {
public:
    explicit FinancialStatements(bool overUnderFiguresFirst) : overUnderFiguresFirst_(overUnderFiguresFirst) {}

    // Inside the report's reading, before anything of it shows: the over/under window's totals are
    // read in the state the statements are.
    void layout(Report& report) override {
        if (overUnderFiguresFirst_) GetOverUnderFigures();
        bands_ = std::make_unique<StatementBands>(report);
    }

    void print(ReportRun& run) override {
        const CompanyStatementSetup company = readCompanyStatementSetup();
        const StatementOptions options = statementOptions(run.limits(), company);
        bands_->configure(options);
        bands_->onProgress([&run](int percent) { run.showProgress(static_cast<size_t>(percent), 100); },
                           [&run](const std::string& text) { run.setCaption(text); });
        const LedgerStatementSource source;
        const OverUnderAdjustment overUnder = options.overUnder ? OVERUNDERFIGURES.get() : OverUnderAdjustment{};
        StatementEngine engine(options, company, source, overUnder, traceCash);
        engine.run(*bands_);
        // Members whose line item is gone count nowhere, and repeated rows count once meanwhile: the
        // statement is the same whether their removal worked or not, so one that another station's
        // lock left, or that failed, is made by the next run without a word.
        constexpr ReportRun::WriteFailure kUnsaid = ReportRun::WriteFailure::Unsaid;
        if (!engine.membersGone().empty())
            run.afterReading([gone = engine.membersGone()] { return removeDanglingMembers(gone); }, kUnsaid);
        if (const std::vector<uint32_t> repeated = engine.repeatedConsolidationRows(); !repeated.empty())
            run.afterReading([repeated] { return removeRepeatedConsolidationRows(repeated); }, kUnsaid);
        for (const std::string& row : engine.textRows()) run.exportRow(row);
        keepStatementTextFile(run, options.exportFile, options.exportPath, engine.fileRows());
    }

    std::optional<std::vector<std::string>> closingExportRows(const ReportRun&) const override {
        return std::vector<std::string>{};
    }

private:
    bool overUnderFiguresFirst_;
    std::unique_ptr<StatementBands> bands_;
};

}  // namespace

void PrintGLFinDeptBudget() { printFinancialStatements(false); }

void printFinancialStatements(bool overUnderFiguresFirst) {
    FinancialStatements statements(overUnderFiguresFirst);
    ReportRun({.procedureName = "PrintGLFinDeptBudget",
               .pdfName = "Financial Statement",
               .landscapeFactor = 0,
               .scanOrder = LimitScanOrder::ByLimitId,
               .primaryRecords = balanceRowsOnFile,
               .listingFrame = false,
               .departmentLine = false,
               .limitFooter = false,
               .cancelDefaultsToNo = true},
              statements)
        .run();
}

QRV_REGISTER_PROCEDURE("PRINTGLFINDEPTBUDGET", &PrintGLFinDeptBudget);

}  // namespace qrv
