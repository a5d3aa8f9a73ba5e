// The designer reports of the ledger: PRINTGLTRANSSC (posted lines with their accounts),
// PRINTTRIALBALANCESC (accounts with their posted lines, the lines' period balances and periods),
// PRINTACCOUNTLISTSC (the chart of accounts), PRINTGLDETAILSC (accounts with their posted lines) and
// PRINTCHECKREGISTERSC (posted lines with their accounts, for check registers). Each hands the one
// designer-report engine (frame/designer/designer_report.h) its type, its data dictionary — the text its
// engine reads, exactly as the reports have always given it — and its data.
#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/gltrans.h"
#include "reports/balances/designer_reports.h"

#include <stdexcept>

#include "frame/designer/designer_report.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// ---- the dictionaries: entries of caption, kind, level, bound name and picture, each ending in "|"

#define QRV_ENTRY(caption, kind, level, name, picture) caption "|" #kind "|" #level "|" name "|" picture "|"

// Neighbouring string literals merge, so a dictionary is one constant text built without run-time
// work. QRV_PROCESSED("PrintGLTransSC") becomes "@ProcessedFiles|1|0|PrintGLTransSC||", where the
// last two bars enclose an empty picture.
#define QRV_PROCESSED(type) QRV_ENTRY("@ProcessedFiles", 1, 0, type, "")
// Closes each dictionary with the company name, which belongs to no ledger file. The two heading
// entries carry a single space as bound name, not an empty one. The picture is a parameter because
// the dictionaries do not all spell it alike: one passes "@S50", the others "@s50".
#define QRV_OTHERS(companyPicture) \
    QRV_ENTRY("@Others", 1, 0, " ", "") \
    QRV_ENTRY("@Data", 2, -1, " ", "") QRV_ENTRY("Company Name", 5, 2, "CompanyName", companyPicture)

// The posted line's fields at a level: all of them, or without the subsidiary fields.
#define QRV_LINE_HEAD(l) \
    QRV_ENTRY("Record ID", 5, l, "GLT:RecordID", "@n13") \
    QRV_ENTRY("Account Number", 5, l, "GLT:AccountNumber", "@s12") \
    QRV_ENTRY("Fiscal Period", 5, l, "GLT:FiscalPeriod", "@n3") \
    QRV_ENTRY("Fiscal Period Label", 5, l, "GLT:FiscalPeriodLabel", "@s5") \
    QRV_ENTRY("Journal ID", 5, l, "GLT:JournalID", "@s3") \
    QRV_ENTRY("Journal No", 5, l, "GLT:JournalNo", "@n7") QRV_ENTRY("Line No", 5, l, "GLT:LineNo", "@n4") \
        QRV_ENTRY("Trans Date", 5, l, "GLT:TransDate", "@d17") QRV_ENTRY("Posted", 5, l, "GLT:Posted", "@n3") \
            QRV_ENTRY("Posting Date", 5, l, "GLT:PostingDate", "@d17") \
                QRV_ENTRY("Posting Time", 5, l, "GLT:PostingTime", "@t7") \
                    QRV_ENTRY("Check No", 5, l, "GLT:CheckNo", "@s15") \
                        QRV_ENTRY("Cleared Status", 5, l, "GLT:ClearedStatus", "@s1")
// The four subsidiary fields stand apart because just the posted transactions dictionary includes
// them; the others go from the head straight to the tail. The level l is replaced before QRV_ENTRY
// turns it into text, so QRV_LINE_SUBSIDIARY(2) yields "|2|" and not "|l|".
#define QRV_LINE_SUBSIDIARY(l) \
    QRV_ENTRY("Subsidiary ID", 5, l, "GLT:SubsidiaryID", "@s1") \
    QRV_ENTRY("Subsidiary Code", 5, l, "GLT:SubsidiaryCode", "@s24") \
    QRV_ENTRY("Subsidiary Quantity", 5, l, "GLT:SubsidiaryQuantity", "@n-21.2") \
    QRV_ENTRY("Subsidiary Unit", 5, l, "GLT:SubsidiaryUnit", "@s10")
// Comes after the head, or after the subsidiary fields where those are wanted, so the order of the
// shared fields is the same in each dictionary that lists posted lines.
#define QRV_LINE_TAIL(l) \
    QRV_ENTRY("Description", 5, l, "GLT:Description", "@s60") \
    QRV_ENTRY("Credit Debit", 5, l, "GLT:CreditDebit", "@s1") \
    QRV_ENTRY("Amount", 5, l, "GLT:Amount", "@n15.2") \
    QRV_ENTRY("Customer ID Number", 5, l, "GLT:CustomerID", "@n13") QRV_ENTRY("User ID", 5, l, "GLT:UserID", "@s3")
// The short account description for reports whose main file is the posted lines. Reports that
// start from the accounts write their account fields out at level 2 instead.
#define QRV_ACCOUNT_SHORT(l) \
    QRV_ENTRY("Account Number", 5, l, "GLM:AccountNumber", "@s12") \
    QRV_ENTRY("Description", 5, l, "GLM:Description", "@S30") \
    QRV_ENTRY("Checking Account", 5, l, "GLM:CheckingAccount", "@n3") \
    QRV_ENTRY("Department ID", 5, l, "GLM:DepartmentID", "@s5")

// Levels follow one rule in all the dictionaries: a file entered at level -n has its fields at
// level n+1. Here GLTrans at -1 has fields at 2, and GLMaster at -2 has fields at 3. This nesting
// matches the LinesWithAccounts view, where the line is the root and its account is joined.
constexpr const char* kTransDictionary =
    QRV_PROCESSED("PrintGLTransSC") QRV_ENTRY("'GLTrans'", 2, -1, "GLTrans", "") QRV_LINE_HEAD(2) QRV_LINE_SUBSIDIARY(2)
        QRV_LINE_TAIL(2) QRV_ENTRY("'GLMaster'", 3, -2, "GLMaster", "") QRV_ACCOUNT_SHORT(3) QRV_OTHERS("@s50");

// The same files and nesting as the posted transactions, without the subsidiary fields, so both
// can use the same kind of rows.
constexpr const char* kCheckRegisterDictionary =
    QRV_PROCESSED("PrintCheckRegisterSC") QRV_ENTRY("'GLTrans'", 2, -1, "GLTrans", "") QRV_LINE_HEAD(2) QRV_LINE_TAIL(2)
        QRV_ENTRY("'GLMaster'", 3, -2, "GLMaster", "") QRV_ACCOUNT_SHORT(3) QRV_OTHERS("@s50");

// The nesting repeats the joins of AccountsWithLinesAndBalances: accounts at -1, their lines at
// -2, then balances and periods side by side at -3, since both are looked up from the line. Their
// fields therefore stand at 2, 3 and 4. If a file is added here, LedgerRecords needs a buffer, a
// join and a binding for it too.
constexpr const char* kTrialBalanceDictionary =
    QRV_PROCESSED("PrintTrialBalanceSC") QRV_ENTRY("'GLMaster'", 2, -1, "GLMaster", "") QRV_ENTRY(
        "Account Number", 5, 2, "GLM:AccountNumber", "@s12") QRV_ENTRY("Description", 5, 2, "GLM:Description", "@S30")
        QRV_ENTRY("Beginning Balance", 5, 2, "GLM:BeginningBalance", "@n-21.2")
            QRV_ENTRY("Checking Account", 5, 2, "GLM:CheckingAccount", "@n3")
                QRV_ENTRY("Department ID", 5, 2, "GLM:DepartmentID", "@s5") QRV_ENTRY("'GLTrans'", 4, -2, "GLTrans", "")
                    QRV_LINE_HEAD(3) QRV_LINE_TAIL(3) QRV_ENTRY("'GLBal'", 3, -3, "GLBal", "")
                        QRV_ENTRY("Account Number", 5, 4, "GLBAL:AccountNumber", "@s12")
                            QRV_ENTRY("Fiscal Period", 5, 4, "GLBAL:FiscalPeriod", "@n4")
                                QRV_ENTRY("Balance", 5, 4, "GLBAL:Balance", "@n-21.2")
                                    QRV_ENTRY("Running Balance", 5, 4, "GLBAL:RunningBalance", "@n-21.2")
                                        QRV_ENTRY("Budget", 5, 4, "GLBAL:Budget", "@n-21.2")
                                            QRV_ENTRY("Budget Percent", 5, 4, "GLBAL:BudgetPercent", "@n10.2")
                                                QRV_ENTRY("'GLFiscal'", 3, -3, "GLFiscal", "") QRV_ENTRY(
                                                    "Fiscal Period", 5, 4, "GLF:FiscalPeriod", "@n_6")
                                                    QRV_ENTRY("Description", 5, 4, "GLF:Description", "@s15")
                                                        QRV_ENTRY("Begin Date", 5, 4, "GLF:BeginDate", "@d17")
                                                            QRV_ENTRY("End Date", 5, 4, "GLF:EndDate", "@d17")
                                                                QRV_ENTRY("Status", 5, 4, "GLF:Status", "@s1")
                                                                    QRV_ENTRY("FPL abel", 5, 4, "GLF:FPLabel", "@s5")
                                                                        QRV_ENTRY("Quarter", 5, 4, "GLF:Quarter", "@n3")
                                                                            QRV_OTHERS("@s50");

// A single ledger file with no nested one, which is why its rows need no join. It lists more
// account fields than the other dictionaries do.
constexpr const char* kAccountListDictionary = QRV_PROCESSED("PrintAccountListSC")
    QRV_ENTRY("'GLMaster'", 2, -1, "GLMaster", "") QRV_ENTRY("Account Number", 5, 2, "GLM:AccountNumber", "@s12")
        QRV_ENTRY("Description", 5, 2, "GLM:Description", "@S30")
            QRV_ENTRY("Financial Statement Group", 5, 2, "GLM:GroupID", "@n6") QRV_ENTRY(
                "Debit Credit", 5, 2, "GLM:DebitCredit", "@s1") QRV_ENTRY("Master Sub", 5, 2, "GLM:MasterSub", "@s10")
                QRV_ENTRY("Beginning Balance", 5, 2, "GLM:BeginningBalance", "@n-21.2")
                    QRV_ENTRY("Detail Level", 5, 2, "GLM:DetailLevel", "@s1")
                        QRV_ENTRY("Account Type", 5, 2, "GLM:AccountType", "@s1")
                            QRV_ENTRY("Checking Account", 5, 2, "GLM:CheckingAccount", "@n3")
                                QRV_ENTRY("Next Check No", 5, 2, "GLM:NextCheckNo", "@s10")
                                    QRV_ENTRY("Temp Balance", 5, 2, "GLM:TempBalance", "@n-21.2")
                                        QRV_ENTRY("Department ID", 5, 2, "GLM:DepartmentID", "@s5") QRV_OTHERS("@s50");

// Accounts at -1 with their posted lines at -2, and no balances or periods, matching the
// AccountsWithLines view.
constexpr const char* kDetailDictionary = QRV_PROCESSED("PrintGLDetailSC")
    QRV_ENTRY("'GLMaster'", 2, -1, "GLMaster", "") QRV_ENTRY("Account Number", 5, 2, "GLM:AccountNumber", "@s12")
        QRV_ENTRY("Description", 5, 2, "GLM:Description", "@S30")
            QRV_ENTRY("Checking Account", 5, 2, "GLM:CheckingAccount", "@n3")
                QRV_ENTRY("Department ID", 5, 2, "GLM:DepartmentID", "@s5") QRV_ENTRY("'GLTrans'", 4, -2, "GLTrans", "")
                    QRV_LINE_HEAD(3) QRV_LINE_TAIL(3) QRV_OTHERS("@S50");

#undef QRV_ACCOUNT_SHORT
#undef QRV_LINE_TAIL
#undef QRV_LINE_SUBSIDIARY
#undef QRV_LINE_HEAD
#undef QRV_OTHERS
#undef QRV_PROCESSED
#undef QRV_ENTRY

// ---- the data

// The ledger's records a designer report reads: posted lines with their accounts, or accounts with
// their posted lines and, for the trial balance, each line's period balance and period. Joins are
// outer: a line without its account, or an account without lines, still comes once with the
// missing fields blank.
enum class DesignerRows { LinesWithAccounts, Accounts, AccountsWithLines, AccountsWithLinesAndBalances };

// The data behind one designer report. It owns a buffer for each ledger file, a view that joins
// the buffers the report needs, and a snapshot of each buffer. The view is built on the buffers
// and the names are bound to them, so moving to another row changes what the bound names show.
class LedgerRecords : public DesignerData {
public:
    // Members are initialised in the order they are declared, not in the order written here. The
    // view is declared after the four record buffers, so they exist when it is built on them, and
    // it is destroyed before they are. Keep that order when adding members.
    LedgerRecords(const char* dictionary, DesignerRows rows)
        : dictionary_(dictionary),
          view_(rows == DesignerRows::LinesWithAccounts ? std::make_unique<View>(line_)
                                                        : std::make_unique<View>(account_)) {
        // The root buffer was picked above; this adds the joins. Each join names the key of the
        // joined file and the fields, already read, that supply its values, so a file must be
        // joined before another can be looked up from it.
        switch (rows) {
            case DesignerRows::LinesWithAccounts: view_->join(account_, "KEYACCOUNT", {"GLT:AccountNumber"}); break;
            case DesignerRows::Accounts: break;
            // Both kinds of rows share the join from account to lines. An account with three
            // posted lines gives three rows, each repeating the account's fields.
            case DesignerRows::AccountsWithLinesAndBalances:
            case DesignerRows::AccountsWithLines:
                view_->join(line_, "KEYACCOUNTNUMBER", {"GLM:AccountNumber"});
                if (rows == DesignerRows::AccountsWithLines) break;
                // The balance is found by the line's account and period, not by the account alone.
                // Two lines of one account in the same period therefore bring the same balance
                // twice, and adding it up over the lines would count it double.
                view_->join(balance_, "KEYACCOUNTFP", {"GLT:AccountNumber", "GLT:FiscalPeriod"});
                view_->join(period_, "KEYFISCALPERIODDOWN", {"GLT:FiscalPeriod"});
                break;
        }
    }
    // All four buffers are offered whatever rows were chosen, and the dictionary says which names
    // the report has. For the account list the line, balance and period buffers are not part of
    // the view, so it never fills them.
    void bind(Bindings& names) override {
        bindDictionaryNames(names, dictionary_,
                            {{&GLMASTERRecord::descriptor(), &account_},
                             {&GLTRANSRecord::descriptor(), &line_},
                             {&GLBALRecord::descriptor(), &balance_},
                             {&GLFISCALRecord::descriptor(), &period_}},
                            company_);
    }
    View& view() override { return *view_; }
    // Keeps the five buffers together, and the two restoring methods below bring them back
    // together. An account, its line, the balance and the period thus stay those of one row;
    // restoring some of them alone would mix two rows.
    void keepValues() override {
        each([](auto& s) { s.keep(); });
    }
    void restoreCurrent() override {
        each([](auto& s) { s.restoreCurrent(); });
    }
    void restorePrevious() override {
        each([](auto& s) { s.restorePrevious(); });
    }

private:
    // The snapshots have different types, so they cannot share an array; a generic lambda is
    // applied to each in turn. A new buffer's snapshot must be added here, or keeping and
    // restoring would pass it over.
    template <class F>
    void each(F f) {
        f(accountCopies_);
        f(lineCopies_);
        f(balanceCopies_);
        f(periodCopies_);
        f(companyCopies_);
    }
    const char* dictionary_;
    GLMASTERRecord account_;
    GLTRANSRecord line_;
    GLBALRecord balance_;
    GLFISCALRecord period_;
    // Taken once when the object is made, so the name stays the same for as long as this data is
    // in use. It is cut to 40 characters, although the dictionaries give it a picture of 50.
    std::string company_ = clip(cutToChars(COMPANYNAME.get().str(), 40));  // the name as reports bind it
    std::unique_ptr<View> view_;
    // Each snapshot is tied to the buffer named in its braces, so these stand after the buffers,
    // company name included.
    BufferSnapshot<GLMASTERRecord> accountCopies_{account_};
    BufferSnapshot<GLTRANSRecord> lineCopies_{line_};
    BufferSnapshot<GLBALRecord> balanceCopies_{balance_};
    BufferSnapshot<GLFISCALRecord> periodCopies_{period_};
    BufferSnapshot<std::string> companyCopies_{company_};
};

// Asks the file itself for its number of records, apart from any view or join. Being a template
// without parameters, it gives a plain function for each record type, as the counting pointer of a
// member requires.
template <class R>
long long recordsOf() {
    LocalRecord<R> r;
    return r.file().records();
}

// Joins a report's type and dictionary with a way to make its data. The factory makes a new
// LedgerRecords at each call, so two runs share no buffers. It keeps the dictionary as a bare
// pointer, so the text must last as long as the program, as the constants above do.
DesignerMember member(const char* type, const char* dictionary, DesignerRows rows, long long (*counting)()) {
    return {type, dictionary, [dictionary, rows] { return std::make_unique<LedgerRecords>(dictionary, rows); },
            counting};
}

// Posted transactions ask with a question mark, tell a filter fault without its expression, inform
// that there is nothing to preview, and preview without extra buttons.
const DesignerMember kTrans = [] {
    // A lambda run at once sets the differing options on a local copy, so that the finished member
    // can be const.
    DesignerMember m =
        member("PrintGLTransSC", kTransDictionary, DesignerRows::LinesWithAccounts, recordsOf<GLTRANSRecord>);
    m.messageIcon = Icon::Question;
    m.nothingToPreviewIcon = Icon::Information;
    m.filterFaultNamesExpression = false;
    m.previewExtraButtons = false;
    return m;
}();
// The check register asks with a question mark and informs that there is nothing to preview.
const DesignerMember kCheckRegister = [] {
    DesignerMember m = member("PrintCheckRegisterSC", kCheckRegisterDictionary, DesignerRows::LinesWithAccounts,
                              recordsOf<GLTRANSRecord>);
    m.messageIcon = Icon::Question;
    m.nothingToPreviewIcon = Icon::Information;
    return m;
}();
// Counts the posted lines although the view starts from the accounts: with 50 accounts and 2000
// lines the count is 2000.
const DesignerMember kTrialBalance = member("PrintTrialBalanceSC", kTrialBalanceDictionary,
                                            DesignerRows::AccountsWithLinesAndBalances, recordsOf<GLTRANSRecord>);
// No lines are read here, so the accounts themselves are counted.
const DesignerMember kAccountList =
    member("PrintAccountListSC", kAccountListDictionary, DesignerRows::Accounts, recordsOf<GLMASTERRecord>);
// As for the trial balance, the count is of lines and not of accounts.
const DesignerMember kDetail =
    member("PrintGLDetailSC", kDetailDictionary, DesignerRows::AccountsWithLines, recordsOf<GLTRANSRecord>);

}  // namespace

// The members live as long as the program, so the reference returned stays valid. Case is ignored,
// so "PRINTGLTRANSSC" finds "PrintGLTransSC".
const DesignerMember& designerMember(std::string_view type) {
    // A new report must join this list as well as be registered below; the two are separate, and a
    // report left out here can still be started by name but not looked up.
    for (const DesignerMember* m : {&kTrans, &kCheckRegister, &kTrialBalance, &kAccountList, &kDetail})
        if (sameTextNoCase(m->type, type)) return *m;
    // A reference cannot stand for "none", so an unknown type ends in an exception.
    throw std::invalid_argument("no designer report " + std::string(type));
}

// Functions without parameters, one for each report, because the registry takes a function's
// address and has no place for a member.
void PrintGLTransSC() { runDesignerReport(kTrans); }
void PrintCheckRegisterSC() { runDesignerReport(kCheckRegister); }
void PrintTrialBalanceSC() { runDesignerReport(kTrialBalance); }
void PrintAccountListSC() { runDesignerReport(kAccountList); }
void PrintGLDetailSC() { runDesignerReport(kDetail); }

// Registered under the upper-case name, by which the report can be started without including this
// code.
QRV_REGISTER_PROCEDURE("PRINTGLTRANSSC", &PrintGLTransSC);
QRV_REGISTER_PROCEDURE("PRINTCHECKREGISTERSC", &PrintCheckRegisterSC);
QRV_REGISTER_PROCEDURE("PRINTTRIALBALANCESC", &PrintTrialBalanceSC);
QRV_REGISTER_PROCEDURE("PRINTACCOUNTLISTSC", &PrintAccountListSC);
QRV_REGISTER_PROCEDURE("PRINTGLDETAILSC", &PrintGLDetailSC);

}  // namespace qrv
