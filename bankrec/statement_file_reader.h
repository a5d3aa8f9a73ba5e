#pragma once
// Reads a bank statement file: any sequence of bytes gives either its statements or one error
// naming the line, never a part of the file.
//
// The file must carry its header within its first eleven non-empty lines: a line beginning, after its
// leading blanks, with "OFXHEADER"; any other file is refused (kNotAStatementFile). Line ends may be
// CR LF, LF or CR; the body (from "<OFX>" on, or the whole file when no "<OFX>" stands in it) may
// stand one element to a line or all on one line; closing tags of values may be there or not. Text that is not valid UTF-8 is read as Windows-1252. A file over
// kMaxStatementFileBytes is refused unread. A transaction whose date or amount cannot be read does not
// refuse the file: it is listed in its statement's `skipped`. Nor does a statement whose period dates
// or ledger balance are given but cannot be read, when the file has another: it is kept with the
// reason in its `unread`. A file none of whose statements can be read is refused with the first one's
// reason. A period date, a ledger balance or its date left out (or empty) is none.
//
//     StatementReading r = readStatementFile(bytes);
//     if (!r.ok()) message("ERROR - " + r.error.text());
//     for (const BankStatement& s : r.file.statements) ...

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

#include "bankrec/statement_file.h"

namespace qrv {

inline constexpr size_t kMaxStatementFileBytes = 20u * 1024 * 1024;

// The header is missing: the text the import shows for it.
inline constexpr std::string_view kNotAStatementFile = "This file is not in the correct format.";

// How the look for the header line ended when the file ran out first: after an empty line, or after
// a non-empty one, with the number of non-empty lines passed.
struct HeaderSearchRanOut {
    bool afterEmptyLine = false;
    int linesPassed = 0;
};

struct StatementReading {
    StatementFile file;
    StatementFileError error;  // reason empty when the file was read
    // The file could not be opened or holds not one line: not even its first line was read (the
    // error's reason is why: the system's text, or "Record Not Available" for an empty file).
    bool firstLineUnread = false;
    std::optional<HeaderSearchRanOut> headerRanOut;  // a file refused without its header line
    bool singleLine = false;  // the body written on one line: the line beginning "<OFX>" goes on with "<"
    bool ok() const { return error.reason.empty(); }
};

StatementReading readStatementFile(std::string_view bytes);
// The file at `path`; one that cannot be opened or read is an error of line 0.
StatementReading readStatementFileAt(const std::filesystem::path& path);

}  // namespace qrv
