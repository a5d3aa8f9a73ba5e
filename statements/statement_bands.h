#pragma once
// The page layout of the statements: every band the statement engine names (statement_values.h),
// laid out on a portrait page, and the sink that prints the engine's lines into them with the
// print format's pictures, red negatives and hidden year-to-date column.
//
//     Report report("PrintGLFinDeptBudget");
//     StatementBands bands(report);
//     ... bands.configure(options); engine.run(bands) while the report is open ...

#include <functional>
#include <string>

#include "runtime/reports/report.h"
#include "statements/statement_options.h"
#include "statements/statement_values.h"

namespace qrv {

class StatementBands : public StatementSink {
public:
    explicit StatementBands(Report& report);

    // The print format's pictures, year-to-date column and capitals; before the first line.
    void configure(const StatementOptions& options);
    // Where the walk's progress and captions go (the report run's window).
    void onProgress(std::function<void(int)> progress, std::function<void(const std::string&)> caption);

    void print(StatementBand band, const StatementValues& values) override;
    void progress(int percent) override;
    void caption(const std::string& text) override;

    // The band's name in the report ("BSLINEITEM").
    static const char* bandName(StatementBand band);

private:
    void layout();
    void colourNegatives(ReportBand& band);
    void placeTotalAmount(ReportBand& band);
    void dropBudgetedSalesPercents();

    Report& report_;
    StatementValues v_;
    bool red_ = false;
    bool multiCompany_ = false;
    bool budgetedSalesPercentsDropped_ = false;
    std::function<void(int)> progress_;
    std::function<void(const std::string&)> caption_;
};

}  // namespace qrv
