// Each listing written to a PDF from its preview: qpdf finds the file sound and pdftotext gives
// back its title and lines.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "data/glbatch.h"
#include "tests/reports/posted_ledger.h"
#include "runtime/reports/report_command.h"

namespace qrvtest {
namespace {

// Prints three listings through the preview's PDF button and reads the results back with outside
// programs, so sh, qpdf and pdftotext must be installed. A test stores its limit set, writePdf
// drives the run to its end and has qpdf check the file, and pdfText writes the text beside the
// PDF and returns it. If pdftotext fails the text is empty, and the searches for titles and lines
// fail with it.
std::string pdfText(const std::filesystem::path& pdf) {
    const std::string out = pdf.string() + ".txt";
    // The paths are handed to sh as $0 and $1 instead of being pasted into the command, so a blank
    // in a folder's name does not split them.
    if (!qrv::runCommand({"sh", "-c", "pdftotext -layout \"$0\" \"$1\"", pdf.string(), out}).ok) return {};
    std::ifstream in(out);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ListingPdf : public PostedLedger {
protected:
    // The preview's button and the set's number are put in place before the procedure starts, as
    // the run uses both. Answering "&No" to "View PDF?" lets the run finish, and the file is
    // checked after that.
    std::string writePdf(const char* procedure, uint32_t id) {
        preview->answerButton("Generate PDF File");
        qrv::REPORTFILTER.set(qrv::Str<3000>(std::to_string(id)));
        auto ui = qrv::TestDriver::start(procedure);
        const std::filesystem::path pdf = output.path() / (std::string(procedure) + ".pdf");
        ui.answerFile(pdf.string());
        EXPECT_EQ(ui.message().title, "View PDF?");
        EXPECT_EQ(ui.message().icon, qrv::Icon::Question) << procedure;  // a listing's question asks so
        ui.answer("&No");
        EXPECT_TRUE(ui.finished()) << ui.describe();
        EXPECT_TRUE(qrv::runCommand({"sh", "-c", "qpdf --check \"$0\" > /dev/null", pdf.string()}).ok) << procedure;
        return pdfText(pdf);
    }
    qrv::test::ScratchFolder output;  // PDFs are never written into the data folder
};

TEST_F(ListingPdf, EachListingsPdfIsSoundAndReadable) {
    const uint32_t trans =
        addLimitSet("Transaction File Listing", [](qrv::GLLIMITSRecord& s) { s.BUDGETARYANALYSIS = 1; });
    std::string text = writePdf("PRINTGLTRANS", trans);
    EXPECT_NE(text.find("General Ledger Transaction Listing"), std::string::npos) << text;
    EXPECT_NE(text.find("(7) Acme Supply C (Inv#INV-9) - February rent"), std::string::npos) << text;

    const uint32_t detail = addLimitSet("General Ledger Detail", [](qrv::GLLIMITSRecord&) {});
    text = writePdf("PRINTGLDETAIL", detail);
    EXPECT_NE(text.find("General Ledger Detail by Account"), std::string::npos) << text;
    EXPECT_NE(text.find("Ending Balance of Last Listed Fiscal Period:"), std::string::npos) << text;

    // The entry hangs together by numbers: line to group 1, group to batch 4, and the group holds
    // the batch number as text.
    insert<qrv::GLBATCHRecord>([](qrv::GLBATCHRecord& b) {
        b.BATCHID = 4;
        b.SortID = 4;
        b.Description = "Accruals";
    });
    insert<qrv::GLTRANSGROUPRecord>([](qrv::GLTRANSGROUPRecord& g) {
        g.GROUPID = 1;
        g.BATCHID = "4";
    });
    insert<qrv::GLTRANSBRecord>([](qrv::GLTRANSBRecord& t) {
        t.RECORDID = 1;
        t.GROUPID = 1;
        t.AccountNumber = "1000";
        t.CREDITDEBIT = "D";
        t.AMOUNT = 75;
        t.Description = "Accrued rent";
    });
    // The batch is tagged before the run, under the same number as its BATCHID.
    qrv::TAGQUE.lock()->add(qrv::TagQueRow{4});
    const uint32_t proof = addLimitSet("Transaction Edit Listing", [](qrv::GLLIMITSRecord&) {});
    text = writePdf("PRINTGLPROOF", proof);
    EXPECT_NE(text.find("General Ledger Batch Proof Listing"), std::string::npos) << text;
    EXPECT_NE(text.find("Accrued rent"), std::string::npos) << text;
    // Each heading stands in its own column: the first two are apart, not "ReferenceDescription".
    EXPECT_TRUE(std::regex_search(text, std::regex("Reference +Description +Check#"))) << text;
}

}  // namespace
}  // namespace qrvtest
