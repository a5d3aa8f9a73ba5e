// The statements and listings of the fixture's ledger written to a PDF from the preview: qpdf finds
// each file sound and pdftotext gives back its headings and figures.

#include <gtest/gtest.h>

#include <fstream>

#include "runtime/reports/report_command.h"
#include "suite/services/call_globals.h"
#include "support/test_driver.h"
#include "tests/statements/statement_company.h"

namespace qrvtest {
namespace {

bool toolsPresent() {
    return qrv::runCommand({"sh", "-c", "command -v qpdf > /dev/null && command -v pdftotext > /dev/null"}).ok;
}

class StatementPdf : public StatementCompany {
protected:
    // Prints the exported report on the set, writes the PDF from the preview; answers its text.
    std::string writePdf(const char* procedure, uint32_t id) {
        preview->answerButton("Generate PDF File");
        qrv::REPORTFILTER.set(qrv::Str<3000>(std::to_string(id)));
        const std::filesystem::path pdf = output.path() / (std::string(procedure) + ".pdf");
        auto ui = qrv::TestDriver::start(procedure);
        ui.answerFile(pdf.string());
        ui.answer("&No");  // not viewed
        EXPECT_TRUE(ui.finished()) << ui.describe();
        EXPECT_TRUE(qrv::runCommand({"sh", "-c", "qpdf --check \"$0\" > /dev/null", pdf.string()}).ok) << procedure;
        const std::string text = pdf.string() + ".txt";
        if (!qrv::runCommand({"sh", "-c", "pdftotext -layout \"$0\" \"$1\"", pdf.string(), text}).ok) return {};
        std::ifstream in(text);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

    qrv::test::ScratchFolder output;  // PDFs are never written into the data folder
};

TEST_F(StatementPdf, EachStatementAndListingIsSoundAndReadable) {
    if (!toolsPresent()) GTEST_SKIP() << "qpdf or pdftotext is not installed";
    // Thousands separated by commas only where the set asks for them (the statement); the trend's
    // whole-number columns and the budget proof's amounts print without them.
    std::string text = writePdf("PRINTGLFINDEPTBUDGET",
                                addStatementSet([](qrv::GLLIMITSRecord& s) { s.INCLUDENOBUDGETACCOUNTS = 1; }));
    for (const char* line : {"Balance Sheet as of", "Total Liabilities and Equity", "112,500.00", "Income Statement",
                             "Net Income", "15,800.00", "28.73"})
        EXPECT_TRUE(has(text, line)) << line << "\n" << text;

    text = writePdf("PRINTTRENDSTATEMENT", addStatementSet([](qrv::GLLIMITSRecord& s) {
                        s.SELECTEDJOURNALS = 1;
                        s.FPFROM = 13;
                        s.FPTO = 15;
                    }));
    for (const char* line : {"Contract Revenue", "30000", "Net Income", "4300", "15800"})
        EXPECT_TRUE(has(text, line)) << line << "\n" << text;

    text = writePdf("PRINTGLBUDGETPROOF", addLimitSet("Budget Proof Listing", [](qrv::GLLIMITSRecord& s) {
                        s.SELECTEDFP = 1;
                        s.FPFROM = 13;
                        s.FPTO = 15;
                    }));
    for (const char* line : {"General Ledger Budget Proof Listing", "Contract Revenue", "60000.00", "20000.00"})
        EXPECT_TRUE(has(text, line)) << line << "\n" << text;

    text = writePdf("PRINTGLFINSETUP", addStatementSet([](qrv::GLLIMITSRecord& s) { s.TYPEE = 1; }));
    for (const char* line : {"Financial Statement Setup", "Total Assets"})
        EXPECT_TRUE(has(text, line)) << line << "\n" << text;
}

}  // namespace
}  // namespace qrvtest
