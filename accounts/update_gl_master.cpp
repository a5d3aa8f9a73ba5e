// The account form: adds, changes or views one account. Saving checks the distribution
// percentages, the description and the marking inactive of a control account, then the record is
// validated and stored; only a stored account gets its pick-list row, its period balance rows, the
// new description on its single-account statement lines and its activity-log row.

#include <memory>
#include <string>

#include "accounts/account_drop_queue.h"
#include "accounts/account_entry_wizard.h"
#include "accounts/account_form_control_accounts.h"
#include "accounts/account_form_placement.h"
#include "accounts/account_form_procedures.h"
#include "accounts/account_list_delete.h"
#include "accounts/entry_form_frame.h"
#include "accounts/sub_account_percentages.h"
#include "accounts/update_bank_info.h"
#include "data/glbank.h"
#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/glstmt.h"
#include "frame/procedure_frame.h"
#include "ledger/account_number.h"
#include "ledger/balance_rows.h"
#include "ledger/kinds.h"
#include "runtime/windows/browse.h"
#include "runtime/windows/event.h"
#include "runtime/records/file_error.h"
#include "runtime/windows/form.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"
#include "suite/records/installation_files.h"
#include "suite/records/notes.h"
#include "suite/services/call_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/limit_print_notes.h"
#include "suite/services/notes_procedures.h"
#include "suite/services/queues.h"
#include "suite/services/play_training.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/user_activity_log.h"

namespace qrv {
namespace {

constexpr int kSubAccounts = 1;  // procedure numbers of the lists' buttons
constexpr int kNotes = 2;
constexpr std::string_view kLogArea = "GL Enter Accounts";

// The first three ACCNUMLEN entries become the first three parts of the layout, and the last part
// is always 0. The setting is read again at each validation, so nothing is kept between calls.
AccountNumberLayout layoutOfSetup() {
    auto lengths = ACCNUMLEN.get();
    return {lengths[0], lengths[1], lengths[2], 0};
}

// The account's sub-account percentages, read whole.
std::vector<Decimal> subAccountPercentages(std::string_view account) {
    // The walk uses a local record instead of GLSA, which the sub-account list and its form work
    // with. The result is empty when the account has no rows.
    LocalRecord<GLSUBACTRecord> sa;
    std::vector<Decimal> out;
    sa.rec.GLACCOUNT = account;
    // The account must be in the record before this call, as it is the position the key starts
    // from. The walk then ends at the first row of another account or at the end of the file.
    sa.file().setAt("KEYACCOUNT");
    while (sa.file().tryNext() == 0 && sa.rec.GLACCOUNT == account) out.push_back(sa.rec.PERCENT.value());
    return out;
}

// The notes tagged for printing (TAGQUE2, by record number).
bool noteTagged(uint32_t note) {
    auto q = TAGQUE2.lock();
    for (const TagQue2Row& row : *q)
        if (row.RecordID == note) return true;
    return false;
}

// Brings one note to the wanted state and does nothing when it is already there, so tagging twice
// leaves a single row. The search and the change happen under one lock, and remove() acts on the
// row that getIf has just found, so nothing may move the queue between the two.
void tagNote(uint32_t note, bool on) {
    auto q = TAGQUE2.lock();
    const bool tagged = q->getIf([&](const TagQue2Row& r) { return r.RecordID == note; });
    if (tagged && !on) q->remove();
    if (!tagged && on) {
        q->row.RecordID = note;
        q->add();
    }
}

// The account's notes, each with its tag ("~Checkon.ico" when tagged for printing).
struct NotesList : Browse {
    using Browse::Browse;
    // Positions, counted from 1, in the icon list given to ?NoteList by buildNotesTab: Checkoff
    // first, Checkon second. Reordering the icons there means changing these numbers too.
    static constexpr int kUntaggedIcon = 1, kTaggedIcon = 2;
    Str<1> tagStr;
    // The tag is looked up for each row as it is built, so a changed tag shows once the list is
    // reread. tagStr is filled before the base call, which takes the row's values from the added
    // fields; the icon is set afterwards, on the finished row.
    void SetQueueRecord() override {
        const bool tagged = noteTagged(NOTE.RECORDID);
        tagStr = tagged ? "*" : "";
        Browse::SetQueueRecord();
        // One style for each of the four columns: tag, date, heading and note. Index 0 is the tag
        // column, so a column added before it would move the icon.
        queueRow().styles.resize(4);
        queueRow().styles[0].icon = tagged ? kTaggedIcon : kUntaggedIcon;
    }
};

// Lists the sub-accounts with two columns that are worked out here and not read directly: the
// description comes from the account pick list, the percentage from PERCENT as formatted text.
// setUpLists adds these two members as fields, so they must be filled before the base call builds
// the row.
struct SubAccountList : Browse {
    using Browse::Browse;
    Str<40> description;
    Str<10> percent;
    void SetQueueRecord() override {
        description = accountDropDescription(GLSA.GLSubAccount.str());
        // The picture gives one decimal and a percent sign, so a share of 12.5 reads 12.5%.
        percent = formatPicture(GLSA.PERCENT, "@n6.1~%~");
        Browse::SetQueueRecord();
    }
};

// Works directly on the global GLM record, which the controls, the three lists' ranges and the
// save steps share. Init prepares everything, TakeAccepted reacts to the fields, TakeCompleted
// runs the checks, SaveRecord stores, and TakeCloseEvent clears up after an addition that was not
// stored. The placement may be null, so a new use of it needs a test first.
class AccountForm : public Form {
public:
    // The views and the placement are borrowed and must outlive the form; UpdateGLMaster declares
    // them before it. Building the wizard here puts its controls into the window at construction,
    // ahead of the buttons the caller adds later.
    AccountForm(Window& w, View& balances, View& subAccounts, View& notes, AccountFormPlacement* placement)
        : Form(w, access(GLM)),
          balancesView_(balances),
          subView_(subAccounts),
          notesView_(notes),
          placement_(placement) {
        wizard_.build();
    }

    // Public because buildBalancesTab ties the ?TodaysBalance entry to this very variable. The
    // form must therefore exist before that tab is built, and readTodaysBalance can fill it later.
    Dec<11, 2> todaysBalance;
    Str<10> totalText;
    // The balance list's filter reads this variable by name, so it has to be a member that lasts
    // beyond Init.
    int32_t currentPeriod = 0;

    // Much of the order here matters: the base Init comes first, the record is primed before its
    // values are read, the lists exist before the window opens, and the rights are known before
    // the distribution tab is decided. Any priming outcome other than GoOn ends the opening as
    // DealtWith.
    int Init() override {
        ProcedureName = "UpdateGLMaster";
        wizard_.whenStatementStepShown([this] {
            if (placement_) placement_->statementShown();
        });
        if (int level = Form::Init()) return level;
        Window& w = window();
        OkControl = w.id("?OK");
        FirstField = w.id("?GLM:AccountNumber");
        AddItem(w.id("?Cancel"), RequestCancelled);
        setUpHistory();
        useFrame();
        SetAlerts();
        int primed = PrimeUpdate();
        if (primed != Level::GoOn) return Level::DealtWith;
        // Loaded before setUpLists, whose filter compares each balance row's period with it.
        currentPeriod = CURRENTFISCALPERIOD.load();
        TAGQUE2.lock()->free();  // no note is tagged yet
        setUpLists();
        applyRights();
        setCaption();
        // These two values are the baseline for the save: the description decides whether
        // statement lines are renamed, the active mark whether a control account needs confirming.
        // Both are consulted for a change only, so an addition can leave them at their defaults.
        if (Request == ChangeRecord || Request == ViewRecord) {
            readTodaysBalance();
            descriptionAtOpen_ = GLM.Description.str();
            activeAtOpen_ = GLM.Active;
        }
        // Changing fixes the number and opens what the type uses; added or viewed, the type's
        // controls stand as designed (disabled) until a type is chosen.
        if (Request == ChangeRecord) w["?GLM:AccountNumber"].disable();
        showTypeDependents(Request == ChangeRecord ? kindOf<AccountType>(GLM.AccountType.str()) : std::nullopt);
        w["?AccountType:SubcontractsPayable"].hide(GENERIC.load() != 0);
        // Must follow applyRights, because the tab needs both the user's right and the account's
        // distribution mark. This call sets the tab's final state at opening.
        showDistributionTab();
        if (placement_) placement_->open(*this, Request == ChangeRecord || Request == ViewRecord);
        refreshTotal();
        Open();
        // The tab is chosen after the rights have been applied, so a user without Account Setup
        // starts on the next tab that is visible.
        w["?Sheet"].showTab(firstVisibleTab());
        wizard_.open();
        return Level::GoOn;
    }

    // Starting values of a new account: no type, a debit balance and active. With type None, the
    // bank button and the credit limits stay disabled until another type is chosen.
    void PrimeFields() override {
        GLM.AccountType = letterOf(AccountType::None);
        GLM.DebitCredit = letterOf(DebitCredit::Debit);
        GLM.Active = 1;
    }

    // The wizard sees the control first and may consume it. Branches that finish the work return
    // DealtWith; the type, distribution and note buttons do their part and then go on to
    // Form::TakeAccepted, so the base handling still takes place.
    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (wizard_.takeAccepted(field)) return Level::DealtWith;
        if (field == w.id("?GLM:AccountNumber")) return acceptAccountNumber();
        // The button sends the F1 key, so it takes the same route as pressing F1 in the window.
        if (field == w.id("?Help")) {
            w.pressKey(Key::F1);
            return Level::DealtWith;
        }
        if (field == w.id("?Training")) {
            w.updateAll();  // what was typed is kept in the record while the video plays
            playTrainingVideo(w, kAccountsTrainingVideo);
            return Level::DealtWith;
        }
        // Either the option itself or one of its radio buttons can be the accepted control, so the
        // parent is tested as well. The control pointer may be null and is checked before its
        // parent is read.
        if (const Control* c = w.control(field);
            c && (field == w.id("?GLM:AccountType") || c->parentId() == w.id("?GLM:AccountType")))
            showTypeDependents(kindOf<AccountType>(GLM.AccountType.str()));
        // Ticking or clearing the mark shows or hides the tab at once. The sub-account rows are
        // not touched by this.
        if (field == w.id("?GLM:DISTRIBUTION")) showDistributionTab();
        if (field == w.id("?Apportion")) {
            apportionEqually();
            return Level::DealtWith;
        }
        if (field == w.id("?EditBankInfo")) {
            editBankInformation();
            return Level::DealtWith;
        }
        if (field == w.id("?NotePrint")) printNotes();
        if (field == w.id("?NoteTag")) tagHighlightedNote();
        if (field == w.id("?NoteTagAll") || field == w.id("?NoteUntagAll")) tagAllNotes(field == w.id("?NoteTagAll"));
        return Form::TakeAccepted();
    }

    int TakeEvent() override {
        // Send To (its button or the list's pop-up item) heads the balances with the account as
        // the form shows it now.
        const Event& e = window().event();
        // balances_ is null until setUpLists has run. The header is set before the event goes to
        // the base class, so it is in place when the send itself is handled.
        if (balances_ && e.code == Ev::Accepted && e.control == window().id("?SendTo"))
            balances_->setSendToHeader("Fiscal Period Balances for Account (" + clip(GLM.AccountNumber.str()) + ") " +
                                       GLM.Description.str());
        return Form::TakeEvent();
    }

    // A failed check ends here as DealtWith, so Form::TakeCompleted is not reached and the account
    // record is not stored. The check that failed has already told or asked the user and, where
    // useful, moved the focus.
    int TakeCompleted() override {
        if (!passesSaveChecks()) return Level::DealtWith;
        return Form::TakeCompleted();
    }

    // The base class decides first, since it may refuse to close; clearing up before that would
    // remove rows of an addition still being edited. okPressed_ is set by afterSave, so it means
    // that the account was stored, not merely that the button was pressed.
    int TakeCloseEvent() override {
        int level = Form::TakeCloseEvent();
        if (level == Level::GoOn && Request == InsertRecord && !okPressed_) dropAbandonedAddition();
        return level;
    }

    int Kill() override {
        wizard_.close();
        return Form::Kill();
    }

    using Form::Run;
    // The sub-account and note lists come here with their ProcedureNumber when one of their
    // buttons is used. The request travels in globalRequest and the answer comes back in
    // globalResponse, which is read before refreshTotal runs. An unknown number counts as
    // cancelled. The using-declaration above keeps the Run() without arguments visible, which
    // UpdateGLMaster calls.
    int Run(int number, int request) override {
        if (number == kSubAccounts) {
            globalRequest() = request;
            UpdateGLSubAct();
            int response = globalResponse();
            refreshTotal();
            return response;
        }
        if (number == kNotes) return runNotes(request);
        return RequestCancelled;
    }

protected:
    // The account and what is written with it (its balance rows and its place on the statement when
    // it is new, the description of its single-account statement lines when that changed) are saved
    // as one unit of work.
    int SaveRecord() override {
        // Both facts are taken before anything is stored, because the choice of log line in
        // afterSave depends on the state before the save.
        const bool adding = Request == InsertRecord;
        const bool differs = changed();
        // Captured by reference, since the unit's Result cannot carry a form level. If the form's
        // own save is refused, that level is returned unchanged; a failure in a later step comes
        // back as Notify.
        int level = Level::Benign;
        const Result saved = UnitOfWork(accountSaveFiles(), adding ? "Insert" : "Change").run([&] {
            if ((level = Form::SaveRecord()) != Level::Benign) return Result::told();
            window().setBusy(true);
            const Result written = writeWithAccount(adding);
            // Cleared before the result is tested, so a failed write does not leave the window
            // busy.
            window().setBusy(false);
            if (written.failed()) return written;
            // Runs for additions only: a changed account's pending place was already saved in
            // passesSaveChecks. It comes last, when the account record and its balance rows have
            // been written.
            if (adding && placement_ && !placement_->savePending()) return Result::told();
            return Result{};
        });
        if (level != Level::Benign) return level;
        if (saved.failed()) return Level::Notify;
        // Outside the unit of work on purpose: the pick list and the activity log must not mention
        // an account whose save failed.
        afterSave(adding, differs);
        return Level::Benign;
    }

    // The account goes with everything that belongs to it or names it, as one unit of work.
    int RemoveRecord() override {
        // As in SaveRecord, the form's own level is carried out of the unit separately. The
        // companions are found by the number still held in GLM after the record's deletion, so
        // that buffer must not be cleared in between.
        int level = Level::Benign;
        const Result removed = UnitOfWork(accountRemovalFiles(), "Delete").run([&] {
            if ((level = Form::RemoveRecord()) != Level::Benign) return Result::told();
            return deleteAccountCompanions(GLM.AccountNumber.str());
        });
        if (level != Level::Benign) return level;
        return removed.ok() ? Level::Benign : Level::Notify;
    }

private:
    // ---- opening ----
    void setUpHistory() {
        Window& w = window();
        HistoryKey = Key::CtrlQuote;
        AddHistoryFile(GLM, saved());
        // Ties each control to the number of its field in GLM, as the history uses it. A control
        // missing here offers no earlier value, and a changed field numbering has to be followed
        // here.
        for (auto [equate, number] : {std::pair{"?GLM:AccountNumber", 2},
                                      {"?GLM:Description", 3},
                                      {"?GLM:DebitCredit", 5},
                                      {"?GLM:AccountType", 9},
                                      {"?GLM:CheckingAccount", 10},
                                      {"?GLM:DISTRIBUTION", 14},
                                      {"?GLM:CREDITLIMIT", 20},
                                      {"?GLM:CREDITLIMITWARNING", 21},
                                      {"?GLM:Active", 23}})
            AddHistoryField(w.id(equate), number);
    }
    // Outlives the form object, so the values last saved are still there when the form opens again
    // on the same thread. Being thread_local, it gives each thread its own copy.
    static GLMASTERRecord& saved() {
        thread_local GLMASTERRecord copy;
        return copy;
    }

    // Enter moves from field to field (not onto OK); the fields' edit menu; the description's letter
    // case; the number and the description offer what was typed there before.
    void useFrame() {
        Window& w = window();
        ProcedureFrame* frame = useEntryFormFrame(*this, w.id("?OK"));
        // Without a frame the form still works; it just goes without the letter case and the
        // remembered entries.
        if (!frame) return;
        frame->useLetterCase(w.id("?GLM:Description"), "GLM:Description");
        frame->rememberEntries(w.id("?GLM:AccountNumber"), "GLM:AccountNumber");
        frame->rememberEntries(w.id("?GLM:Description"), "GLM:Description");
    }

    void setUpLists() {
        Window& w = window();
        // The join brings in the fiscal period of each balance row, which supplies the description
        // column. It is set up before the list that uses the view is created.
        balancesView_.join(GLF, "KEYFISCALPERIODUP", {"GLBAL:FiscalPeriod"});
        balancesView_.names().bindVar("CurrentFiscalPeriod", currentPeriod);
        balances_ = std::make_unique<Browse>(*this, w.id("?BalanceList"), balancesView_, GLBAL);
        balances_->addRecord(GLF);
        balances_->addField(GLBAL.FiscalPeriod, "@n4");
        balances_->addField(GLF.Description);
        balances_->addField(GLBAL.Balance, "@n-15.2");
        balances_->addField(GLBAL.RunningBalance, "@n-15.2");
        balances_->addSortOrder("KEYACCOUNTNUMBER");
        // The minus sign sorts the periods downwards. Together with the filter below, a current
        // period of 7 shows 7 first, then 6, 5 and so on, and leaves out period 8 and later.
        balances_->appendOrder("-GLBAL:FiscalPeriod");
        balances_->addRange(GLM.AccountNumber);
        balances_->setFilter("GLBAL:FiscalPeriod<=CurrentFiscalPeriod");
        balances_->setButtons({.sendTo = w.id("?SendTo")});
        balances_->Init();

        subAccounts_ = std::make_unique<SubAccountList>(*this, w.id("?SubList"), subView_, GLSA);
        subAccounts_->addField(GLSA.GLSubAccount);
        // This and the next field are members of the list object, refilled for each row by its
        // SetQueueRecord. The order of the addField calls must match the columns in
        // buildDistributionTab.
        subAccounts_->addField(subAccounts_->description);
        subAccounts_->addField(subAccounts_->percent);
        subAccounts_->addSortOrder("KEYACCOUNT");
        subAccounts_->appendOrder("GLSA:GLSubAccount");
        subAccounts_->addRange(GLM.AccountNumber);
        // While an account is being added its number can still change; the reset field makes the
        // list follow it.
        subAccounts_->addResetField(GLM.AccountNumber);
        // This number comes back as the first argument of Run(number, request) and selects the
        // form to call.
        subAccounts_->ProcedureNumber = kSubAccounts;
        subAccounts_->setButtons(
            {.insert = w.id("?SubInsert"), .change = w.id("?SubChange"), .remove = w.id("?SubDelete")});
        subAccounts_->Init();

        notesView_.names().bindVar("NotesEntity", notesEntity_);
        notes_ = std::make_unique<NotesList>(*this, w.id("?NoteList"), notesView_, NOTE);
        // Can be bound only now, because the variable lives inside the list object created just
        // above.
        notesView_.names().bindVar("TagStr", notes_->tagStr);
        notes_->addField(notes_->tagStr);
        notes_->addField(NOTE.Date, "@d2");
        notes_->addField(NOTE.HEADING, "@s20");
        notes_->addField(NOTE.NOTE);
        notes_->addSortOrder("KEYENTITYID");
        // The ranges follow one another: first the kind of owner, then the account. Both are
        // needed, since the notes file is also keyed by entity, and the account number alone would
        // not single out account notes.
        notes_->addRange(notesEntity_);
        notes_->addRange(GLM.AccountNumber);
        notes_->addResetField(GLM.AccountNumber);
        notes_->ProcedureNumber = kNotes;
        notes_->setButtons(
            {.insert = w.id("?NoteInsert"), .change = w.id("?NoteChange"), .remove = w.id("?NoteDelete")});
        notes_->Init();
    }

    // The current user's rights to see each tab: '0' hides it.
    void applyRights() {
        Window& w = window();
        FileManager& users = access(USR);
        USR.USERID = USERID.get().str();
        if (users.tryFetch("KEYUSERID") != 0) return;  // no record: the buffer as the caller left it
        // A tab is hidden only by the character '0'; any other content leaves it visible.
        w["?Tab:AccountSetup"].hide(USR.SeeAccountSetup == '0');
        w["?Tab:FinancialStatement"].hide(USR.SeeFinancialStatement == '0');
        w["?Tab:AccountBalances"].hide(USR.SeeAccountBalances == '0');
        w["?Tab:Distribution"].hide(USR.SeeDistribution == '0');
        // Kept because showDistributionTab decides the tab again whenever the distribution mark
        // changes, long after the user record was read.
        distributionRight_ = USR.SeeDistribution != '0';
    }

    // Tries the tabs in the order they stand on the sheet. Notes has no right of its own in
    // applyRights, so it normally ends the search; 0 is returned if even that one is hidden.
    int firstVisibleTab() const {
        for (const char* tab : {"?Tab:AccountSetup", "?Tab:FinancialStatement", "?Tab:AccountBalances",
                                "?Tab:Distribution", "?Tab:Notes"})
            if (!window()[tab].hidden()) return window().id(tab);
        return 0;
    }

    void setCaption() {
        switch (Request) {
            case InsertRecord: window().setTitle("Adding a GL Account  (New)"); break;
            case ChangeRecord: window().setTitle("Changing a GL Account  (" + GLM.Description.str() + ")"); break;
            default: window().setTitle("Viewing a GL Account"); break;
        }
    }

    // The running balance of the account at the end of the highest period (0 without that row).
    void readTodaysBalance() {
        // Set first, so that both a missing period and a missing balance row leave the figure at
        // 0.
        todaysBalance = Decimal(0);
        LocalRecord<GLFISCALRecord> period;
        // Read through the descending key, the first record is the highest period defined,
        // whatever the current period is. With periods 1 to 24 on file and 7 current, the running
        // balance of period 24 is shown.
        period.file().set("KEYFISCALPERIODDOWN");
        if (period.file().tryNext() != 0) return;
        LocalRecord<GLBALRecord> row;
        row.rec.AccountNumber = GLM.AccountNumber;
        row.rec.FiscalPeriod = period.rec.FiscalPeriod;
        if (row.file().tryFetch("KEYACCOUNTFP") == 0) todaysBalance = row.rec.RunningBalance.value();
    }

    // Bank information goes with Cash accounts, the two limits with Credit Card accounts. An empty
    // optional equals no type, so the first test disables the bank button and card is false, which
    // disables the limits as well.
    void showTypeDependents(std::optional<AccountType> type) {
        Window& w = window();
        const bool card = type == AccountType::CreditCard;
        w["?EditBankInfo"].disable(type != AccountType::Cash);
        for (const char* c : {"?GLM:CREDITLIMIT", "?GLM:CREDITLIMIT:Prompt", "?GLM:CREDITLIMITWARNING",
                              "?GLM:CREDITLIMITWARNING:Prompt"})
            w[c].disable(!card);
    }

    void showDistributionTab() { window()["?Tab:Distribution"].hide(GLM.DISTRIBUTION != 1 || !distributionRight_); }

    // ---- fields ----
    int acceptAccountNumber() {
        Window& w = window();
        // The number is brought into its edited form before it is validated, and shown again so
        // that the user sees what will be stored. An invalid number keeps the focus in the field
        // and goes no further.
        GLM.AccountNumber = editAccountNumber(GLM.AccountNumber.str());
        w["?GLM:AccountNumber"].display();
        if (!isValidAccountNumber(GLM.AccountNumber.str(), layoutOfSetup())) {
            message(kAccountNumberFormatMessage, kAccountNumberFormatTitle, Icon::Exclamation, Button::Ok);
            w.select("?GLM:AccountNumber");
            return Level::DealtWith;
        }
        // The placement hears of the number when the user enters it, not during the pass in which
        // the form accepts all its fields again.
        if (!AcceptAll && placement_) placement_->accountNumberAccepted(GLM.AccountNumber.str());
        return Form::TakeAccepted();
    }

    // ---- saving ----
    bool passesSaveChecks() {
        // The checks run in a fixed order and stop at the first refusal. The percentages matter
        // for a distribution account only, so rows left from an earlier mark do not block an
        // ordinary account.
        if (GLM.DISTRIBUTION == 1 && !percentagesAccepted()) return false;
        if (clip(GLM.Description.str()).empty()) {
            message("Account Description is Required", "Required Field", Icon::Information, Button::Ok);
            // The wizard has to return to the account step before the description field can
            // usefully receive the focus.
            wizard_.backToAccount();
            window().select("?GLM:Description");
            return false;
        }
        if (Request == ChangeRecord && !inactiveControlAccountConfirmed()) return false;
        if (placement_) {
            // A new account's place is saved with the account, in its unit of work.
            if (Request == ChangeRecord && !placement_->savePending()) return false;
            if (!placement_->accountIsPlaced(GLM.AccountNumber.str()) && !leaveUnplacedConfirmed()) return false;
        }
        return true;
    }

    bool percentagesAccepted() {
        // The total is worked out from the stored rows, not from the list on screen. No message
        // means the total is accepted, a plain message refuses the save, and a question leaves the
        // decision to the user.
        const std::vector<Decimal> percents = subAccountPercentages(GLM.AccountNumber.str());
        const Decimal total = percentageTotal(percents);
        auto m = percentageMessage(checkPercentageTotal(percents.size(), total), total);
        if (!m) return true;
        if (!m->isQuestion) {
            message(m->text, m->title, m->icon, Button::Ok);
            return false;
        }
        // Buttons are counted from 1, left to right, so with "&No|&Yes" the answer Yes is 2.
        return message(m->text, m->title, m->icon, "&No|&Yes") == 2;
    }

    bool inactiveControlAccountConfirmed() {
        // Asks only when the mark goes from 1 to 0 on a control account. An account that was
        // already inactive at opening can be saved again without the question.
        if (activeAtOpen_ != 1 || GLM.Active != 0 || !isSetupControlAccount(GLM.AccountNumber.str())) return true;
        const std::string text = "Account " + clip(GLM.AccountNumber.str()) +
                                 " has been designated as a control |account through the setup options. Are you "
                                 "sure|you want to mark this account inactive?";
        if (message(text, "Confirm Marking Inactive", Icon::None, "&No|&Yes") == 2) return true;
        window().select("?GLM:Active");
        return false;
    }

    bool leaveUnplacedConfirmed() {
        // The statement step and its list are brought up before the question, so the user can see
        // what the text refers to. The caller has already made sure that placement_ is not null.
        wizard_.onToStatement();
        placement_->focusList();
        static constexpr std::string_view text =
            "This account has not been added to the statement displayed|on the Financial Statement portion of this "
            "entry screen.|All accounts should be placed on the Financial Statement |using either this entry screen "
            "or the 'Design Financials'|program from the General Ledger Menu.||If you use 'Design Financials' to "
            "assign the account to the|Financial Statement, the account MUST ALSO be included in one |of the "
            "Totalling Line Items.||Accounts that are not assigned to both a Line Item and a |Total will not appear "
            "on the Financial Statement or will cause |it to appear out of balance!||Are you sure you want to close "
            "this window without assigning|the account to the Financial Statement?";
        // Here Yes is the first button and therefore 1, the reverse of the "&No|&Yes" questions
        // above. Swapping the captions without the number would turn the answer round.
        return message(text, "Exit Without Assigning to Financial Statement?", Icon::None, "&Yes|&No") == 1;
    }

    // The files the save's unit of work covers: the account, the periods, the balance rows and the
    // statement lines. A step added to the save that writes another file needs its descriptor
    // here.
    static std::vector<const RecordDesc*> accountSaveFiles() {
        return {&GLMASTERRecord::descriptor(), &GLFISCALRecord::descriptor(), &GLBALRecord::descriptor(),
                &GLGROUPRecord::descriptor()};
    }

    // Inside the account's unit of work, once the record is stored.
    Result writeWithAccount(bool adding) {
        const std::string number = clip(GLM.AccountNumber.str());
        if (adding) {
            // A new account gets its balance rows from its beginning balance. It needs no
            // renaming, as that branch deals with a description that has changed since opening.
            return addBalanceRowsForAccount(number, GLM.BeginningBalance.value());
        } else if (GLM.Description != descriptionAtOpen_) {
            // Reached only when the description differs from the one at opening, which spares an
            // ordinary save the walk through the whole statement file.
            return renameSingleAccountLines(number, GLM.Description.str());
        }
        return {};
    }

    // The account and its companions are committed: the pick list and the log learn of it.
    void afterSave(bool adding, bool differs) {
        const std::string number = clip(GLM.AccountNumber.str());
        const std::string description = clip(GLM.Description.str());
        // A distribution account is left out of the pick list. The test is made at the time of
        // adding; a change does not touch the list here.
        if (adding && GLM.DISTRIBUTION != 1) addToAccountDropQ(number, description);
        if (adding) logUserActivity(kLogArea, "Added new account (" + number + ") " + description);
        else if (differs) logUserActivity(kLogArea, "Changed account (" + number + ") " + description);
        // From here on, closing the window no longer counts as abandoning the addition, so
        // TakeCloseEvent leaves the companions alone.
        okPressed_ = true;
    }

    // Single-account statement lines carry the account's description.
    static Result renameSingleAccountLines(std::string_view number, const std::string& description) {
        LocalRecord<GLGROUPRecord> line;
        // Goes through the file in record order and tests each line, since a line must match on
        // both its kind and its account. Changing a description does not move a record in this
        // order, so the walk stays intact while it updates.
        line.file().setRecordOrder();
        while (line.file().tryNext() == 0) {
            if (kindOf<LineItemKind>(line.rec.TYPE.str()) != LineItemKind::SingleAccount ||
                line.rec.AccountNumber != number)
                continue;
            line.rec.Description = description;
            // The first failure is handed back at once, which makes the surrounding unit of work
            // fail as a whole.
            if (Result saved = line.file().updated("Saving GLGroup"); saved.failed()) return saved;
        }
        return {};
    }

    // ---- closing an addition that was never saved ----
    // What was entered for it (notes, sub-accounts, bank information, a statement place) is removed
    // as one unit of work, unless the number is that of an account already stored (whose they are).
    void dropAbandonedAddition() {
        // With an empty number there is no account whose companions could be looked up. If a
        // number already on file was typed and the form then cancelled, nothing is removed either.
        const std::string number = clip(GLM.AccountNumber.str());
        if (number.empty() || accountExists(number)) return;
        (void)UnitOfWork(accountRemovalFiles(), "Delete").run([&] { return deleteAccountCompanions(number); });
    }
    static bool accountExists(const std::string& number) {
        // Looked up in a local record, so GLM keeps what the user has entered.
        LocalRecord<GLMASTERRecord> other;
        other.rec.AccountNumber = number;
        return other.file().tryFetch("KEYACCOUNT") == 0;
    }

    // ---- distribution ----
    void refreshTotal() {
        // Worked out from the stored rows each time: at opening, after the sub-account form and
        // after apportioning. The final b in the picture leaves a total of zero blank.
        const Decimal total = percentageTotal(subAccountPercentages(GLM.AccountNumber.str()));
        window()["?Total"].setText(clip(leftJustify(formatPicture(Value(total), "@n6.1~%~b"))));
    }

    // The shares are saved as one unit of work: all of them or, after a failure, none.
    void apportionEqually() {
        const std::string number = GLM.AccountNumber.str();
        // Only the number of rows counts here, not their present percentages: three sub-accounts
        // ask for three shares. Without rows there is nothing to divide and the question is not
        // put.
        const std::vector<Decimal> shares = apportionPercentagesEqually(subAccountPercentages(number).size());
        if (shares.empty()) return;
        if (message(kApportionQuestion, kApportionTitle, Icon::Question, "&Yes|&No") != 1) return;
        (void)UnitOfWork({&GLSUBACTRecord::descriptor()}, "Save").run([&] { return saveShares(number, shares); });
        // The shares were written through a local record, so the list has to be read again to show
        // them. The total follows from the same rows.
        subAccounts_->resetFromFile();
        refreshTotal();
    }

    // Gives the first share to the first row, the second to the second, in the same key order in
    // which subAccountPercentages counted them. The loop ends when shares or rows run out, so a
    // row added or removed in the meantime cannot carry it into another account.
    static Result saveShares(const std::string& number, const std::vector<Decimal>& shares) {
        LocalRecord<GLSUBACTRecord> sa;
        sa.rec.GLACCOUNT = number;
        sa.file().setAt("KEYACCOUNT");
        for (size_t j = 0; j < shares.size() && sa.file().tryNext() == 0 && sa.rec.GLACCOUNT == number; ++j) {
            sa.rec.PERCENT = shares[j];
            if (Result saved = sa.file().updated("Saving GLSubAct"); saved.failed()) return saved;
        }
        return {};
    }

    // ---- the bank form, and the notes of the suite's notes module by their exported names ----
    void editBankInformation() {
        if (Request == ViewRecord) return;
        // Moves what has been typed into GLM first, because the number used below is taken from
        // there.
        update();
        GLBANKRecord& bank = GLBK;
        FileManager& banks = access(bank);
        // Owner and kind together identify the bank record, so both are set before the fetch. The
        // result decides whether the bank form is asked to change or to insert.
        bank.Owner = GLM.AccountNumber;
        bank.Kind = letterOf(BankOwnerKind::LedgerAccount);
        JOBFIELD.set(Str<10>(letterOf(BankOwnerKind::LedgerAccount)));
        if (banks.tryFetch("KEYACCOUNT") == 0) {
            globalRequest() = ChangeRecord;
        } else {
            // A failed fetch leaves the search values in the buffer; clearing gives the bank form
            // an empty record. The account number then goes to it through ACCOUNTFIELD.
            banks.clearBuffer();
            ACCOUNTFIELD.set(Str<10>(GLM.AccountNumber.str()));
            globalRequest() = InsertRecord;
        }
        UpdateBankInfo();
        Reset();
    }

    // The account's notes print: the tagged ones, or all of them when none is tagged.
    void printNotes() {
        update();
        JOBFIELD.set(Str<10>(kAccountNotesEntity));
        // The notes module takes its subject from two globals: the kind of owner in JOBFIELD and
        // the account number here. runNotes passes the same pair, so the two must stay in step.
        REPORTFILTER.set(Str<3000>(GLM.AccountNumber.str()));
        LimitPrintNotes();
    }

    // "&Tag": the highlighted note is tagged, or untagged when it was.
    void tagHighlightedNote() {
        if (!notes_->highlighted()) return;
        // Loads the highlighted row into NOTE. Without this step, RECORDID could belong to another
        // note, and the wrong one would be tagged.
        notes_->updateBuffer();
        tagNote(NOTE.RECORDID, !noteTagged(NOTE.RECORDID));
        // The icon is worked out while a row is built, so the list is read again to show the new
        // tag.
        notes_->resetFromFile();
    }

    void tagAllNotes(bool on) {
        // Untagging ends with this, and tagging starts from an empty queue. The lock is a
        // temporary that ends with the statement, so it is no longer held when tagNote takes its
        // own.
        TAGQUE2.lock()->free();
        if (on) {
            LocalRecord<NOTESRecord> note;
            note.rec.FILENAME = kAccountNotesEntity;
            note.rec.ENTITYID = GLM.AccountNumber;
            note.file().setAt("KEYENTITYID");
            // Both parts are compared because notes of another kind of owner can follow in the
            // key, or carry the same number.
            while (note.file().tryNext() == 0 && note.rec.FILENAME == kAccountNotesEntity &&
                   note.rec.ENTITYID == GLM.AccountNumber)
                tagNote(note.rec.RECORDID, true);
        }
        notes_->resetFromFile();
    }

    int runNotes(int request) {
        // A new note must be tied to the account before its form opens. For other requests NOTE
        // holds an existing note, whose owner is left as it is.
        if (request == InsertRecord) {
            NOTE.FILENAME = kAccountNotesEntity;
            NOTE.ENTITYID = GLM.AccountNumber;
        }
        JOBFIELD.set(Str<10>(kAccountNotesEntity));
        REPORTFILTER.set(Str<3000>(GLM.AccountNumber.str()));
        globalRequest() = request;
        UpdateNotes();
        return globalResponse();
    }

    void update() { window().updateAll(); }

    View& balancesView_;
    View& subView_;
    View& notesView_;
    // Borrowed from UpdateGLMaster, which owns it; null when there is no placement.
    AccountFormPlacement* placement_;
    std::unique_ptr<Browse> balances_;
    std::unique_ptr<SubAccountList> subAccounts_;
    std::unique_ptr<NotesList> notes_;
    Str<10> notesEntity_{kAccountNotesEntity};
    std::string descriptionAtOpen_;
    uint8_t activeAtOpen_ = 0;
    bool okPressed_ = false;
    bool distributionRight_ = true;
    // Built from the window of the base class, which is already constructed when the members are
    // initialised.
    AccountEntryWizard wizard_{window()};
};

// The controls are tied straight to the fields of GLM. Their names are looked up again as text in
// AccountForm, for the history, the rights and the type-dependent controls, so a renamed control
// has to be renamed there too.
void buildAccountSetupTab(Window& w, const Control& tab) {
    const Control& general = w.group("?General", "General", {}).in(tab);
    w.prompt("?GLM:AccountNumber:Prompt", "Account Number", {}).in(general);
    w.entry("?GLM:AccountNumber", {}, GLM.AccountNumber, "@s12").in(general);
    w.prompt("?GLM:Description:Prompt", "Description", {}).in(general);
    w.entry("?GLM:Description", {}, GLM.Description, "@s40").in(general);
    // Each radio button carries the letter that is stored in the field, taken from letterOf, so
    // the screen and the later kindOf tests use the same letters.
    const Control& normal = w.option("?GLM:DebitCredit", "", {}, GLM.DebitCredit).in(general);
    w.radio(normal, "?DebitCredit:Credit", "Account Usually Carries a CREDIT Balance", {},
            std::string(letterOf(DebitCredit::Credit)));
    w.radio(normal, "?DebitCredit:Debit", "Account Usually Carries a DEBIT Balance", {},
            std::string(letterOf(DebitCredit::Debit)));
    w.check("?GLM:Active", "Account is Active", {}, GLM.Active).in(general);
    const Control& type = w.option("?GLM:AccountType", "Account Type", {}, GLM.AccountType).in(general);
    w.radio(type, "?AccountType:Cash", "Cash", {}, std::string(letterOf(AccountType::Cash)));
    w.radio(type, "?AccountType:CreditCard", "Credit Card", {}, std::string(letterOf(AccountType::CreditCard)));
    w.radio(type, "?AccountType:Sales", "Sales", {}, std::string(letterOf(AccountType::Sales)));
    w.radio(type, "?AccountType:Receivable", "Accounts Receivable", {}, std::string(letterOf(AccountType::Receivable)));
    w.radio(type, "?AccountType:Payable", "Accounts Payable", {}, std::string(letterOf(AccountType::Payable)));
    w.radio(type, "?AccountType:SubcontractsPayable", "Subcontracts Payable", {},
            std::string(letterOf(AccountType::SubcontractsPayable)));
    w.radio(type, "?AccountType:None", "None", {}, std::string(letterOf(AccountType::None)));

    const Control& misc = w.group("?Miscellaneous", "Miscellaneous", {}).in(tab);
    w.check("?GLM:CheckingAccount", "Checking Account", {}, GLM.CheckingAccount).in(misc);
    w.check("?GLM:DISTRIBUTION", "Distribution Account", {}, GLM.DISTRIBUTION).in(misc);
    w.prompt("?GLM:CREDITLIMIT:Prompt", "Credit Limit", {}).in(misc);
    w.entry("?GLM:CREDITLIMIT", {}, GLM.CREDITLIMIT, "@n-15.2b").in(misc);
    w.prompt("?GLM:CREDITLIMITWARNING:Prompt", "Warning Limit", {}).in(misc);
    w.entry("?GLM:CREDITLIMITWARNING", {}, GLM.CREDITLIMITWARNING, "@n-15.2b").in(misc);
    w.button("?EditBankInfo", "Edit Bank Information", {}).in(misc);
}

void buildBalancesTab(Window& w, const Control& tab, Dec<11, 2>& todaysBalance) {
    ListColumn number("#", 16, "@n4"), description("Description", 60);
    // Giving both columns the same group puts them under one shared heading.
    number.group = description.group = "Fiscal Period";
    w.list("?BalanceList", {})
        .columns({number, description, {"Period Total", 60, "@n-15.2"}, {"Running Balance", 60, "@n-15.2"}})
        .in(tab);
    w.button("?SendTo", "", {}).icon("sendto.ico").tip("Send List Contents To...").in(tab);
    w.prompt("?TodaysBalance:Prompt", "Today's Balance", {}).in(tab);
    // For display only: it cannot be edited, and the focus passes over it.
    w.entry("?TodaysBalance", {}, todaysBalance, "@n-15.2").readOnly().skip().in(tab);
}

void buildDistributionTab(Window& w, const Control& tab) {
    w.list("?SubList", {}).columns({{"Sub Account", 48}, {"Description", 120}, {"Percent", 30, "@n6.1~%~"}}).in(tab);
    w.button("?SubInsert", "&Insert", {}).in(tab);
    w.button("?SubChange", "&Change", {}).in(tab);
    w.button("?SubDelete", "&Delete", {}).in(tab);
    w.button("?Apportion", "Apportion Percentages Equally", {}).in(tab);
    w.prompt("?Total:Prompt", "Total:", {}).in(tab);
    // Created empty; refreshTotal supplies the text.
    w.string("?Total", "", {}).in(tab);
}

void buildNotesTab(Window& w, const Control& tab) {
    ListColumn tag("", 12);
    // Shows the icon alone, so the "*" held in tagStr does not appear in the column.
    tag.iconOnly = true;
    w.list("?NoteList", {})
        .columns({tag, {"Date", 40}, {"Heading", 80, "@s20"}, {"Note", 160}})
        .icons({"~Checkoff.ico", "~Checkon.ico"})
        .in(tab);
    w.button("?NotePrint", "Print", {}).in(tab);
    w.button("?NoteInsert", "&Insert", {}).in(tab);
    w.button("?NoteChange", "&Change", {}).in(tab);
    w.button("?NoteDelete", "&Delete", {}).in(tab);
    w.button("?NoteUntagAll", "&Untag all", {}).in(tab);
    w.button("?NoteTagAll", "tag &All", {}).in(tab);
    w.button("?NoteTag", "&Tag", {}).in(tab);
}

}  // namespace

// Builds the window in the order the parts depend on one another: the placement and the views
// first, since the form borrows them, then the sheet, then the form, and last the tabs that need
// the form's variables. The placement, the views and the window are declared before the form and
// so are destroyed after it. The answer goes to the caller through globalResponse.
void UpdateGLMaster() {
    std::unique_ptr<AccountFormPlacement> placement = makeAccountFormPlacement();
    View balances(GLBAL), subAccounts(GLSA), notes(NOTE);
    Window w("Adding a GL Account  (New)", {0, 0, 420, 300});
    w.setHelp("", "html/GL_Enter_Accounts.htm#gl_insert_or_change_a_gl_account_screen");
    AccountEntryWizard::buildTitle(w);
    Control& sheet = w.sheet("?Sheet", {});
    buildAccountSetupTab(w, w.tab(sheet, "?Tab:AccountSetup", "Account Setup"));
    const Control& statement = w.tab(sheet, "?Tab:FinancialStatement", "Financial Statement");
    // Without a placement the tab exists but stays empty; the other code still finds it by name.
    if (placement) placement->build(w, statement);
    const Control& balancesTab = w.tab(sheet, "?Tab:AccountBalances", "Account Balances");
    const Control& distributionTab = w.tab(sheet, "?Tab:Distribution", "Distribution Sub-Accounts");
    const Control& notesTab = w.tab(sheet, "?Tab:Notes", "Notes");

    AccountForm form(w, balances, subAccounts, notes, placement.get());  // the wizard's controls first
    w.button("?Training", "", {}).icon("training.ico").tip("Play training video");
    w.button("?OK", "&OK", {}).makeDefault();
    w.button("?Cancel", "&Cancel", {});
    w.button("?Help", "&Help", {});
    // Has to come after the form is created, because the entry is tied to the form's
    // todaysBalance.
    buildBalancesTab(w, balancesTab, form.todaysBalance);
    buildDistributionTab(w, distributionTab);
    buildNotesTab(w, notesTab);
    globalResponse() = form.Run();
}

// Makes the form callable by this name, so a caller needs no direct reference to the function.
QRV_REGISTER_PROCEDURE("UPDATEGLMASTER", &UpdateGLMaster);

}  // namespace qrv
