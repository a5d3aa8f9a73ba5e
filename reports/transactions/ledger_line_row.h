#pragma once
// One posted ledger line as the listings print it: the line's own fields with what the other
// files say of it (its account, payee, invoices, job budget row and note), and the reading of the
// lines a limit set selects.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/line_selection.h"
#include "runtime/values/decimal.h"
#include "runtime/values/field_types.h"

namespace qrv {

struct LedgerLineNote {
    std::string user;
    Date date;
    std::string heading;
    std::string text;
};

// What few lines carry: the job, equipment or item, the payee and invoices, the job budget row
// and the note. A row holds them apart, made only for a line that has any, so the many plain
// ledger lines of a long listing stay small.
struct LedgerLineDetails {
    std::string jobId, costCode, costType, groupCode, equipmentId, costCategory, itemId;
    bool hasBudgetRow = false;  // the job line's cost code has its row in the job's budget
    uint32_t vendorId = 0, customerId = 0, employeeId = 0;
    std::string vendorName, customerName, lastName, firstName;
    uint32_t apInvoiceId = 0, arInvoiceId = 0;
    std::string apInvoiceNo, arInvoiceNo;
    LedgerLineNote note;

    bool empty() const;
    static const LedgerLineDetails& none();
};

// The texts of the rows one reader reads, held in large blocks instead of a string each: a long
// listing's rows stay small and are made without an allocation each. The rows view into it, so
// it is kept as long as they are.
class LedgerLineTexts {
public:
    std::string_view keep(std::string_view text);
    // Forgets every text kept (the views into them are no longer valid), keeping one block's room.
    void clear();

private:
    static constexpr size_t kBlock = 64 * 1024;
    std::vector<std::unique_ptr<char[]>> blocks_;
    size_t used_ = 0, room_ = 0;  // of the last block
};

struct LedgerLineRow {
    uint32_t recordId = 0;
    std::string account;
    std::shared_ptr<const std::string> sharedAccountName;  // one per account, shared by its rows
    bool accountOnFile = false;
    int period = 0;
    std::string_view periodLabel;  // this and the other views: in the reader's texts
    Date date;
    std::string_view journalId;
    long long journalNo = 0;
    long long lineNo = 0;
    std::string_view checkNo;
    std::string_view description;
    bool debit = false;
    char clearedStatus = ' ';  // 'C' cleared, 'M' marked, 'N' or blank outstanding
    Decimal amount;  // as stored: never negative
    Decimal quantity;
    std::string subsidiaryId;  // "J" job, "E" equipment, "I" inventory
    std::unique_ptr<LedgerLineDetails> more;  // none when the line has no details

    // "Account Not Found " when the account is not on file
    const std::string& accountName() const;
    const LedgerLineDetails& details() const { return more ? *more : LedgerLineDetails::none(); }
    Decimal signedAmount() const { return debit ? amount : -amount; }
    Decimal signedQuantity() const { return debit ? quantity : -quantity; }
    // "G/J 1043-2"
    std::string journalText() const;
};

// The description the listings print: the payee ("(12) Acme Supply" of a payables line, the
// customer and bill of a receivables or receipt line, the employee of a payroll line) and the
// line's own description after " - ", cut to 60 characters.
std::string lineDescription(const LedgerLineRow& row);

// Reads the lines the filter selects, in its key's order, and hands each kept row on. A payroll
// line of a confidential employee is kept only for a user who may see confidential payroll.
// `withNotes`: each row gets its line's first note.
class LedgerLineReader {
public:
    explicit LedgerLineReader(const LineSelection& filter, bool withNotes);
    ~LedgerLineReader();
    LedgerLineReader(const LedgerLineReader&) = delete;
    LedgerLineReader& operator=(const LedgerLineReader&) = delete;

    // Calls `keep` for every row; answers false when the lines could not be read.
    bool read(const std::function<void(LedgerLineRow&&)>& keep);
    // Calls `keep` for the rows of one account (as stored, trailing blanks ignored), in period and
    // record order, whatever the filter's key. The rows get texts of their own: those of the rows
    // read before stay with whoever holds them (texts()), so a reader used account after account
    // holds no more than the account it reads.
    bool readAccount(const std::string& account, const std::function<void(LedgerLineRow&&)>& keep);
    // Calls `use` for every row as it is read, for a listing that prints each row then forgets it:
    // the texts of a row are valid only until the next is read, so the reader holds one row's texts
    // however many it reads.
    bool readEach(const std::function<void(LedgerLineRow&&)>& use);
    // The lines the filter selects, counted without reading them; -1 when they cannot be counted.
    // A payroll line the user may not see is counted among them.
    long long count();
    // What the rows' texts view: kept by whoever keeps the rows past the reader.
    const std::shared_ptr<const LedgerLineTexts>& texts() const { return textsHeld_; }

private:
    struct Files;
    bool withNotes_;
    bool byAccount_ = false;
    bool rowsForgotten_ = false;  // readEach: the texts are made again for each row
    std::shared_ptr<LedgerLineTexts> texts_;
    std::shared_ptr<const LedgerLineTexts> textsHeld_;
    std::unique_ptr<Files> f_;
    LineSelection selection_;
};

// The number of posted lines on file.
long long postedLineCount();

// The accounts that have posted lines (clipped), in the account key's order: one seek per account,
// not a read of every line.
std::vector<std::string> postedLineAccounts();

}  // namespace qrv
