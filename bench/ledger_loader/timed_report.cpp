/*
 * Measures a report from outside and inside its process. timedRun names a side file in the
 * environment and starts the program again through timedCommand, which reads time and peak memory
 * from /usr/bin/time. In the child, printToPdf sets the session globals, answers the report's
 * windows through the UI driver, and writes the mapped company pages to the side file. timedRun
 * then joins both into one Figure.
 */
#include "ledger_loader/timed_report.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "runtime/reports/report_command.h"
#include "runtime/reports/report_font.h"
#include "runtime/windows/ui_driver.h"
#include "suite/services/call_globals.h"
#include "suite/services/report_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrvbench {

namespace {

// The child of timedRun writes what it has mapped of the company file to the file this names.
constexpr const char* kMappedFileVariable = "QRVBENCH_MAPPED_FILE";

}  // namespace

long mappedCompanyKilobytes() {
    std::ifstream maps("/proc/self/smaps");
    long kb = 0;
    bool company = false;
    for (std::string line; std::getline(maps, line);) {
        // A mapping starts with an address range such as "7f10-7f20 r--p", so a dash comes before
        // the first space. The hex digit alone would not do: "AnonHugePages:" also begins with
        // one. `company` holds until the next range, so only the Rss lines of company files are
        // added up.
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < line.find(' '))
            company = line.ends_with(std::string("/") + qrv::kCompanyDatabaseName);  // a mapping's first line
        else if (company && line.rfind("Rss:", 0) == 0) kb += std::atol(line.c_str() + 4);
    }
    return kb;
}

qrv::PreviewChoice PdfButtonPreview::showPages(const qrv::PreviewRequest& request) {
    pages = request.pageFiles.size();
    qrv::PreviewChoice choice;
    // The caption must match exactly; with no such button nothing is pressed.
    for (size_t i = 0; i < request.buttons.size(); ++i)
        if (request.buttons[i].caption == "Generate PDF File") choice.pressed.push_back(i);
    return choice;
}

void PdfButtonPreview::notice(const std::string& title, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    if (n == 0) return 0;
    // Sorted 1, 2, 3, 4 gives (2 + 3) / 2 = 2.5; 1, 2, 9 gives 2.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::map<std::string, Figure> peerFigures(const std::string& script, const std::filesystem::path& data) {
    std::map<std::string, Figure> figures;
    const std::string command = "bash '" + script + "' '" + data.string() + "'";  // the bench's own paths
    FILE* out = popen(command.c_str(), "r");
    if (!out) return figures;
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
    pclose(out);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string peer, program, report;
        Figure f;
        // "peer x trial-balance 1.5 2000" is stored under "x trial-balance". Lines of another
        // shape are skipped, and a repeated key keeps its last figures. A script that prints no
        // such line yields an empty map, not an error.
        if (words >> peer >> program >> report >> f.seconds >> f.kilobytes && peer == "peer")
            figures[program + " " + report] = f;
    }
    return figures;
}

void useFolder(const std::filesystem::path& folder) {
    qrv::setDataFolder(folder.string());
    qrv::setControlFolder(folder.string());
    qrv::DATAPATH.set(qrv::Str<255>(folder.string()));
}

// The globals and the preview sink are set before the driver starts the procedure, which takes its
// limit set from REPORTFILTER as text. The answers below follow the order in which the windows
// come: the optional question, the file name, then whether to view the PDF.
int printToPdf(const std::filesystem::path& folder, const char* procedure, uint32_t limitId, const std::string& pdf) {
    useFolder(folder);
    qrv::USERID.set(qrv::Str<3>("BEN"));
    qrv::COMPANYNAME.set(qrv::Str<50>("Bench Builders"));
    qrv::GLO_PRINTPREVIEW = 1;
    auto preview = std::make_shared<PdfButtonPreview>();
    qrv::setPreviewSink(preview);
    qrv::REPORTFILTER.set(qrv::Str<3000>(std::to_string(limitId)));
    qrv::UiDriver::Options options;
    options.timeout = std::chrono::minutes(30);
    auto ui = qrv::UiDriver::start([name = std::string(procedure)] { qrv::ProcedureRegistry::instance().call(name); },
                                   options);
    // A report that asks before making a PDF of pages not printed from the preview is told yes.
    if (ui.showsMessage() && ui.message().title == "Create PDF?") ui.answer("&Yes");
    ui.answerFile(pdf);
    ui.answer("&No");  // not viewed
    const bool done = ui.finished();
    std::printf("pages %zu\n", preview->pages);
    // Measured here, in the child, because smaps describes only the running process and is gone
    // once it exits. Without the variable, as in a run by hand, nothing is written.
    if (const char* mapped = std::getenv(kMappedFileVariable))
        std::ofstream(mapped) << mappedCompanyKilobytes() << "\n";
    qrv::setPreviewSink(nullptr);
    qrv::releaseFontCaches();  // the run ends here: a leak checker reports only real leaks
    // An existing file is enough here, so callers must remove an earlier PDF first.
    return done && std::filesystem::exists(pdf) ? 0 : 1;
}

void addLimitSet(uint32_t limitId, const char* report, const char* title,
                 const std::function<void(qrv::GLLIMITSRecord&)>& more) {
    qrv::LocalRecord<qrv::GLLIMITSRecord> s;
    s.rec.LimitID = limitId;
    s.rec.REPORT = report;
    s.rec.ReportTitle = title;
    s.rec.USERID = "BEN";
    s.rec.ORIENTATION = "P";
    for (auto flag : {&qrv::GLLIMITSRecord::TYPEL, &qrv::GLLIMITSRecord::TYPEM, &qrv::GLLIMITSRecord::TYPES,
                      &qrv::GLLIMITSRecord::TYPEE, &qrv::GLLIMITSRecord::TYPEG, &qrv::GLLIMITSRecord::TYPEB,
                      &qrv::GLLIMITSRecord::TYPEINCOME})
        s.rec.*flag = 1;
    s.rec.PRINTACCOUNTNUMBERS = 1;
    // Called after the defaults, so it can override any of them, and before the insert, so its
    // changes are stored.
    if (more) more(s.rec);
    if (s.file().tryInsert() != 0) throw std::runtime_error("Adding the limit set: " + s.file().errorText());
}

bool pdfIsSound(const std::filesystem::path& pdf) {
    // The path is passed as the shell's $0 instead of being pasted into the command, so spaces and
    // quotes in it do no harm.
    return qrv::runCommand({"sh", "-c", "qpdf --check \"$0\" > /dev/null", pdf.string()}).ok;
}

std::optional<Figure> timedCommand(const std::vector<std::string>& command, const std::filesystem::path& timesFile) {
    // The format gives elapsed seconds, peak KB, user and system seconds, in the order read below:
    // "12.3 250000 10.5 1.2" makes 11.7 s of processor time. With -o they stay out of the
    // command's own output.
    std::vector<std::string> timed = {"/usr/bin/time", "-o", timesFile.string(), "-f", "%e %M %U %S"};
    timed.insert(timed.end(), command.begin(), command.end());
    const qrv::CommandResult r = qrv::runCommand(timed);
    std::ifstream in(timesFile);
    Figure f;
    double user = 0, system = 0;
    // A failed command gives no figure even if times were written, and neither does a times file
    // that cannot be parsed.
    if (!r.ok || !(in >> f.seconds >> f.kilobytes >> user >> system)) return std::nullopt;
    f.processorSeconds = user + system;
    return f;
}

std::optional<Figure> timedRun(const char* self, const std::vector<std::string>& arguments,
                               const std::filesystem::path& timesFile) {
    std::vector<std::string> command = {self};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const std::filesystem::path mappedFile = timesFile.string() + ".mapped";
    // A file left by an earlier run would pass for this child's answer. The variable is set only
    // around the command, which inherits it.
    std::filesystem::remove(mappedFile);
    ::setenv(kMappedFileVariable, mappedFile.c_str(), 1);
    std::optional<Figure> f = timedCommand(command, timesFile);
    ::unsetenv(kMappedFileVariable);
    // A child that writes no side file leaves mappedKilobytes at 0, so ownKilobytes() equals the
    // whole peak.
    if (std::ifstream in(mappedFile); f && in) in >> f->mappedKilobytes;
    return f;
}

}  // namespace qrvbench
