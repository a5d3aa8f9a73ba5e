// The journal entry form: the entry's header and its lines, with the balance and period tests of
// OK. Lines are added, changed and deleted through the line form while the entry is open; a
// cancelled new entry takes its lines and notes with it, and a cancelled change puts the entry's
// lines, notes and links back exactly as they were when the form opened.
#include <memory>

#include "batches/batch_activity_log.h"
#include "batches/batch_procedures.h"
#include "batches/batch_reference.h"
#include "batches/browse_reversing_entries.h"
#include "batches/entry_form_base.h"
#include "batches/entry_lines.h"
#include "batches/entry_period.h"
#include "batches/entry_removal.h"
#include "batches/entry_snapshot.h"
#include "batches/entry_values.h"
#include "batches/journal_table.h"
#include "batches/line_list_columns.h"
#include "batches/notes_window.h"
#include "batches/posted_journal.h"
#include "batches/reversing_entry.h"
#include "data/glbatch.h"
#include "data/gltrans.h"
#include "data/systems.h"
#include "frame/procedure_frame.h"
#include "runtime/windows/browse.h"
#include "runtime/windows/display.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"
#include "runtime/windows/update_buttons.h"
#include "suite/records/installation_files.h"
#include "suite/records/notes.h"
#include "suite/services/entity_notes.h"
#include "suite/services/call_globals.h"
#include "suite/services/session_globals.h"

namespace qrv {

namespace {

constexpr std::string_view kEntryFormHelpTopic = "html/GL_Transactions.htm#gl_insert_or_change_a_group_of_transactions";

// The window's own values besides the entry.
struct EntryFormValues {
    // Filled by showPeriod and also read by the OK tests, so it is more than a caption.
    Str<35> periodDescription;
    Str<50> journal;  // the journal table's entry
    // The line list's computed columns.
    Str<40> subsidiary;
    // Shortened for the column; the line keeps its own check number.
    Str<8> checkShown;
    Str<30> descriptionShown;
    // showLine fills one of these two for each line and sets the other to zero, which its picture
    // leaves blank.
    Dec<15, 2> debit;
    Dec<15, 2> credit;
    Dec<15, 2> debitDifference;
    Dec<15, 2> creditDifference;
};

// The controls are bound straight to GLTG and to v, so both must outlive the window. Handlers call
// Update to bring typed values into them and Reset to show values changed in code.
void buildWindow(Window& w, EntryFormValues& v) {
    Control& info = w.group("?GeneralGroup", "General Information", {4, 4, 412, 98});
    w.prompt("?GLTG:FISCALPERIOD:Prompt", "Fiscal Period", {10, 16, 50, 10}).in(info);
    w.spin("?GLTG:FISCALPERIOD", {62, 16, 40, 10}, GLTG.FISCALPERIOD, "@n_6b").in(info);
    w.button("?CALLLOOKUP", "...", {104, 16, 12, 12}).in(info);
    w.string("?FiscalPeriodDescription", "", {120, 16, 120, 10}).use(v.periodDescription).in(info);
    w.prompt("?GLTG:DATE:Prompt", "Date", {250, 16, 30, 10}).in(info);
    w.entry("?GLTG:DATE", {282, 16, 50, 10}, GLTG.DATE, "@d1").in(info);
    w.button("?POPCALENDAR", "...", {334, 16, 12, 12}).in(info);
    w.prompt("?LOC:JournalID:Prompt", "Journal ID", {10, 32, 50, 10}).in(info);
    // The choice lands in v.journal, not in the entry. chooseJournal copies the code into
    // GLTG.JournalID, whose own field below stays hidden unless the journal is user defined.
    w.dropList("?LOC:JournalID", {62, 32, 180, 12}, v.journal).items(journalTableEntries()).in(info);
    w.entry("?GLTG:JournalID", {246, 32, 30, 10}, GLTG.JournalID, "@s3").upper().hide().in(info);
    w.prompt("?GLTG:Description:Prompt", "Description", {10, 48, 50, 10}).in(info);
    w.entry("?GLTG:Description", {62, 48, 280, 10}, GLTG.Description, "@s50").in(info);
    w.check("?GLTG:ADJUSTINGENTRY", "This is an Adjusting Entry", {10, 64, 140, 10}, GLTG.ADJUSTINGENTRY).in(info);
    w.check("?GLTG:AUTOASSIGNJOURNAL", "Auto Assign Journal Number During Posting", {160, 64, 180, 10},
            GLTG.AUTOASSIGNJOURNAL)
        .in(info);
    w.prompt("?GLTG:JOURNALNO:Prompt", "Journal Number", {10, 80, 50, 10}).in(info);
    w.entry("?GLTG:JOURNALNO", {62, 80, 50, 10}, GLTG.JOURNALNO, "@n7b").in(info);
    w.button("?NOTES", "Notes...", {350, 80, 56, 14}).in(info);

    Control& lines = w.group("?TransactionsGroup", "Transactions", {4, 106, 412, 178});
    // The columns are matched by position with the fields Init adds to the list, so a column
    // inserted or moved here needs the same change there.
    w.list("?Browse:2", {8, 116, 404, 100})
        // Every column within the list's width beside its scroll bar: the Credit column in view.
        .columns({{"Line", 18, "@n4"},
                  {"Account", 40, "@s12"},
                  {GENERIC.load() ? "Account Name" : "Subsidiary", 60, "@s40"},
                  {"Check #", 30, "@s8"},
                  {"Date", 34, "@d1"},
                  {"Description", 70, "@s30"},
                  {"Quantity", 40, "@n-18.2b"},
                  {"Debit", 44, "@n-15.2b"},
                  {"Credit", 44, "@n-15.2b"}})
        .in(lines);
    w.prompt("?Totals:Prompt", "Totals:", {200, 220, 34, 10}).in(lines);
    w.string("?GLTG:DEBITS", "", {236, 220, 60, 10}).use(GLTG.DEBITS).picture("@n-15.2").in(lines);
    w.string("?GLTG:CREDITS", "", {300, 220, 60, 10}).use(GLTG.CREDITS).picture("@n-15.2").in(lines);
    w.prompt("?Difference:Prompt", "Difference:", {190, 232, 44, 10}).in(lines);
    // The b in the picture leaves a zero blank: a balanced entry shows no difference, while the
    // totals above still show 0.00.
    w.string("?DebitDifference", "", {236, 232, 60, 10}).use(v.debitDifference).picture("@n-15.2b").in(lines);
    w.string("?CreditDifference", "", {300, 232, 60, 10}).use(v.creditDifference).picture("@n-15.2b").in(lines);
    addUpdateButtons(w, {8, 246, 45, 14}, {.step = {49, 0}, .upperCase = true, .in = &lines});
    w.button("?REVERSESIGNS", "&Reverse Signs", {155, 246, 60, 14}).in(lines);
    w.button("?REVERSINGENTRIES", "Create Reversing Entries", {219, 246, 100, 14}).in(lines);
    w.button("?SENDTO", "", {398, 220, 14, 14}).icon("~sendto.ico").tip("Send List Contents To...").in(lines);
    w.button("?OK", "OK", {265, 264, 45, 14}).makeDefault().in(lines);
    w.button("?CANCEL", "Cancel", {314, 264, 45, 14}).in(lines);
    w.button("?HELP", "Help", {363, 264, 45, 14}).in(lines);
}

// Rewrites every line of the group with `change`; stops at the first write that fails.
template <class Change>
Result rewriteLines(uint16_t group, Change change) {
    LocalRecord<GLTRANSBRecord> line;
    line.rec.GROUPID = group;
    // The walk follows the group key, so the change passed in must leave GROUPID alone.
    line.file().setAt("KEYGROUPID");
    while (line.file().tryNext() == 0 && line.rec.GROUPID == group) {
        // The change returns whether it altered the line; a false spares the write.
        if (!change(line.rec)) continue;
        // Lines written before the failure are not undone here. Callers run this inside a unit of
        // work, which has to cover them all.
        if (Result saved = line.file().updated("Saving GLTransB"); saved.failed()) return saved;
    }
    return {};
}

// Keeps two things in step: the header, held in GLTG until OK, and the lines, which are written to
// the file while the form is open. Init loads the entry and builds the line list, TakeAccepted
// sends each control to its handler, and Run opens the line form. Because the lines are stored
// early, closing has to put them back when the entry is not accepted.
class EntryForm : public EntryFormBase {
public:
    EntryForm(Window& w, FileManager& file, View& lines, EntryFormValues& v)
        : EntryFormBase(
              w, file,
              {.procedureName = "UpdateGLTransGroup",
               .helpTopic = kEntryFormHelpTopic,
               .captions = {"Adding a Group of Transactions", "Changing a Group of Transactions", "View Record"},
               .firstField = "?GLTG:FISCALPERIOD"}),
          lines_(lines),
          v_(v) {}

    int Init() override {
        if (int level = openEntryForm()) return level;
        Window& w = window();
        // The batch decides whether the form goes on to another new entry after each save; logSave
        // acts on it. Viewing never repeats.
        RepeatInsert = GLB.REINSERT == 1 && Request != ViewRecord;
        if (!primeRequest()) return Level::DealtWith;
        Reset();  // the controls show the entry before any handler reads them back
        // Taken before startEntry, which can already alter the header: it may replace the period's
        // label and set the journal number to zero.
        if (Request == ChangeRecord) takeSnapshot();
        startEntry();
        rangePeriodField();

        // The list calls showLine to compute the columns that are not stored and showTotals for
        // the sums, so neither needs a call for each row here.
        list_ = std::make_unique<EntryLineList>(
            *this, w.id("?Browse:2"), lines_, [this] { showLine(); }, [this] { showTotals(); });
        // The first nine fields follow the order of the nine columns in buildWindow. The tenth,
        // RECORDID, has no column.
        list_->addField(GLTB.LINENO, "@n4");
        list_->addField(GLTB.AccountNumber);
        list_->addField(v_.subsidiary);
        list_->addField(v_.checkShown);
        list_->addField(GLTB.TRANSDATE, "@d1");
        list_->addField(v_.descriptionShown);
        list_->addField(GLTB.SUBSIDIARYQUANTITY, "@n-18.2b");
        list_->addField(v_.debit, "@n-15.2b");
        list_->addField(v_.credit, "@n-15.2b");
        list_->addField(GLTB.RECORDID);
        listEntryLines(*list_);
        // A viewed entry gets only the send-to button, so the list has no insert or change command
        // to offer.
        if (Request != ViewRecord)
            list_->setButtons({.insert = w.id("?INSERT"), .change = w.id("?CHANGE"), .sendTo = w.id("?SENDTO")});
        else list_->setButtons({.sendTo = w.id("?SENDTO")});
        // An entry that may only be viewed is not written through its lines' commands either.
        w["?REVERSESIGNS"].disable(Request == ViewRecord);
        w["?REVERSINGENTRIES"].disable(Request == ViewRecord);
        list_->setSendToHeader("Unposted Transactions");
        list_->Init();
        w.alert(Key::Insert);
        pressOnF2("?GLTG:FISCALPERIOD", "?CALLLOOKUP");
        pressOnF2("?GLTG:DATE", "?POPCALENDAR");
        return showEntry();
    }

    void PrimeFields() override { primeEntryHeader(); }

    int TakeNewSelection() override {
        Window& w = window();
        // Moving through the list or the spin box counts as choosing, so the code and the period's
        // description follow before the control is accepted.
        if (w.field() == w.id("?LOC:JournalID")) chooseJournal();
        if (w.field() == w.id("?GLTG:FISCALPERIOD")) showPeriod();
        return Form::TakeNewSelection();
    }

    int TakeAccepted() override {
        Window& w = window();
        // At most one branch below runs. Those for the typed journal code and number are left out
        // while AcceptAll is set, since the one rewrites the lines and the other may ask a
        // question.
        const int field = w.field();
        auto is = [&](const char* equate) { return field == w.id(equate); };
        if (is("?GLTG:FISCALPERIOD")) showPeriod();
        else if (is("?CALLLOOKUP")) pickThePeriod();
        else if (is("?GLTG:DATE")) entryValues().DefaultLineDate = GLTG.DATE;
        else if (is("?POPCALENDAR")) {
            // The default for new lines is renewed here as well, so they start with a date picked
            // from the calendar just as with a typed one.
            pickDate();
            entryValues().DefaultLineDate = GLTG.DATE;
        } else if (is("?LOC:JournalID")) chooseJournal();
        else if (is("?GLTG:JournalID") && !AcceptAll) writeJournalCodeIntoLines();
        else if (is("?GLTG:AUTOASSIGNJOURNAL")) showJournalNumberState();
        else if (is("?GLTG:JOURNALNO") && !AcceptAll) checkJournalNumber();
        else if (is("?REVERSESIGNS")) reverseSigns();
        else if (is("?REVERSINGENTRIES")) createReversingEntries();
        else if (is("?DELETE")) deleteLine();
        else if (is("?NOTES"))
            showNotes(kGroupNotesEntity, notesKey(GLTG.GROUPID), "Notes for Unposted GL Transaction Group");
        // Reached for every control once its own step is done, so OK needs no branch above.
        return takeOk();
    }

    using RecordForm::Run;
    // The line list's form.
    int Run(int, int request) override {
        // Answered as cancelled, so a viewed entry never opens the line form.
        if (Request == ViewRecord) return RequestCancelled;
        EntryValues& values = entryValues();
        if (request == InsertRecord) {
            // Only adding is refused; lines already in such an entry can still be changed.
            if (GLTG.AutoDepreciation == 1) {
                message(
                    "Line items cannot be added to an automatic depreciation|batch by hand. Enter these transactions "
                    "into a separate |transaction group or batch.",
                    "Cannot Insert");
                return RequestCancelled;
            }
            // Done before the highest number is looked up, so that a line about to be deleted does
            // not count.
            removeUnnumberedLine();
            values.NextLineNumber = highestLineNumber(GLTG.GROUPID) + 1;
            values.RepeatLineInsert = GLB.REINSERT ? 1 : 0;
        }
        // Zero means no default has been set yet, and the entry's own date stands in.
        if (values.DefaultLineDate == 0) values.DefaultLineDate = GLTG.DATE;
        // The line form takes no arguments: its request goes in through one global and its answer
        // comes back through another, so both must stay next to the call.
        globalRequest() = request;
        UpdateGLTransB();
        const int response = globalResponse();
        // The line form opens again for the next line until its Cancel ends the cycle.
        if (values.RepeatLineInsert) press("?INSERT");
        return response;
    }

protected:
    // The lines take the entry's journal code and period with the entry, in one unit of work.
    bool saveEntry() override {
        const std::string journal = GLTG.JournalID.str(), label = GLTG.FPLABEL.str();
        const int period = GLTG.FISCALPERIOD;
        return UnitOfWork({&GLTRANSGROUPRecord::descriptor(), &GLTRANSBRecord::descriptor()}, "Save")
            .run([&] {
                Result lines = rewriteLines(GLTG.GROUPID, [&](GLTRANSBRecord& l) {
                    // The code is compared before it is overwritten, so a line that already has it
                    // counts as unchanged.
                    bool changedLine = !sameText(l.JournalID.str(), journal);
                    l.JournalID = journal;
                    // Period and label move together. When the entry goes from period 5 to 6, each
                    // line not at 6 gets both; a line already at 6 with the right code is not
                    // written.
                    if (l.FISCALPERIOD.value() != Decimal(period)) {
                        l.FISCALPERIOD = period;
                        l.FiscalPeriodLabel = label;
                        changedLine = true;
                    }
                    return changedLine;
                });
                if (lines.failed()) return lines;
                // The header is written last, after the lines and this step have succeeded. An
                // early return makes the unit's result a failure, and saveEntry then returns
                // false.
                if (Result kept = keepEntry(); kept.failed()) return kept;
                return updateFile().updated("Saving GLTransGroup");
            })
            .ok();
    }

private:
    void setUpFrame() override {
        Window& w = window();
        keepHistory({{"?GLTG:FISCALPERIOD", 3},
                     {"?GLTG:DATE", 5},
                     {"?GLTG:JournalID", 6},
                     {"?GLTG:Description", 27},
                     {"?GLTG:ADJUSTINGENTRY", 28},
                     {"?GLTG:AUTOASSIGNJOURNAL", 11},
                     {"?GLTG:JOURNALNO", 7}});
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) {
            frame->useNavigation({w.id("?OK")});
            frame->useEditMenu();
            frame->rememberEntries(w.id("?GLTG:Description"), "?GLTG:Description");
            frame->rememberEntries(w.id("?GLTG:JournalID"), "?GLTG:JournalID");
        }
    }

    void showLine() {
        v_.subsidiary = subsidiaryDescription(GLTB);
        v_.checkShown = GLTB.CheckNo.str();
        v_.descriptionShown = GLTB.Description.str();
        // Whatever is not read as a credit is shown under Debit, so each line's amount appears in
        // one column or the other.
        const bool credit = kindOf<DebitCredit>(GLTB.CREDITDEBIT.str()) == DebitCredit::Credit;
        v_.credit = credit ? GLTB.AMOUNT.value() : Decimal();
        v_.debit = credit ? Decimal() : GLTB.AMOUNT.value();
    }

    // What every entry the form shows starts from: the shared values, the journal and the period.
    void startEntry() {
        // Runs when the form opens, after a reversal has been added and before each repeated new
        // entry. The values are shared with the line form, so what the previous entry left in them
        // has to be cleared.
        EntryValues& values = entryValues();
        values.DefaultLineDate = GLTG.DATE;
        values.LastLineDescription = "";
        // Zero means the entry does not continue a posted journal; only a Yes in
        // checkJournalNumber sets it.
        values.AppendLineNumber = 0;
        // Each entry must earn its own acceptance. Otherwise closing would take a repeated new
        // entry for saved because the one before it was.
        accepted_ = false;
        v_.journal = journalEntryOf(GLTG.JournalID.str());
        window()["?GLTG:JournalID"].hide(v_.journal != kUserDefinedJournal);
        showPeriod();
        showJournalNumberState();
    }

    void showPeriod() override {
        // The period may just have been typed or spun, so it is read from the control before the
        // lookup.
        Update();
        std::optional<GLFISCALRecord> period = readPeriod(GLTG.FISCALPERIOD);
        if (period) {
            GLTG.FPLABEL = period->FPLabel;
            v_.periodDescription = periodDescription(*period);
        } else {
            // FPLABEL is left as it was in this case. The OK tests hand this text to
            // periodTakesEntries.
            v_.periodDescription = "DOES NOT EXIST!";
        }
        Reset();
    }

    void chooseJournal() {
        Update();
        const bool userDefined = v_.journal == kUserDefinedJournal;
        window()["?GLTG:JournalID"].hide(!userDefined);
        // The first three characters of the table's entry are the code, so an entry beginning "ABC
        // " gives ABC. A user defined journal keeps the code typed in its own field.
        if (!userDefined) GLTG.JournalID = sub(v_.journal.str(), 1, 3);
        Reset();
    }

    void showJournalNumberState() {
        Window& w = window();
        // Automatic numbering and a typed number exclude each other, so the number is cleared and
        // its field locked together. Unticking the box opens the field again with zero in it.
        if (GLTG.AUTOASSIGNJOURNAL) GLTG.JOURNALNO = 0;
        w["?GLTG:JOURNALNO"].disable(GLTG.AUTOASSIGNJOURNAL != 0);
        w["?GLTG:JOURNALNO:Prompt"].disable(GLTG.AUTOASSIGNJOURNAL != 0);
        Reset();
    }

    // A number not assigned by posting yet goes back to automatic numbering; a number posted before
    // may be continued.
    void checkJournalNumber() {
        const std::optional<SYSTEMSRecord> setup = readSetupRecord();
        // Without a setup record the last number counts as zero, so every number is taken as not
        // used yet.
        const Decimal last = setup ? Decimal(static_cast<long long>(setup->LastJournalNumber)) : Decimal();
        // With 120 as the last number, both 0 and 121 switch to automatic numbering, while 120
        // goes on to the lookup below.
        if (GLTG.JOURNALNO.value().isZero() || GLTG.JOURNALNO.value() > last) {
            message(
                "You have entered either zero or a new Journal Number |which has not been used yet.  The system will "
                "Auto-|Assign a Journal Number during posting.",
                "Auto Assign Journal Number");
            GLTG.AUTOASSIGNJOURNAL = 1;
            showJournalNumberState();
            return;
        }
        const PostedJournal journal = postedJournal(GLTG.JOURNALNO.value());
        // A number within range but with no posted lines has nothing to append to, so it is kept
        // without a question.
        if (journal.highestLine < 1) return;
        if (message(appendQuestion(GLTG.JOURNALNO.value(), journal), "Append to Existing Journal?", Icon::Question,
                    "&Yes|&No") == 1)
            entryValues().AppendLineNumber = static_cast<uint32_t>(journal.highestLine) + 1;
        else window().select("?GLTG:JOURNALNO");
    }

    // ---- the lines ----

    void showTotals() {
        // Added up from the group's stored lines, not from the rows on screen. The sums go into
        // GLTG, to be saved with the header, and the differences into the shared values, where the
        // OK tests read them.
        const EntryTotals totals = entryTotals(groupLines(GLTG.GROUPID));
        GLTG.DEBITS = totals.debits;
        GLTG.CREDITS = totals.credits;
        EntryValues& values = entryValues();
        values.DebitCreditDifference = totals.debitCreditDifference();
        values.DebitDifference = totals.debitDifference();
        values.CreditDifference = totals.creditDifference();
        v_.debitDifference = totals.debitDifference();
        v_.creditDifference = totals.creditDifference();
        // Only these four controls are redrawn, so the rest of the form is left alone while the
        // user may be typing in it.
        for (const char* equate : {"?GLTG:DEBITS", "?GLTG:CREDITS", "?DebitDifference", "?CreditDifference"})
            window()[equate].display();
    }

    void rereadLines() {
        // The list is read again first, then the sums are renewed, so both show the lines as now
        // stored.
        list_->resetFromFile();
        showTotals();
    }

    void removeUnnumberedLine() {
        LocalRecord<GLTRANSBRecord> line;
        line.rec.RECORDID = 0;
        // Finding no such line is the usual case, and the outcome of the delete is not looked at.
        if (line.file().tryFetch("KEYRECORDID") == 0) (void)line.file().tryDeleteRecord();
    }

    void writeJournalCodeIntoLines() {
        const std::string journal = GLTG.JournalID.str();
        const Result written = UnitOfWork({&GLTRANSBRecord::descriptor()}, "Save").run([&] {
            return rewriteLines(GLTG.GROUPID, [&](GLTRANSBRecord& l) {
                l.JournalID = journal;
                // Every line is written, whatever code it had; saveEntry, by contrast, skips lines
                // that already agree.
                return true;
            });
        });
        // After a failure the list stays as it is shown.
        if (written.ok()) rereadLines();
    }

    void reverseSigns() {
        if (list_->rowCount() == 0) return;
        // No comes first among the buttons, so going ahead takes answer 2.
        if (message("This process will reverse the signs of all transactions|listed in the box below. Credits will "
                    "become Debits and |Debits will become Credits.  Are you sure you wish to proceed?",
                    "Confirm Reversing Signs", Icon::Question, "&No|&Yes") != 2)
            return;
        const Result reversed = UnitOfWork({&GLTRANSBRecord::descriptor()}, "Reverse").run([&] {
            return rewriteLines(GLTG.GROUPID, [](GLTRANSBRecord& l) {
                // Only the side changes and the amount stays as it is: a debit of 100.00 becomes a
                // credit of 100.00.
                l.CREDITDEBIT = std::string(letterOf(reversedSide(kindOf<DebitCredit>(l.CREDITDEBIT.str()))));
                return true;
            });
        });
        if (reversed.ok()) rereadLines();
    }

    // The entry as the form holds it, the user's unsaved changes with it, becomes the reversal of the
    // journal picked; the form then shows the entry as it now is and saves it with OK.
    void createReversingEntries() {
        // Typed values must be in GLTG before it is handed to addReversalOfJournal, or the
        // reversal would be built on an older header.
        Update();
        entryValues().VoidMode = 0;
        const uint32_t journal = BrowseReversingEntries(false);
        // Zero means no journal was picked, and the entry is left untouched.
        if (journal == 0) return;
        window().setBusy(true);
        int lines = 0;
        const Result made = addReversalOfJournal(journal, GLTG, lines);
        // Ended before the result is looked at, so the window is not left busy on the failure path
        // or behind its message.
        window().setBusy(false);
        DECIMALVARIABLE.set(Dec<11, 2>(0));
        if (made.failed()) {
            // A failure the user has already been told about is not shown a second time.
            if (!made.wasTold())
                message(made.text() + "|Nothing was reversed.", "Create Reversing Entries", Icon::Exclamation);
            return;
        }
        v_.journal = journalEntryOf(GLTG.JournalID.str());  // before the controls show it: they are read back
        Reset();
        // The entry may now have another date, journal and period, so the defaults for new lines
        // and the state of the controls are set afresh before the lines are read.
        startEntry();
        rereadLines();
    }

    void deleteLine() {
        // The list and sums are read again only if a line was really deleted.
        if (deleteHighlightedLine(*list_)) rereadLines();
    }

    // ---- OK ----

    bool passesOkTests() override {
        Window& w = window();
        // The tests run in the order balance, period, date, journal code, and the first that fails
        // keeps the form open. The difference is the one showTotals last stored, so each change to
        // the lines must be followed by showTotals.
        if (!entryValues().DebitCreditDifference.value().isZero() && !outOfBalanceAllowed()) return false;
        if (!periodTakesEntries(v_.periodDescription)) return false;
        std::optional<GLFISCALRecord> period = readPeriod(GLTG.FISCALPERIOD);
        // Both ends belong to the period: in one running from 1 to 31 March, the 31st passes
        // silently and 1 April asks. Answer 2, Yes, lets the date stand.
        if (period && (GLTG.DATE < period->BeginDate || GLTG.DATE > period->EndDate) &&
            message(
                "The selected date does not fall within the selected|fiscal period.  Are you sure you wish to proceed?",
                "Date - Fiscal Period Mismatch", Icon::Question, "&No|&Yes") != 2)
            return false;
        if (GLTG.JournalID.empty()) {
            w.select("?GLTG:JournalID");
            return false;
        }
        return true;
    }

    static bool outOfBalanceAllowed() {
        LocalRecord<USERFILERecord> user;
        user.rec.USERID = USERID.get().str();
        // A user whose record cannot be read is treated as one without the right to save out of
        // balance.
        const bool mayProceed = user.file().tryFetch("KEYUSERID") == 0 && user.rec.SaveUnbalanced == 1;
        if (!mayProceed) {
            message(
                "The total of all Credits entered does not match the|total of all Debits. This user does not have "
                "sufficient|access to save an out of balance transaction.",
                "OUT OF BALANCE!", Icon::Exclamation, Button::Ok, 0, true);
            return false;
        }
        // Even a user with the right has to confirm; only answer 2, Proceed, lets the entry
        // through.
        return message(
                   "The total of all Credits entered does not match the|total of all Debits. If this is an error, "
                   "please|select FIX and correct the entries; otherwise, select|PROCEED.",
                   "OUT OF BALANCE!", Icon::Exclamation, "&Fix|&Proceed", 1, true) == 2;
    }

    void logSave(bool adding, bool wasChanged) override {
        const std::string batch = GLTG.BATCHID.str();
        if (adding) logBatchActivity("Added a new group of transactions in batch " + batch);
        else if (wasChanged) logBatchActivity("Changed a group of transactions in batch " + batch);
        // The list still shows the lines of the entry just saved, so it is reset along with the
        // shared values.
        if (adding && RepeatInsert && !window().closed()) {  // primed for the next entry
            startEntry();
            list_->Reset(true);
        }
    }

    // ---- closing ----

    // A form closed without its entry accepted leaves the entry as it found it.
    void closing() override {
        // Covers every way of leaving the form, not just the Cancel button, because the lines may
        // have been written long before.
        if (!accepted_) putEntryBack();
    }

    View& lines_;
    EntryFormValues& v_;
    // Made in Init, once the entry is loaded. Its callbacks point back to this form, so it must
    // not outlive it.
    std::unique_ptr<EntryLineList> list_;
};

}  // namespace

void UpdateGLTransGroup() {
    // The values and the view come before the window and the form, which hold references to them
    // and are destroyed first.
    EntryFormValues values;
    View lines(GLTB);
    Window w("Update the GLTransGroup File", {0, 0, 420, 292});
    buildWindow(w, values);
    EntryForm form(w, access(GLTG), lines, values);
    globalResponse() = form.Run();
}

}  // namespace qrv
