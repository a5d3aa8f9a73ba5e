// Fuzz driver: bank statement files. The input is a whole file as a bank's website might give it.
// It is read either into statements, each with its account's period and every transaction whole
// (a transaction that cannot be read is listed with a line of the file and its reason; a statement
// that cannot be read holds no transaction and names a line and its reason, beside at least one
// that is read), or refused with a reason naming a line of the file; never both, and never a part
// of the file.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "bankrec/statement_file_reader.h"

namespace {

using namespace qrv;

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "bank statement fuzz: %s\n", what);
    std::abort();
}

int linesIn(std::string_view bytes) {
    int lines = 1;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) ++lines;
    }
    return lines;
}

void checkRead(const StatementFile& file, int lines) {
    if (file.statements.empty()) fault("a file read has no statement");
    bool anyRead = false;
    for (const BankStatement& s : file.statements) {
        if (s.unread) {
            if (s.unread->line < 1 || s.unread->line > lines) fault("a statement unread names a line the file lacks");
            if (s.unread->reason.empty()) fault("a statement unread gives no reason");
            if (!s.transactions.empty() || !s.skipped.empty()) fault("a statement unread holds transactions");
            continue;
        }
        anyRead = true;
        for (const StatementTransaction& t : s.transactions) {
            if (t.fitId.empty()) fault("a transaction read has no id");
            if (t.line < 1) fault("a transaction read names no line");
        }
        for (const StatementFileError& e : s.skipped) {
            if (e.line < 1 || e.line > lines) fault("a transaction left out names a line the file does not have");
            if (e.reason.empty()) fault("a transaction left out gives no reason");
        }
    }
    if (!anyRead) fault("a file read has no statement read");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const StatementReading r = readStatementFile(bytes);
    if (r.ok()) {
        checkRead(r.file, linesIn(bytes));
        return 0;
    }
    if (!r.file.statements.empty()) fault("a refused file left statements read");
    if (r.error.line < 0 || r.error.line > linesIn(bytes)) fault("an error names a line the file does not have");
    return 0;
}
