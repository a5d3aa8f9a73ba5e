// Each balance report written to a PDF from its preview: qpdf finds the file sound and pdftotext
// gives back its title and figures.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/reports/balances/balance_ledger.h"
#include "runtime/reports/report_command.h"

namespace qrvtest {
namespace {

// Runs five reports in turn, each through the real print procedure with its dialogs answered by
// script. The test stores a limit set and hands its id to writePdf, which asks each preview for a
// PDF, answers the file dialogs, checks the file and returns its extracted text. The test then
// searches that text for titles and labels. All five runs share one ledger, so a change made to it
// between reports is seen by the later ones.
class BalancePdf : public BalanceLedger {
protected:
    std::string writePdf(const char* procedure, uint32_t id, int previews = 1) {
        // One answer is queued per preview, and before the start, because the previews come up
        // while the procedure runs.
        for (int i = 0; i < previews; ++i) preview->answerButton("Generate PDF File");
        qrv::REPORTFILTER.set(qrv::Str<3000>(std::to_string(id)));
        auto ui = qrv::TestDriver::start(procedure);
        std::string text;
        for (int i = 0; i < previews; ++i) {
            // The index keeps a report's previews apart: the cash disbursements give
            // PRINTGLCASHDISBURSEMENT0.pdf and PRINTGLCASHDISBURSEMENT1.pdf.
            const std::filesystem::path pdf = output.path() / (std::string(procedure) + std::to_string(i) + ".pdf");
            // This question does not come in every case, so it is answered only when it is
            // showing; otherwise the file dialog is next.
            if (ui.showsMessage() && ui.message().title == "Create PDF?") ui.answer("&Yes");
            ui.answerFile(pdf.string());
            EXPECT_EQ(ui.message().title, "View PDF?");
            EXPECT_EQ(ui.message().icon, viewPdfIcon(procedure, i)) << procedure;
            ui.answer("&No");
            // The path goes in as the shell's $0, quoted, so spaces or special characters in it
            // are not read as shell syntax.
            EXPECT_TRUE(qrv::runCommand({"sh", "-c", "qpdf --check \"$0\" > /dev/null", pdf.string()}).ok) << procedure;
            const std::string out = pdf.string() + ".txt";
            EXPECT_TRUE(qrv::runCommand({"sh", "-c", "pdftotext -layout \"$0\" \"$1\"", pdf.string(), out}).ok);
            std::ifstream in(out);
            // Texts are joined in preview order, so one search covers all of a report's previews.
            text += std::string(std::istreambuf_iterator<char>(in), {});
        }
        // A dialog left waiting, such as one from an unexpected extra preview, fails here.
        EXPECT_TRUE(ui.finished()) << ui.describe();
        return text;
    }
    bool holds(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }
    // The cash journal (its first preview; the summary follows it) asks as the ledger's listings do
    // and the check register with a question mark too; the balance reports with an exclamation mark.
    static qrv::Icon viewPdfIcon(std::string_view procedure, int preview) {
        const bool journal = procedure == "PRINTGLCASHDISBURSEMENT" && preview == 0;
        return journal || procedure == "PRINTCHECKREGISTER" ? qrv::Icon::Question : qrv::Icon::Exclamation;
    }
    qrv::test::ScratchFolder output;  // PDFs are never written into the data folder
};

TEST_F(BalancePdf, EachReportsPdfIsSoundAndReadable) {
    std::string text = writePdf("PRINTGLTRIALBALANCE", addLimitSet("Trial Balance", [](auto& s) {
                                    s.TRIALBALTYPE = "S";
                                    s.COMPAREPERIOD = 1;
                                    s.FPFROM = 1;
                                    s.FPTO = 3;
                                    s.TYPEL = 0;
                                }));
    EXPECT_TRUE(holds(text, "Trial Balance Sheet for JAN24 (FP 1) - MAR24 (FP 3)")) << text;
    EXPECT_TRUE(holds(text, "1750.00")) << text;
    text = writePdf("PRINTGLSUBSIDIARY", addLimitSet("Subsidiary Schedule", [](auto& s) { s.FPFROM = 3; }));
    EXPECT_TRUE(holds(text, "Subsidiary Schedule Report") && holds(text, "Master Account Total:")) << text;
    text = writePdf("PRINTGLCHARTOFACCOUNTS",
                    addLimitSet("Chart of Accounts Listing", [](auto& s) { s.COMPAREPERIOD = 1; }));
    EXPECT_TRUE(holds(text, "Chart of Accounts") && holds(text, "Sales")) << text;
    text = writePdf("PRINTGLCASHDISBURSEMENT",
                    addLimitSet("Cash Disbursements", [](auto& s) { s.AccountFrom = "1000"; }), 2);
    EXPECT_TRUE(holds(text, "Cash Disbursements Journal") && holds(text, "Cash Disbursements Summary")) << text;
    EXPECT_TRUE(holds(text, "Total Checks:")) << text;
    // The register refuses an account that is neither cash nor credit card, so 1000 is made type C
    // first. The fetch loads the row by its key before the update writes it back.
    qrv::LocalRecord<qrv::GLMASTERRecord> a;
    a.rec.AccountNumber = "1000";
    ASSERT_EQ(a.file().tryFetch("KEYACCOUNT"), 0);
    a.rec.AccountType = "C";
    ASSERT_EQ(a.file().tryUpdate(), 0);
    text = writePdf("PRINTCHECKREGISTER", addLimitSet("Check Register", [](auto& s) {
                        s.AccountFrom = "1000";
                        s.INCLUDECHECKS = s.INCLUDEDEPOSITS = 1;
                        // Zero takes every line, not only instant checks; TYPES at zero orders
                        // them by check number.
                        s.TYPEG = 0;
                        s.TYPES = 0;
                    }));
    EXPECT_TRUE(holds(text, "General Ledger Check Register") && holds(text, "Status Summary:")) << text;
}

}  // namespace
}  // namespace qrvtest
