// The instant check form: a hand check written and printed from the ledger. The check is an entry
// of the batch whose bank line credits the checking account and whose distribution lines say where
// the money went. The form prints the check through the check printer, keeps an audit row of every
// printing and can remember the account's next check number. A check that has been printed is kept
// whatever happens to the form afterwards.
#include <memory>

#include "batches/bank_line.h"
#include "batches/batch_activity_log.h"
#include "batches/batch_procedures.h"
#include "batches/batch_reference.h"
#include "batches/check_audit_log.h"
#include "batches/entry_form_base.h"
#include "batches/entry_lines.h"
#include "batches/entry_period.h"
#include "batches/entry_removal.h"
#include "batches/entry_snapshot.h"
#include "batches/entry_values.h"
#include "batches/instant_check_printing.h"
#include "batches/line_list_columns.h"
#include "batches/lookup_entities.h"
#include "batches/notes_window.h"
#include "batches/payee.h"
#include "batches/record_reads.h"
#include "batches/swap_paper_window.h"
#include "data/glbatch.h"
#include "data/glmaster.h"
#include "data/gltrans.h"
#include "data/systems.h"
#include "frame/procedure_frame.h"
#include "runtime/windows/browse.h"
#include "runtime/windows/display.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/date.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"
#include "runtime/windows/update_buttons.h"
#include "suite/records/notes.h"
#include "suite/records/payables.h"
#include "suite/records/payroll.h"
#include "suite/records/postlog.h"
#include "suite/records/receivables.h"
#include "suite/services/entity_notes.h"
#include "suite/services/call_globals.h"
#include "suite/services/report_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/play_training.h"

namespace qrv {

namespace {

// A number field holding this word is not empty, so the empty-number test lets it through;
// printCheckNow compares against it separately and refuses to print.
constexpr const char* kUnassigned = "Unassigned";
constexpr long long kHighestCheckNumber = 999999999999LL;  // the spin's arrows stay within twelve digits

// Display values that have no field of their own in the entry's records. The window's controls and
// CheckForm both work on one instance: showCompany, showPeriod and showLine write here and the
// controls show the result, so it has to outlive both of them.
struct CheckFormValues {
    Str<40> companyName;
    Str<30> companyAddress;
    Str<60> cityStateZip;
    Str<14> companyPhone;
    Str<35> periodDescription;
    Str<40> subsidiary;
    Dec<15, 2> quantity;
    Dec<15, 2> amount;
};

// The checking accounts in two columns: the number (12 characters) and the description (30).
std::vector<std::vector<std::string>> checkingAccounts(std::vector<std::string>& stored) {
    std::vector<std::vector<std::string>> rows;
    LocalRecord<GLMASTERRecord> account;
    // The walk follows the account key, so the drop list comes out in that key's order. Any
    // non-zero result from tryNext ends it, and the accounts gathered so far are returned.
    account.file().set("KEYACCOUNT");
    while (account.file().tryNext() == 0)
        if (account.rec.CheckingAccount == 1) {
            rows.push_back({clip(cutToChars(account.rec.AccountNumber.str(), 12)),
                            clip(cutToChars(account.rec.Description.str(), 30))});
            // The full account number goes into stored at the same position as its row, because
            // the row holds only a cut and clipped copy for show. Both vectors must be pushed
            // together: a row without its stored value would pair the later rows with the wrong
            // accounts.
            stored.push_back(account.rec.AccountNumber.str());
        }
    return rows;
}

void buildWindow(Window& w, CheckFormValues& v) {
    w.string("?SYS:COMPANYNAME:2", "", {8, 6, 200, 10}).use(v.companyName).picture("@s40");
    w.string("?SYS:ADDRESS1", "", {8, 16, 200, 10}).use(v.companyAddress).picture("@s30");
    w.string("?CITYSTATEZIP", "", {8, 26, 200, 10}).use(v.cityStateZip).picture("@s60");
    w.string("?SYS:PHONE", "", {8, 36, 100, 10}).use(v.companyPhone).picture("@s14");
    w.prompt("?PROMPT4", "Payee", {8, 52, 30, 10});
    w.button("?LOOKUPPAYEE", "...", {40, 52, 12, 12});
    w.entry("?GLTG:PAYEE1", {56, 52, 200, 10}, GLTG.Payee1, "@s50");
    w.entry("?GLTG:PAYEE2", {56, 64, 200, 10}, GLTG.PAYEE2, "@s50");
    w.entry("?GLTG:PAYEE3", {56, 76, 200, 10}, GLTG.PAYEE3, "@s50");
    w.button("?NOTES", "Notes...", {262, 52, 50, 14});
    w.entry("?GLTG:PAYEE4", {56, 88, 200, 10}, GLTG.PAYEE4, "@s50");
    w.prompt("?PROMPT7", "Checking Account", {8, 104, 60, 10});
    std::vector<std::string> stored;
    // The accounts are read once, while the window is being built, so an account flagged as
    // checking later does not appear until the form is opened again.
    std::vector<std::vector<std::string>> accounts = checkingAccounts(stored);
    w.dropList("?GLTG:CHECKACCOUNT", {70, 104, 180, 12}, GLTG.CHECKACCOUNT)
        .itemsInColumns(std::move(accounts), std::move(stored));
    w.prompt("?GLTG:CHECKNUMBER:Prompt", "Check Number", {250, 6, 50, 10});
    w.spin("?GLTG:CHECKNUMBER", {302, 6, 60, 10}, GLTG.CheckNumber, "@s12").range(0, kHighestCheckNumber);
    w.prompt("?GLTG:DATE:Prompt", "Date", {250, 20, 50, 10});
    w.spin("?GLTG:DATE", {302, 20, 50, 10}, GLTG.DATE, "@d1").range(1, kLastDay);
    w.prompt("?GLTG:CHECKAMOUNT:Prompt", "Amount", {250, 36, 50, 10});
    w.entry("?GLTG:CHECKAMOUNT", {302, 36, 70, 10}, GLTG.CHECKAMOUNT, "@n-19.2");
    w.prompt("?GLTG:FISCALPERIOD:Prompt", "Fiscal Period", {260, 104, 50, 10});
    w.spin("?GLTG:FISCALPERIOD", {312, 104, 40, 10}, GLTG.FISCALPERIOD, "@n_6b");
    w.string("?FISCALPERIODDESCRIPTION", "", {260, 116, 150, 10}).use(v.periodDescription).picture("@s35");
    w.prompt("?GLTG:DESCRIPTION:Prompt", "Memo:", {8, 120, 30, 10});
    w.entry("?GLTG:DESCRIPTION", {40, 120, 210, 10}, GLTG.Description, "@s50");
    Control& detail = w.group("?GROUP1", "Distribution Detail", {4, 134, 412, 130});
    // The six columns stand in the same order as the six addField calls in Init, so a column added
    // or moved here must be added or moved there too. The third one changes its heading with
    // GENERIC but takes its content from v_.subsidiary either way.
    w.list("?BROWSE:2", {8, 144, 404, 96})
        .columns({{"Line", 20, "@n4"},
                  {"Account", 44, "@s12"},
                  {GENERIC.load() ? "Account Name" : "Subsidiary", 100, "@s40"},
                  {"Description", 100, "@s30"},
                  {"Quantity", 50, "@n-18.2"},
                  {"Amount", 60, "@n-19.2"}})
        .in(detail);
    w.prompt("?PROMPT6", "Not Yet Reconciled:", {200, 246, 80, 10});
    // Bound to the shared entry values instead of to CheckFormValues. showTotals writes the figure
    // and redraws this one control; the OK and print tests then read the same figure.
    w.string("?DEBITCREDITDIFFERENCE", "", {282, 246, 80, 10})
        .use(entryValues().DebitCreditDifference)
        .picture("@n-21.2");
    addUpdateButtons(w, {8, 244, 45, 14}, {.step = {49, 0}, .upperCase = true});
    w.button("?TRAINING", "", {8, 272, 14, 14}).icon("training.ico").tip("Play training video");
    w.button("?OK", "OK", {270, 272, 45, 14}).makeDefault();
    w.button("?CANCEL", "Cancel", {320, 272, 45, 14});
    w.button("?HELP", "Help", {370, 272, 45, 14});
    w.button("?PRINT", "Print Check Now!", {150, 272, 80, 14});
    w.button("?POPCALENDAR", "...", {354, 20, 12, 12});
    w.button("?CALLLOOKUP", "...", {354, 104, 12, 12});
}

// Words the reprint question: 1 gives "once", 2 gives "twice" and 3 gives "3 times". The caller
// asks only when the count is above zero.
std::string timesText(int count) {
    if (count == 1) return "once";
    if (count == 2) return "twice";
    return std::to_string(count) + " times";
}

// Holds one check in the shared GLTG header and its lines in GLTB. Init prepares the entry and the
// list, TakeAccepted sends each control to its handler, and showTotals keeps the undistributed
// figure current. Saving and printing both go through saveCheck, so the bank line and the header
// are stored by the same steps on either route.
class CheckForm : public EntryFormBase {
public:
    CheckForm(Window& w, FileManager& file, View& lines, CheckFormValues& v)
        : EntryFormBase(w, file,
                        {.procedureName = "UpdateInstantCheck",
                         .helpTopic = "html/GL_Instant_Check.htm",
                         .captions = {"Adding an Instant Check", "Changing an Instant Check", "View Record"},
                         .firstField = "?GLTG:PAYEE1"}),
          lines_(lines),
          v_(v) {}

    int Init() override {
        // The steps of Init build on each other: the header must be ready before the bank line is
        // added or looked up, and the group id must be known before the list reads its lines. A
        // failure on the way returns before list_ exists.
        if (int level = openEntryForm()) return level;
        Window& w = window();
        showCompany();
        // This value is shared through entryValues() and outlives a single form, so it is cleared
        // to keep an earlier entry's line description out of this check.
        entryValues().LastLineDescription = "";
        if (!primeRequest()) return Level::DealtWith;
        Reset();  // the controls show the check before any handler reads them back
        if (Request == InsertRecord) {
            // A new check gets its bank line straight away, before anything is typed. Later steps
            // rewrite that line by its id, so the form does not open if adding it fails.
            if (!addTheBankLine()) return Level::DealtWith;
        } else {
            // Taken before the user can change anything, since closing puts the entry back when
            // the form is left without a save or a printing.
            takeSnapshot();
            bankLineId_ = bankLineOf(GLTG.GROUPID);
            // A stored check that carries a receipt number keeps its amount: the field is locked,
            // while the distribution can still be edited and must still add up to it.
            if (GLTG.ReceiptNumber != 0) w["?GLTG:CHECKAMOUNT"].disable();
        }
        if (Request == ViewRecord) w["?PRINT"].disable();
        rangePeriodField();
        showPeriod();

        // The list gets two callbacks. showLine turns the current GLTB record into the signed
        // values the columns show, and showTotals works out the undistributed amount again.
        list_ = std::make_unique<EntryLineList>(
            *this, w.id("?BROWSE:2"), lines_, [this] { showLine(); }, [this] { showTotals(); });
        list_->addField(GLTB.LINENO, "@n4");
        list_->addField(GLTB.AccountNumber);
        list_->addField(v_.subsidiary);
        list_->addField(GLTB.Description);
        list_->addField(v_.quantity, "@n-18.2");
        list_->addField(v_.amount, "@n-19.2");
        listEntryLines(*list_);
        // Lines that carry a check number are left out, so the list holds just the distribution
        // lines the user enters.
        list_->setFilter("GLTB:CheckNo=''");
        // When viewing, the insert and change buttons are not tied to the list, and Run refuses a
        // line request as well. Delete is not set here because TakeAccepted handles that button
        // through deleteLine.
        if (Request != ViewRecord) list_->setButtons({.insert = w.id("?INSERT"), .change = w.id("?CHANGE")});
        list_->Init();
        w.alert(Key::Insert);
        pressOnF2("?GLTG:PAYEE1", "?LOOKUPPAYEE");
        pressOnF2("?GLTG:DATE", "?POPCALENDAR");
        pressOnF2("?GLTG:FISCALPERIOD", "?CALLLOOKUP");
        return showEntry();
    }

    void PrimeFields() override {
        // The order matters: the default account from the setup record has to be in GLTG before
        // takeAccountsNextCheck looks up that account's number. If the account is not found, the
        // check number stays as the header priming left it and no message appears; the user can
        // still type one.
        primeEntryHeader();
        GLTG.INSTANTCHECK = 1;
        if (auto setup = readSetupRecord()) GLTG.CHECKACCOUNT = setup->CheckingAccount.str();
        takeAccountsNextCheck();
    }

    int TakeNewSelection() override {
        Window& w = window();
        // The level from periodAccepted is dropped here, so the base class still handles the
        // selection when the period is zero. In TakeAccepted the same level is returned and stops
        // the event.
        if (w.field() == w.id("?GLTG:FISCALPERIOD")) periodAccepted();
        if (w.field() == w.id("?GLTG:CHECKACCOUNT")) accountChosen();
        return Form::TakeNewSelection();
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        auto is = [&](const char* equate) { return field == w.id(equate); };
        // Only the period test changes this level. The other handlers do their work and fall
        // through to takeOk, except Print, which returns its own level at once and posts an
        // accepted OK itself when it succeeds.
        int level = Level::GoOn;
        if (is("?GLTG:FISCALPERIOD")) level = periodAccepted();
        else if (is("?CALLLOOKUP")) pickThePeriod();
        else if (is("?POPCALENDAR")) pickDate();
        else if (is("?GLTG:CHECKACCOUNT")) accountChosen();
        else if (is("?GLTG:CHECKAMOUNT") && !AcceptAll) amountAccepted();
        else if (is("?LOOKUPPAYEE")) lookUpPayee();
        else if (is("?DELETE")) deleteLine();
        else if (is("?NOTES")) openNotes();
        else if (is("?TRAINING")) playTrainingVideo(w, "instantchecks");
        else if (is("?PRINT")) return printCheckNow();
        if (level != Level::GoOn) return level;
        return takeOk();
    }

    using RecordForm::Run;
    // The distribution list's form.
    int Run(int, int request) override {
        // A viewed check refuses every line request before the shared request or the line number
        // is touched.
        if (Request == ViewRecord) return RequestCancelled;
        // New lines are numbered after the highest one in the group: if that is 3, the new line
        // gets 4. Gaps left by deleted lines are not filled.
        if (request == InsertRecord) entryValues().NextLineNumber = highestLineNumber(GLTG.GROUPID) + 1;
        // Brings what was typed in the header into GLTG before the line form opens and works with
        // the same shared records.
        Update();
        globalRequest() = request;
        UpdateCheckDetail();
        return globalResponse();
    }

protected:
    bool saveEntry() override { return saveCheck(); }

private:
    void setUpFrame() override {
        Window& w = window();
        keepHistory({{"?GLTG:PAYEE1", 16},
                     {"?GLTG:PAYEE2", 17},
                     {"?GLTG:PAYEE3", 18},
                     {"?GLTG:PAYEE4", 19},
                     {"?GLTG:CHECKACCOUNT", 15},
                     {"?GLTG:CHECKNUMBER", 13},
                     {"?GLTG:DATE", 5},
                     {"?GLTG:CHECKAMOUNT", 14},
                     {"?GLTG:FISCALPERIOD", 3},
                     {"?GLTG:DESCRIPTION", 27}});
        // The frame can be absent, in which case the form runs without the navigation, edit menu,
        // letter case and remembered entries it offers.
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) {
            frame->useNavigation({w.id("?OK")});
            frame->useEditMenu();
            for (int line = 1; line <= 4; ++line)
                frame->useLetterCase(w.id("?GLTG:PAYEE" + std::to_string(line)),
                                     line == 1 ? "GLTG:Payee1" : "GLTG:Payee" + std::to_string(line));
            for (const char* equate : {"?GLTG:CHECKNUMBER", "?GLTG:DESCRIPTION", "?GLTG:PAYEE1", "?GLTG:PAYEE2",
                                       "?GLTG:PAYEE3", "?GLTG:PAYEE4"})
                frame->rememberEntries(w.id(equate), equate);
        }
    }

    // The line's subsidiary, and its amount and quantity as the check's distribution: credits negative.
    void showLine() {
        // The sign exists only in the display values; the record keeps its amount and its credit
        // or debit mark. A debit of 125.00 shows as 125.00 and a credit of 125.00 as -125.00, and
        // the quantity follows the same rule.
        const bool credit = kindOf<DebitCredit>(GLTB.CREDITDEBIT.str()) == DebitCredit::Credit;
        v_.subsidiary = subsidiaryDescription(GLTB);
        v_.amount = credit ? -GLTB.AMOUNT.value() : GLTB.AMOUNT.value();
        v_.quantity = credit ? -GLTB.SUBSIDIARYQUANTITY.value() : GLTB.SUBSIDIARYQUANTITY.value();
    }

    void showCompany() {
        std::optional<SYSTEMSRecord> setup = readSetupRecord();
        // Without a setup record the company lines stay empty and the form still opens.
        if (!setup) return;
        v_.companyName = setup->COMPANYNAME.str();
        v_.companyAddress = setup->ADDRESS1.str();
        v_.cityStateZip = clip(setup->City.str()) + ", " + setup->State.str() + "  " + setup->Zip.str();
        v_.companyPhone = setup->PHONE.str();
    }

    bool addTheBankLine() {
        return UnitOfWork({&GLTRANSBRecord::descriptor()}, "Insert")
            .run([&] { return addBankLine(GLTG, bankLineId_); })
            .ok();
    }

    // ---- the header ----

    void showPeriod() override {
        std::optional<GLFISCALRecord> period = readPeriod(GLTG.FISCALPERIOD);
        // The label stored in the header and the description on the screen come from the same
        // record, so they change together. passesOkTests later judges the period by this
        // description.
        if (period) {
            GLTG.FPLABEL = period->FPLabel;
            v_.periodDescription = periodDescription(*period);
        }
        Reset();
    }

    int periodAccepted() {
        Update();
        // Zero means no period has been chosen. The user is told and sent back to the field, and
        // DealtWith keeps TakeAccepted from going on to takeOk.
        if (GLTG.FISCALPERIOD == 0) {
            message("Please Select a Valid Fiscal Period", "Select Fiscal Period", Icon::Exclamation, Button::Ok, 0,
                    true);
            window().select("?GLTG:FISCALPERIOD");
            return Level::DealtWith;
        }
        showPeriod();
        return Level::GoOn;
    }

    // A new check takes the next check number of the account it is drawn on.
    bool takeAccountsNextCheck() {
        auto account =
            readRecord<GLMASTERRecord>("KEYACCOUNT", [](GLMASTERRecord& m) { m.AccountNumber = GLTG.CHECKACCOUNT; });
        // False leaves the current check number untouched, and each caller decides whether that
        // deserves a message.
        if (!account) return false;
        GLTG.CheckNumber = account->NEXTCHECK.value().toString();
        return true;
    }

    void accountChosen() {
        Update();
        // A stored check keeps its number when its account changes. The pass that accepts all
        // fields is left out too, since it would otherwise replace a number the user typed with
        // the account's next one.
        if (Request != InsertRecord || AcceptAll) return;
        if (!takeAccountsNextCheck()) message("ERROR()=" + lastFileError().text);
        Reset();
    }

    void amountAccepted() {
        (void)UnitOfWork({&GLTRANSBRecord::descriptor()}, "Save").run([&] {
            // The result is dropped on purpose: saveCheck rewrites the same bank line again, and a
            // failure there does stop the save.
            return rewriteBankLine(GLTG, bankLineId_);
        });
        showTotals();
    }

    void lookUpPayee() {
        Update();
        // REPORTFILTER carries the filter into the lookup and the chosen party back out. It
        // therefore has to be read before it is cleared, and it is cleared so that the next user
        // of this shared value does not find the party in it.
        REPORTFILTER.set(Str<3000>(std::string(kInstantCheckFilter)));
        LookupEntities();
        const std::optional<ChosenParty> party = chosenPartyOf(REPORTFILTER.get().str());
        REPORTFILTER.set(Str<3000>());
        if (party) takePayee(GLTG, *party);
        Reset();
    }

    // ---- the distribution ----

    void showTotals() {
        // These totals cover the distribution lines alone, while saveCheck puts the whole group's
        // totals into the same two fields before storing. The difference is zero when a 500.00
        // check has 500.00 distributed, and both OK and Print demand that.
        const EntryTotals distribution = entryTotals(groupLines(GLTG.GROUPID, true));
        GLTG.DEBITS = distribution.debits;
        GLTG.CREDITS = distribution.credits;
        // Comes before the difference is worked out, so that an amount just typed is the one
        // compared with the lines.
        Update();
        entryValues().DebitCreditDifference = undistributedCheckAmount(GLTG.CHECKAMOUNT.value(), distribution);
        window()["?DEBITCREDITDIFFERENCE"].display();
    }

    void deleteLine() {
        // The list is read again only after a real deletion; the totals are worked out in either
        // case.
        if (deleteHighlightedLine(*list_)) list_->resetFromFile();
        showTotals();
    }

    void openNotes() {
        showNotes(kGroupNotesEntity, notesKey(GLTG.GROUPID),
                  "Notes for Unposted Instant GL Check to " + padTo(GLTG.Payee1.str(), 50));
    }

    // ---- saving ----

    bool saveCheck() {
        return UnitOfWork({&GLTRANSGROUPRecord::descriptor(), &GLTRANSBRecord::descriptor()}, "Save")
            .run([&] {
                // The bank line is rewritten first so that the totals below count it with the
                // final amount. For a 500.00 check fully distributed as debits, the header gets
                // 500.00 in debits from the distribution and 500.00 in credits from the bank line.
                // A failed step returns its result, the later steps are skipped and the caller
                // gets false.
                if (Result r = rewriteBankLine(GLTG, bankLineId_); r.failed()) return r;
                const EntryTotals totals = entryTotals(groupLines(GLTG.GROUPID));
                GLTG.DEBITS = totals.debits;
                GLTG.CREDITS = totals.credits;
                if (Result kept = keepEntry(); kept.failed()) return kept;
                return updateFile().updated("Saving GLTransGroup");
            })
            .ok();
    }

    bool passesOkTests() override {
        Window& w = window();
        // The tests that simply refuse come first and the questions last, so the user is not asked
        // to confirm a check that could not be saved anyway.
        showTotals();
        if (!entryValues().DebitCreditDifference.value().isZero()) {
            message("The total of all detail items does not match the check amount.", "OUT OF BALANCE!",
                    Icon::Exclamation, Button::Ok, 0, true);
            return false;
        }
        if (!periodTakesEntries(v_.periodDescription)) return false;
        if (GLTG.CheckNumber.empty()) {
            w.select("?GLTG:CHECKNUMBER");
            return false;
        }
        // The buttons are No then Yes, so 2 is the answer that goes on and anything else refuses.
        // The employee question below is asked only when there is no vendor, so at most one of the
        // two appears.
        if (GLTG.VendorID != 0 && message(vendorHistoryText(), "No Vendor History Will Be Generated, Save Anyway?",
                                          Icon::Question, "&No|&Yes") != 2)
            return false;
        if (GLTG.VendorID == 0 && GLTG.EmployeeID != 0 &&
            message(employeeHistoryText(), "No Employee History Will Be Generated, Save Anyway?", Icon::Question,
                    "&No|&Yes") != 2)
            return false;
        return true;
    }

    static std::string vendorHistoryText() {
        return "You have selected Vendor " + std::to_string(GLTG.VendorID) + " as the payee on this|" +
               "Instant Check. Please be aware that a GL Instant Check|" +
               "WILL NOT place an entry in the vendor history for this |" +
               "vendor. If you would like the system to create a paid |" +
               "invoice record in this vendor's history, please cancel |" +
               "this instant check and enter it as a paid A/P Invoice.||" +
               "Do you wish to proceed and save this instant check?";
    }

    static std::string employeeHistoryText() {
        return "You have selected Employee " + std::to_string(GLTG.EmployeeID) + " as the payee on this|" +
               "Instant Check. Please be aware that a GL Instant Check|" +
               "WILL NOT place an entry in the payroll history for this |" +
               "employee. If you would like the system to record this |" +
               "payment as part of the employee's compensation, please |" +
               "cancel this instant check and enter it as a handcheck.|" + "in the Timesheet Entry window.||" +
               "Do you wish to proceed and save this instant check?";
    }

    void logSave(bool adding, bool wasChanged) override {
        const std::string text = " to " + clip(GLTG.Payee1.str()) + " for " +
                                 checkAmountText(GLTG.CHECKAMOUNT.value()) + " in batch " + GLTG.BATCHID.str();
        // A stored check that is saved without a change leaves no row in the activity log.
        if (adding) logBatchActivity("Added a new instant check" + text);
        else if (wasChanged) logBatchActivity("Changed instant check" + text);
    }

    // ---- printing ----

    int printCheckNow() {
        Window& w = window();
        // What is on the screen and the undistributed amount are both brought up to date first,
        // because the tests below read GLTG and the shared difference.
        Update();
        showTotals();
        if (GLTG.Payee1.empty()) return selectField("?GLTG:PAYEE1");
        if (GLTG.CheckNumber.empty()) return selectField("?GLTG:CHECKNUMBER");
        if (sameText(GLTG.CheckNumber.str(), kUnassigned)) {
            message("Please assign a check number before printing|this instant check.", "Check Number Anassigned",
                    Icon::Asterisk);
            return Level::DealtWith;
        }
        if (GLTG.CHECKAMOUNT.value().isZero()) return selectField("?GLTG:CHECKAMOUNT");
        if (GLTG.CHECKACCOUNT.empty()) return selectField("?GLTG:CHECKACCOUNT");
        // Zero was turned away above, so what gets past this test is a positive amount that the
        // distribution matches exactly.
        if (GLTG.CHECKAMOUNT.value().isNegative() || !entryValues().DebitCreditDifference.value().isZero()) {
            message("The total of all detail items does not match the check amount.", "OUT OF BALANCE!",
                    Icon::Exclamation);
            return Level::DealtWith;
        }
        if (!payeeCautionPassed()) return Level::DealtWith;
        if (GLTG.CHECKPRINTED > 0 &&
            message("This check has already been generated " + timesText(GLTG.CHECKPRINTED) + ".|" +
                        "If you choose to reprint this check, be sure |" +
                        "to void the existing check.  Are you sure you |" + "wish to reprint the check?",
                    "Re-Print Check?", Icon::Question, "&No|&Yes") != 2)
            return Level::DealtWith;
        const int copies = message("How many copies of the check would you like to print?", "Indicate Number of Copies",
                                   Icon::Question, "&1 Copy|&2 Copies|&3 Copies|&Alignment|&Cancel");
        // The answer is the button's position: 1 to 3 are the copies, 4 is the alignment and 5 is
        // Cancel. The alignment print ends here, so it neither saves the check nor counts as a
        // printing.
        if (copies == 4) {
            globalRequest() = NoRequest;
            PrintAlignmentAPCheck();
            return Level::DealtWith;
        }
        if (copies < 1 || copies > 3) return Level::DealtWith;
        // Saved before printing because the check printer is handed just the group id, so what it
        // prints has to come from the stored entry.
        if (!saveCheck()) return Level::DealtWith;
        if (!printCopies(copies)) return Level::DealtWith;
        printedOnce_ = true;  // a printed check stays stored, whatever happens to the form now
        // If the count cannot be stored, the form stays open, and neither the next-number question
        // nor the automatic OK follows. The flag set above still keeps the entry.
        if (!countThePrinting()) return Level::DealtWith;
        rememberNextCheckNumber();
        // Acts as if the user had pressed OK, so a printed check leaves the form by the ordinary
        // route.
        w.post(Ev::Accepted, OkControl);
        return Level::DealtWith;
    }

    int selectField(const char* equate) {
        window().select(equate);
        return Level::DealtWith;
    }

    bool payeeCautionPassed() {
        std::string to, name;
        // The first id that is set decides: employee, then vendor, then customer. If that id has
        // no record, the remaining ones are not tried and the check goes on without a caution, as
        // it does for a payee with no id.
        if (GLTG.EmployeeID != 0) {
            if (auto e =
                    readRecord<PREMPRecord>("KEYEMPLOYEEID", [](PREMPRecord& r) { r.EMPLOYEEID = GLTG.EmployeeID; }))
                return askCaution("It looks like you are attempting to print a check |to Employee #" +
                                  std::to_string(GLTG.EmployeeID) + ", " + clip(e->FULLNAME.str()) + ".||" +
                                  "Keep in mind that printing a check to an employee |" +
                                  "using a GL Instant Check will NOT track any of |" +
                                  "themoney paid to the employee through the |" + "payroll system.||" +
                                  "Are you sure you want to pay the employee in this |" + "manner?");
        } else if (GLTG.VendorID != 0) {
            if (auto v =
                    readRecord<APVENDORRecord>("KEYVENDORID", [](APVENDORRecord& r) { r.VENDORID = GLTG.VendorID; }))
                return askCaution(
                    "It looks like you are attempting to print a check |to Vendor #" + std::to_string(GLTG.VendorID) +
                    ", " + padTo(v->VENDORNAME.str(), 50) + ".||" + "Keep in mind that printing a check to a vendor |" +
                    "using a GL Instant Check will NOT track any of |" + "the money paid to the vendor through the  |" +
                    "Accounts Payable system.||" + "Are you sure you want to pay the vendor in this |" + "manner?");
        } else if (GLTG.CustomerID != 0) {
            if (auto c =
                    readRecord<ARCUSTRecord>("KEYCUSTOMERID", [](ARCUSTRecord& r) { r.CUSTOMERID = GLTG.CustomerID; }))
                return askCaution("It looks like you are attempting to print a check to|to Customer #" +
                                  std::to_string(GLTG.CustomerID) + ", " + clip(c->CUSTOMERNAME.str()) + ".||" +
                                  "Keep in mind that printing a check to a customer  |" +
                                  "using a GL Instant Check will NOT track any of |" +
                                  "the money paid to the customer through the |" + "Accounts Receivable system.||" +
                                  "Are you sure you want to pay the customer in this |" + "manner?");
        }
        return true;
    }

    static bool askCaution(const std::string& text) {
        // Yes is the first button here, so 1 means go on, unlike the No and Yes questions
        // elsewhere in the form where 2 does.
        return message(text, "Caution", Icon::Asterisk, "&Yes|&No") == 1;
    }

    // The check printer once per copy, between the two paper swaps; true when a copy was printed.
    bool printCopies(int copies) {
        REPORTFILTER.set(Str<3000>(std::to_string(GLTG.GROUPID)));
        // The mode is set just before each swap window: "C" ahead of the copies and "P" after
        // them. The second swap runs even when no copy was printed.
        entryValues().SwapPaperMode = "C";
        SwapPaperWindowGL();
        DECIMALVARIABLE.set(Dec<11, 2>(2));
        ACCOUNTFIELD.set(Str<10>(GLTG.CHECKACCOUNT.str()));
        DISABLEPRINTFROMPREVIEW.set(uint8_t{0});
        bool printed = false;
        for (int copy = 0; copy < copies; ++copy) {
            // Set again for each copy, so that every run starts from this check's group id even if
            // the run before it changed the shared filter.
            REPORTFILTER.set(Str<3000>(std::to_string(GLTG.GROUPID)));
            globalRequest() = NoRequest;
            PrintAPChecks();
            // One completed copy is enough: if the first of three completes and the others are
            // cancelled, the result is still true, because a paper check exists.
            printed = printed || globalResponse() == RequestCompleted;
        }
        DECIMALVARIABLE.set(Dec<11, 2>(0));
        REPORTFILTER.set(Str<3000>());
        entryValues().SwapPaperMode = "P";
        SwapPaperWindowGL();
        return printed;
    }

    // One more printing of the check, with its audit row, as one.
    bool countThePrinting() {
        // Raised once per print request, not per copy, so three copies add 1. It changes before
        // the unit of work so that the header is stored with the new count, and it is lowered
        // again if the unit fails, to match what is on file.
        GLTG.CHECKPRINTED = static_cast<uint8_t>(GLTG.CHECKPRINTED + 1);
        std::string text = "InstantCheck  " + checkAuditDetails(GLTG);
        if (!GLTG.Description.empty()) text += "  Memo: " + padTo(GLTG.Description.str(), 50);
        const Result counted =
            UnitOfWork({&GLTRANSGROUPRecord::descriptor(), &POSTLOGRecord::descriptor()}, "Print").run([&] {
                if (Result r = addCheckAuditRow(CheckAuditKind::Printed, text); r.failed()) return r;
                if (Result kept = keepEntry(); kept.failed()) return kept;  // a printed check stays
                return updateFile().updated("Saving GLTransGroup");
            });
        if (counted.ok()) return true;
        GLTG.CHECKPRINTED = static_cast<uint8_t>(GLTG.CHECKPRINTED - 1);
        return false;
    }

    void rememberNextCheckNumber() {
        // The number is kept as text, so it is converted before adding one: "1041" offers 1042.
        const long long next = Decimal::fromString(clip(GLTG.CheckNumber.str())).toLong() + 1;
        if (message("Do you want the system to remember that " + std::to_string(next) + " is the next |" +
                        "available check number for account number " + clip(GLTG.CHECKACCOUNT.str()) + "?",
                    "Remember Check Number?", Icon::Question, "&Yes|&No") != 1)
            return;
        LocalRecord<GLMASTERRecord> account;
        account.rec.AccountNumber = GLTG.CHECKACCOUNT;
        // The account is read again by its key just before the update, and only its next check
        // number is changed. A missing account ends this quietly, while a failed update is
        // reported; the printed check stands in both cases.
        if (account.file().tryFetch("KEYACCOUNT") != 0) return;
        account.rec.NEXTCHECK = next;
        if (account.file().tryUpdate() != 0) message(account.file().errorText() + " Saving GLMaster");
    }

    // ---- closing ----

    // A check closed without being saved or printed leaves the entry as the form found it.
    void closing() override {
        if (!accepted_ && !printedOnce_) putEntryBack();
    }

    View& lines_;
    CheckFormValues& v_;
    std::unique_ptr<EntryLineList> list_;
    // Id of the check's bank line, zero until Init adds the line or finds the stored one.
    // amountAccepted and saveCheck rewrite the line by this id.
    uint32_t bankLineId_ = 0;
    bool printedOnce_ = false;
};

}  // namespace

void UpdateInstantCheck() {
    // The values and the view are declared ahead of the window and the form that refer to them, so
    // they are destroyed after both. The caller learns the outcome through globalResponse().
    CheckFormValues values;
    View lines(GLTB);
    Window w("Update the GLTransGroup File", {0, 0, 420, 292});
    buildWindow(w, values);
    CheckForm form(w, access(GLTG), lines, values);
    globalResponse() = form.Run();
}

}  // namespace qrv
