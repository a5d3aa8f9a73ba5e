/*
 * Turns a check into report pages and delivers them to the preview, the printer or a PDF file. The
 * layout step adds a "Check" and a "Stub" band to the report, and the printing callbacks then
 * address those bands by name, so layout has to come first. A common runner opens the report,
 * calls the callback, hands the finished page files to the output step and removes their temporary
 * folder afterwards. Real checks and the alignment sample take the same path and differ only in
 * their data and in whether stub lines are printed.
 */
#include "suite/services/check_printer.h"

#include <filesystem>
#include <system_error>

#include "pdf/page_files_pdf.h"
#include "runtime/files/private_temp.h"
#include "runtime/windows/display.h"
#include "runtime/windows/message_box.h"
#include "runtime/files/file_replace.h"
#include "runtime/files/output_file.h"
#include "runtime/values/picture.h"
#include "runtime/reports/preview.h"
#include "runtime/reports/printer.h"
#include "runtime/reports/report.h"
#include "runtime/reports/report_page_files.h"
#include "runtime/values/text.h"
#include "suite/services/report_globals.h"

namespace qrv {

namespace {

// The empty entries here and in kTens keep each index equal to the number or the tens digit it
// names, so kOnes[7] is "Seven" and kTens[4] is "Forty".
const char* const kOnes[] = {"",         "One",     "Two",     "Three",     "Four",     "Five",    "Six",
                             "Seven",    "Eight",   "Nine",    "Ten",       "Eleven",   "Twelve",  "Thirteen",
                             "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
const char* const kTens[] = {"", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

// Expects 0 to 999, as the hundreds digit indexes kOnes directly. 342 gives "Three Hundred", then
// 42 adds "Forty-Two"; 300 stops after the hundreds, and 0 gives an empty string, which the caller
// has to handle itself.
std::string belowThousand(long long n) {
    std::string words;
    if (n >= 100) words = std::string(kOnes[n / 100]) + " Hundred";
    n %= 100;
    if (n == 0) return words;
    if (!words.empty()) words += " ";
    if (n < 20) return words + kOnes[n];
    words += kTens[n / 10];
    if (n % 10) words += std::string("-") + kOnes[n % 10];
    return words;
}

// The page of one check.
void layOut(Report& rpt, const CheckToPrint& c) {
    rpt.area = {500, 500, 7500, 10000};
    auto& check = rpt.addBand(BandKind::Detail, "Check", {0, 0, 7500, 3500});
    auto text = [&](const char* name, ReportRect at, std::string value, TextAlign align = TextAlign::Left) {
        check.add({.name = name, .at = at, .text = std::move(value), .align = align});
    };
    text("?Company", {0, 0, 4000, 200}, c.companyName);
    text("?CompanyAddress", {0, 200, 4000, 200}, c.companyAddress);
    text("?CompanyCity", {0, 400, 4000, 200}, c.companyCity);
    text("?CheckNumber", {5500, 0, 2000, 200}, "No. " + c.checkNumber, TextAlign::Right);
    text("?Date", {5500, 400, 2000, 200}, "Date " + formatPicture(c.date, "@d2"), TextAlign::Right);
    text("?PayTo", {0, 900, 1500, 200}, "Pay to the order of");
    text("?Payee", {1500, 900, 4000, 200}, c.payee.empty() ? std::string() : c.payee[0]);
    // Left-justifying and clipping removes the padding the picture puts before the figure, so the
    // stars stand directly against it: "**1,250.00".
    text("?Amount", {5500, 900, 2000, 200}, "**" + clip(leftJustify(formatPicture(c.amount, "@n15.2"))),
         TextAlign::Right);
    text("?AmountInWords", {0, 1200, 7500, 200}, amountInWords(c.amount) + " Dollars");
    // Four controls are made whatever the payee holds; lines it lacks stay empty, and lines beyond
    // the fourth are not printed. The first line appears here as well as after "Pay to the order
    // of".
    for (size_t i = 0; i < 4; ++i)
        text(("?PayeeLine" + std::to_string(i + 1)).c_str(), {500, 1600 + 200 * static_cast<int>(i), 4000, 200},
             i < c.payee.size() ? c.payee[i] : std::string());
    text("?Memo", {0, 2600, 4500, 200}, c.memo.empty() ? std::string() : "Memo: " + c.memo);
    text("?Account", {5000, 2600, 2500, 200}, "Account " + c.account, TextAlign::Right);
    auto& stub = rpt.addBand(BandKind::Detail, "Stub", {0, 0, 7500, 200});
    // The stub controls are placed without text; printStub fills them for each distribution line.
    stub.add({.name = "?StubAccount", .at = {0, 0, 1200, 200}});
    stub.add({.name = "?StubDescription", .at = {1300, 0, 4500, 200}});
    stub.add({.name = "?StubAmount", .at = {5900, 0, 1600, 200}, .align = TextAlign::Right});
}

// One band serves all stub lines: its three texts are overwritten and the band printed before the
// next line is taken. The names looked up must match those given in layOut, since the result of
// find is used without a check.
void printStub(Report& rpt, const CheckToPrint& c) {
    ReportBand& stub = rpt.band("Stub");
    for (const CheckStubLine& line : c.stub) {
        stub.find("?StubAccount")->text = line.account;
        stub.find("?StubDescription")->text = line.description;
        stub.find("?StubAmount")->text = formatPicture(line.amount, "@n-15.2");
        rpt.print(stub);
    }
}

constexpr const char* kPdfDialogTitle = "Save Check as PDF";

// Made in a private folder of its own (not synced), then put in place through the folder its name
// was checked in, so that the PDF reaches the disk once; a failure is shown, naming the file.
bool saveAsPdf(Report& rpt, const HeldFile& chosen) {
    const std::string madeIn = createPrivateTempFolder("check");
    const std::string made = madeIn + "/" + chosen.name;
    std::string error;
    bool saved = false;
    // An empty folder name means the folder could not be made. The file is moved to its
    // destination only after the PDF has been written completely.
    if (madeIn.empty()) error = "no private folder can be made to write it in";
    else if (writePageFilesPdf(rpt.pageFiles(), made, error)) saved = moveFileReplacing(made, chosen);
    // The folder goes whether or not the move succeeded; a failure to remove it does not change
    // the result, which is already settled.
    if (!madeIn.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(madeIn, ignored);
    }
    if (!error.empty()) message("The check could not be saved: " + error, kSaveCheckAsPdf, Icon::Exclamation);
    else if (!saved)
        message("The PDF file could not be written to " + chosen.path().string() + ".", kPdfDialogTitle,
                Icon::Exclamation);
    return saved;
}

// Preview, then the printer or a PDF file; straight to the printer without the preview.
bool output(Report& rpt, const std::string& pdfName) {
    // With the preview off, the printer's result is the answer and no PDF is offered.
    if (GLO_PRINTPREVIEW.load() == 0) return sendPagesToPrinter(rpt, rpt.pageFiles());
    uint8_t savePdf = 0;
    // A zoom of 0 counts as not set and becomes 100. The extra button reports through savePdf,
    // separately from the return value, where 1 means print.
    const bool print = PRINTPREVIEW(rpt.pageFiles(), GLO_PREVIEWZOOM.load() ? GLO_PREVIEWZOOM.load() : 100, rpt,
                                    {{kSaveCheckAsPdf, "pdf.ico", &savePdf}}, "", {0, 0, 0}, 0) == 1;
    // From here on, done remembers whether the check was printed. If the user then cancels the
    // file dialog or the PDF fails, that value is returned, so a printed check still counts as
    // done.
    bool done = print && sendPagesToPrinter(rpt, rpt.pageFiles());
    if (!savePdf) return done;
    FileDialog d;
    d.title = kPdfDialogTitle;
    d.filter = "PDF Files|*.pdf";
    d.value = pdfName;
    d.save = true;
    const std::optional<HeldFile> file = askOutputFile(d);
    if (!file || !saveAsPdf(rpt, *file)) return done;
    offerFileToUser(file->path().string());
    return true;
}

// The order matters: page file naming is set before the report opens, the callback prints, endPage
// finishes the last page, and output reads the page files. They have to exist until output
// returns, so the folder is removed last.
bool run(Report& rpt, const std::function<void()>& print, const std::string& pdfName) {
    const std::string folder = makePrivateTempFolder("qrvcheck-");
    // Pages become check1.wmf, check2.wmf and so on, each file created before its name is handed
    // to the report. The folder name is captured by value, so the callback does not depend on this
    // function's local variable.
    rpt.setPageFileNaming([folder](int pageNo) {
        std::string name = folder + "/check" + std::to_string(pageNo) + ".wmf";
        createFileExclusive(name);
        return name;
    });
    rpt.open();
    print();
    rpt.endPage();
    const bool done = output(rpt, pdfName);
    rpt.close();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return done;
}

}  // namespace

// Works on the absolute amount, so a sign is not written. 1250.07 splits into 1250 and 7: the
// Thousand group takes 1, the remaining 250 is added, and the result is "One Thousand Two Hundred
// Fifty and 07/100".
std::string amountInWords(const Decimal& amount) {
    // Rounding comes before the split so that a carry reaches the dollars: 1.999 becomes 2.00, not
    // one dollar and 100 cents.
    const Decimal cents = amount.abs().rounded(2);
    long long whole = cents.toLong();
    const long long hundredths = (cents - Decimal(whole)).rounded(2).mantissa() % 100;
    std::string words;
    static const std::pair<long long, const char*> kGroups[] = {
        {1000000000000LL, "Trillion"}, {1000000000LL, "Billion"}, {1000000LL, "Million"}, {1000LL, "Thousand"}};
    // Groups run from largest to smallest, each leaving its remainder to the next. Empty groups
    // are skipped, so 1000005 reads "One Million Five".
    for (auto [size, name] : kGroups)
        if (whole >= size) {
            words += (words.empty() ? "" : " ") + belowThousand(whole / size) + " " + name;
            whole %= size;
        }
    if (whole) words += (words.empty() ? "" : " ") + belowThousand(whole);
    // Amounts below one dollar leave no words so far: 0.45 becomes "Zero and 45/100".
    if (words.empty()) words = "Zero";
    const std::string cent = hundredths < 10 ? "0" + std::to_string(hundredths) : std::to_string(hundredths);
    return words + " and " + cent + "/100";
}

bool printCheck(const CheckToPrint& check) {
    Report rpt("PrintAPChecks");
    rpt.jobName = "Check " + check.checkNumber;
    layOut(rpt, check);
    return run(
        rpt,
        [&] {
            rpt.print("Check");
            printStub(rpt, check);
        },
        "Check " + clip(check.checkNumber) + ".pdf");
}

// Fills the fields with long runs of X and 9 to show how much room they take on the stock. It goes
// through the same preview and output as a real check, so saving it as a PDF also answers true. No
// stub lines are printed.
bool printAlignmentCheck() {
    CheckToPrint sample;
    sample.companyName = std::string(40, 'X');
    sample.payee = {std::string(50, 'X'), std::string(50, 'X'), std::string(50, 'X'), std::string(30, 'X')};
    sample.amount = Decimal::fromString("99999999.99");
    sample.checkNumber = "999999";
    sample.account = "XXXXXXXXXXXX";
    sample.memo = std::string(50, 'X');
    Report rpt("PrintAlignmentAPCheck");
    rpt.jobName = "Alignment Check";
    layOut(rpt, sample);
    return run(
        rpt, [&] { rpt.print("Check"); }, "Alignment Check.pdf");
}

}  // namespace qrv
