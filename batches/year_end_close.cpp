/*
 * Runs the window that clears the Profit and Loss accounts into a General Ledger batch.
 * YearEndClose binds one ClosingFields to the controls and hands both to YearEndWindow, whose Init
 * proposes a period, batch, date and format. Proceed copies the screen into the fields, checks
 * period and batch, then enters closeYear, which tests the set-up, plans the entry in memory,
 * tests its size and writes it. The order matters: refusals found before writeClosing leave the
 * batch without a new entry. The lookup buttons and F2 share the same handlers.
 */
#include "batches/year_end_close.h"

#include <cstdint>
#include <string>
#include <vector>

#include "batches/batch_access.h"
#include "batches/batch_activity_log.h"
#include "batches/batch_procedures.h"
#include "batches/entry_period.h"
#include "batches/fiscal_period_pick.h"
#include "batches/year_end_closing.h"
#include "data/glbatch.h"
#include "data/glfiscal.h"
#include "data/glstmt.h"
#include "data/systems.h"
#include "frame/procedure_frame.h"
#include "runtime/values/clock.h"
#include "runtime/windows/display.h"
#include "runtime/records/file_error.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_manager.h"
#include "runtime/windows/window_request.h"
#include "suite/services/session_globals.h"
#include "suite/services/play_training.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr std::string_view kYearEndHelpTopic = "html/GL_Year_End_Closing.htm";
constexpr std::string_view kYearEndTrainingVideo = "GLYrEnd";
constexpr std::string_view kLogArea = "GL Year End Closing";
// Matches both the Str<20> field and its @s20 picture, so a longer period description is cut
// before it is stored.
constexpr size_t kDescriptionWidth = 20;

// The bars are line breaks in the message box, so rewording a sentence means placing them again.
constexpr const char* kExplanation =
    "If this box is NOT checked, the current balance|of each Job Cost Control account for each cost|type will "
    "receive a credit and be reversed to zero.||If the box is CHECKED, the Prior Year Cost|control account for each "
    "cost type will be credited|by the difference between the balance of the|Control Account and the balance of the "
    "Prior|Year account.  This will maintain the current|balance of the Control Account and its tie to the|"
    "corresponding Job Cost Total for all open jobs.";

// The window's controls are bound to these members by reference, so the object has to stay in
// place for as long as the window exists. Update() brings what was typed into them, and code that
// changes a member must redisplay it to be seen.
struct ClosingFields {
    uint16_t PostingPeriod = 0;
    Str<20> PostingPeriodDesc;
    uint16_t TransactionBatch = 0;
    Date TransDate;
    uint8_t MaintainControl = 0;
    // Holds a StatementID, not a position in the drop list. It keeps its value even while the list
    // is hidden, and closeYear passes it on either way.
    uint16_t chosenFormat = 1;
    Str<8> percentText;
};

struct FormatChoices {
    std::vector<std::string> descriptions;
    std::vector<std::string> ids;
};

// Both lists grow in the same pass, so entry i of ids always belongs to entry i of descriptions.
// The drop list relies on that pairing to turn a chosen description into its StatementID.
FormatChoices statementFormats() {
    FormatChoices choices;
    LocalRecord<GLSTMTRecord> s;
    s.file().setRecordOrder();
    while (s.file().tryNext() == 0) {
        choices.descriptions.push_back(clip(s.rec.Description.str()));
        choices.ids.push_back(std::to_string(s.rec.StatementID));
    }
    return choices;
}

// Controls are found later by these equate strings, so renaming one here means renaming it in
// YearEndWindow too. The format list, progress bar and percent text start hidden; showSetupChoices
// and showProgress reveal them when they apply.
void buildWindow(Window& w, ClosingFields& f, const FormatChoices& formats) {
    w.string("?Text1", "This program will create a batch of G/L transactions to clear", {8, 6, 260, 10});
    // The ampersand is doubled because a single one would mark a shortcut letter, as it does in
    // the Proceed button's text.
    w.string("?Text2", "your Profit && Loss statement for a new fiscal year. ", {8, 16, 260, 10});
    w.string("?Text3", "This batch can then be proof listed, edited, and posted using", {8, 26, 260, 10});
    w.string("?Text4", "G/L transaction processing programs.", {8, 36, 260, 10});
    w.prompt("?PostingPeriod:Prompt",
             "Year End Fiscal Period Closing Transactions Will Be Posted To:", {8, 52, 260, 10});
    w.spin("?PostingPeriod", {8, 64, 40, 10}, f.PostingPeriod, "@n5");
    w.button("?LookupPeriod", "...", {52, 64, 12, 10});
    w.entry("?PostingPeriodDesc", {68, 64, 100, 10}, f.PostingPeriodDesc, "@s20").readOnly().skip();
    w.prompt("?TransactionBatch:Prompt", "GL Transaction Batch", {8, 80, 90, 10});
    w.entry("?TransactionBatch", {100, 80, 40, 10}, f.TransactionBatch, "@n6");
    w.button("?LookupBatch", "...", {144, 80, 12, 10});
    w.prompt("?LOC:TransDate:Prompt", "Transaction Date", {8, 94, 90, 10});
    w.entry("?LOC:TransDate", {100, 94, 50, 10}, f.TransDate, "@d2");
    w.button("?Calendar", "...", {154, 94, 12, 10});
    w.prompt("?ChosenFormat:Prompt", "Financial Statement Format", {8, 108, 90, 10}).hide();
    w.dropList("?ChosenFormat", {100, 108, 170, 10}, f.chosenFormat).items(formats.descriptions, formats.ids).hide();
    w.check("?MaintainControl", "Maintain Cost to Date in Control Accounts", {8, 124, 170, 10}, f.MaintainControl);
    w.button("?Explanation", "Explanation ...", {184, 122, 60, 14});
    w.progress("?PercentComplete", {8, 142, 200, 8}).range(0, 100).hide();
    w.string("?PercentText", "", {212, 142, 40, 10}).use(f.percentText).hide();
    w.button("?Training", "", {8, 158, 14, 14}).icon("~training.ico").tip("Play training video");
    w.button("?Proceed", "&Proceed", {120, 158, 45, 14}).makeDefault();
    w.button("?Cancel", "Cancel", {170, 158, 45, 14});
    w.button("?Help", "Help", {220, 158, 45, 14});
}

// The highest-numbered period flagged as a year-end; 0 when there is none.
uint16_t lastYearEndPeriod() {
    LocalRecord<GLFISCALRecord> f;
    // The key runs from the highest period down, so the first flagged record is the answer: with
    // periods 12 and 24 both flagged, 24 is returned and 12 is not reached.
    f.file().set("KEYFISCALPERIODDOWN");
    while (f.file().tryNext() == 0)
        if (f.rec.YEAREND == 1) return f.rec.FiscalPeriod;
    return 0;
}

// Reads one record in batch number order. With no batch on file the result is 0, which Proceed
// later refuses as no batch selected.
uint16_t lowestBatch() {
    LocalRecord<GLBATCHRecord> b;
    b.file().set("KEYBATCHID");
    return b.file().tryNext() == 0 ? b.rec.BATCHID : 0;
}

// The first record in the file serves as the set-up. An empty result covers an empty file as well
// as a failed read; closeYear reports it, while Init just leaves the optional choices hidden.
std::optional<SYSTEMSRecord> readSetup() {
    LocalRecord<SYSTEMSRecord> s;
    s.file().setRecordOrder();
    if (s.file().tryNext() != 0) return std::nullopt;
    return s.rec;
}

// Takes the first format in record order whose MultiCompany is 0. When there is none it falls back
// to 1, the same number Init gives a company without several formats.
uint16_t firstSingleCompanyFormat() {
    LocalRecord<GLSTMTRecord> s;
    s.file().setRecordOrder();
    while (s.file().tryNext() == 0)
        if (s.rec.MultiCompany == 0) return s.rec.StatementID;
    return 1;
}

// One filled account is enough to return false. Clipping first makes a field holding just spaces
// count as blank.
bool allPriorYearsBlank(const SYSTEMSRecord& s) {
    for (const auto* account : {&s.PriorYearsLabor, &s.PriorYearsMaterial, &s.PriorYearsSubcontract,
                                &s.PriorYearsEquipment, &s.PriorYearsGeneral, &s.PriorYearsUserType})
        if (!clip(account->str()).empty()) return false;
    return true;
}

// Refers to the caller's ClosingFields without owning it. Handlers that read typed values call
// Update() first, and those that change several fields call Reset() afterwards to bring the window
// into line.
class YearEndWindow : public WindowManager {
public:
    YearEndWindow(Window& w, ClosingFields& f) : WindowManager(w), f_(f) {}

    int Init() override {
        ProcedureName = "YearEndClose";
        // Any non-zero level from the base class ends the set-up here, before files are read or
        // the window is opened.
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        AddItem(w.id("?Cancel"), RequestCancelled);
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) {
            frame->useNavigation({w.id("?Proceed")});
            frame->setHelpTopic(kYearEndHelpTopic);
        }
        f_.PostingPeriod = lastYearEndPeriod();
        // Has to follow the assignment of PostingPeriod, because the description is looked up from
        // that number.
        describePeriod();
        f_.TransactionBatch = lowestBatch();
        // Cleared before showSetupChoices, so when the check box stays hidden the close runs
        // without maintaining the control accounts.
        f_.MaintainControl = 0;
        showSetupChoices(readSetup());
        const PeriodRange periods = fiscalPeriodRange();
        w["?PostingPeriod"].range(periods.first, periods.last);
        f_.TransDate = today();
        // F2 reaches TakeFieldEvent as an alert key just for controls named here; a new field with
        // a lookup needs an entry in both places.
        for (const char* field : {"?PostingPeriod", "?TransactionBatch", "?LOC:TransDate"}) w[field].alert(Key::F2);
        FirstField = w.id("?PostingPeriod");
        Open();
        return Level::GoOn;
    }

    // F2 is turned into a press of the button beside the field, so the key and the button run the
    // same code in TakeAccepted.
    int TakeFieldEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::F2) {
            if (w.field() == w.id("?PostingPeriod")) return press("?LookupPeriod");
            if (w.field() == w.id("?TransactionBatch")) return press("?LookupBatch");
            if (w.field() == w.id("?LOC:TransDate")) return press("?Calendar");
        }
        return WindowManager::TakeFieldEvent();
    }

    // Stepping the spin control changes the number before the field is accepted. Update() fetches
    // the new number first; without it the description would belong to the previous period.
    int TakeNewSelection() override {
        if (window().field() == window().id("?PostingPeriod")) {
            Update();
            describePeriod();
        }
        return WindowManager::TakeNewSelection();
    }

    // Most branches do their work and then go on to the base class. Two return early: a typed
    // batch left unresolved, so that the focus stays on it, and Proceed, whose outcome is settled
    // by proceed() itself.
    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        auto is = [&](const char* equate) { return field == w.id(equate); };
        if (is("?PostingPeriod")) {
            Update();
            describePeriod();
        } else if (is("?LookupPeriod")) pickPeriod();
        else if (is("?TransactionBatch") && !AcceptAll) {
            if (checkTypedBatch() == Level::DealtWith) return Level::DealtWith;
        } else if (is("?LookupBatch")) pickBatch();
        else if (is("?Calendar")) pickDate();
        else if (is("?Explanation")) message(kExplanation, "Explanation of Checkbox");
        else if (is("?Training")) playTrainingVideo(w, kYearEndTrainingVideo);
        else if (is("?Help")) w.pressKey(Key::F1);
        else if (is("?Proceed")) return proceed();
        return WindowManager::TakeAccepted();
    }

private:
    // The check box and its explanation only where there is job cost and a prior-years account to keep
    // it with; the format list only for a company with several formats.
    void showSetupChoices(const std::optional<SYSTEMSRecord>& setup) {
        Window& w = window();
        // Reads the optional before using it: without a set-up record the expression stops at
        // setup and the dereference is not reached.
        const bool maintainable = GENERIC == 0 && setup && !allPriorYearsBlank(*setup);
        w["?MaintainControl"].hide(!maintainable);
        w["?Explanation"].hide(!maintainable);
        f_.chosenFormat = 1;
        if (setup && setup->MultipleStatements == 1) {
            f_.chosenFormat = firstSingleCompanyFormat();
            w["?ChosenFormat"].unhide();
            w["?ChosenFormat:Prompt"].unhide();
        }
    }

    int press(std::string_view equate) {
        Control& c = window()[equate];
        // Posting the event instead of calling the handler lets it arrive through the normal event
        // path. A hidden or disabled button gets no event, yet the key still counts as dealt with.
        if (c.visible() && c.enabled()) window().post(Ev::Accepted, c.id());
        return Level::DealtWith;
    }

    // A period not on file blanks the description instead of leaving the old one beside a new
    // number.
    void describePeriod() {
        std::optional<GLFISCALRecord> period = readPeriod(f_.PostingPeriod);
        f_.PostingPeriodDesc = period ? periodDescription(*period).substr(0, kDescriptionWidth) : std::string();
        window()["?PostingPeriodDesc"].display();
    }

    void pickPeriod() {
        Update();
        // An empty result means nothing was picked, and the period already in the field stays.
        if (auto period = pickFiscalPeriod(f_.PostingPeriod)) f_.PostingPeriod = *period;
        describePeriod();
        Reset();
    }

    void pickDate() {
        Update();
        if (auto chosen = askDate("Select a Date", f_.TransDate)) f_.TransDate = *chosen;
        Reset();
    }

    // The picker opened on the batch field's number; false when the user closed it without a choice.
    bool pickBatch() {
        Update();
        // The global GLB record carries the number both ways: the picker starts from the batch in
        // the field and leaves the chosen one in the same place.
        GLB.BATCHID = f_.TransactionBatch;
        const int32_t request = globalRequest();
        globalRequest() = SelectRecord;
        SelectGLBatchYE();
        // The request is global to the session, so the caller's value is put back as soon as the
        // picker returns. The response is read after that and decides whether GLB holds a choice
        // or should be ignored.
        globalRequest() = request;
        const bool chosen = globalResponse() == RequestCompleted;
        if (chosen) f_.TransactionBatch = GLB.BATCHID;
        Reset();
        return chosen;
    }

    // A batch number typed that is not on file opens the picker; no choice keeps the focus there.
    int checkTypedBatch() {
        Update();
        // Zero is let through so the user can leave the field empty while filling in the rest;
        // proceed() refuses it at the end.
        if (f_.TransactionBatch == 0 || readBatch(f_.TransactionBatch)) return Level::GoOn;
        if (!pickBatch()) {
            window().select("?TransactionBatch");
            return Level::DealtWith;
        }
        return Level::GoOn;
    }

    // Shows the message before moving the focus, and returns DealtWith so that a check can end
    // with a single return statement.
    int refuse(const char* title, const char* text, const char* focus, bool beep = false) {
        message(text, title, Icon::Exclamation, Button::Ok, 0, beep);
        window().select(focus);
        return Level::DealtWith;
    }

    // The checks of Proceed, each stopping with a message; then the close.
    int proceed() {
        Update();
        if (f_.TransactionBatch == 0) return refuseBatch();
        if (f_.PostingPeriod == 0)
            return refuse("Missing Fiscal Period", "Please enter a Year-End fiscal period.", "?PostingPeriod");
        const std::optional<GLFISCALRecord> period = readPeriod(f_.PostingPeriod);
        if (!period) {
            // Clearing the number removes the unknown period from the window, and pressing Proceed
            // again without a new one then meets the zero check above.
            f_.PostingPeriod = 0;
            Reset();
            return refuse("Missing Fiscal Period", "Please enter a valid fiscal period.", "?PostingPeriod");
        }
        // The question is skipped for a period that begins and ends on the same day, even when it
        // is not flagged. One running from the 1st to the 31st without the flag does need the
        // user's confirmation.
        if (period->YEAREND == 0 && period->BeginDate != period->EndDate && !confirmNonYearEnd(*period)) {
            window().select("?PostingPeriod");
            return Level::DealtWith;
        }
        // The entry goes only into a batch that is still on file and that the user may change.
        const std::optional<GLBATCHRecord> batch = readBatch(f_.TransactionBatch);
        if (!batch) return refuseBatch();
        if (!mayAddEntries(*batch)) {
            window().select("?TransactionBatch");
            return Level::DealtWith;
        }
        return closeYear();
    }

    // A missing batch is refused with a beep, as the desk refuses one.
    int refuseBatch() {
        return refuse("No Batch Selected", "Please select a transaction batch.", "?TransactionBatch", true);
    }

    bool confirmNonYearEnd(const GLFISCALRecord& period) {
        const std::string text = "It has been determined that the selected fiscal period,|(" +
                                 std::to_string(f_.PostingPeriod) + ") " + clip(period.Description.str()) +
                                 " is not a year-end fiscal period.|" +
                                 "Closing transactions should ONLY be posted to a valid|" + "year-end period.|" +
                                 "Are you sure you want to post to this period?";
        // Buttons are numbered from 1 in the order listed, so 2 is Yes. Swapping the captions
        // without changing this number would reverse the answer.
        return message(text, "Post to Non Year-End Period?", Icon::Question, "&No|&Yes") == 2;
    }

    // Unlike refuse(), leaves the focus where it is, since these refusals concern the set-up or
    // the size of the entry and not one field of this window.
    int stop(const ClosingRefusal& refusal, bool beep = false) {
        message(refusal.text, refusal.title, Icon::Exclamation, Button::Ok, 0, beep);
        return Level::DealtWith;
    }

    // The close proper: the set-up checks, the entry worked out and written, the completion message.
    int closeYear() {
        std::optional<SYSTEMSRecord> found = readSetup();
        if (!found) message(lastFileError().text + " Reading Systems File");
        // A failed read has been reported by now, and the checks go on with a default record, so
        // the code below need not test for a missing one.
        const SYSTEMSRecord setup = found.value_or(SYSTEMSRecord{});
        if (auto refusal = retainedEarningsRefusal(setup)) return stop(*refusal);
        // A fixed copy of the user's choices: the checks, the plan, the write and the log entry
        // then all work from the same values.
        const ClosingRequest request{f_.PostingPeriod, f_.TransactionBatch, f_.TransDate, f_.MaintainControl == 1,
                                     f_.chosenFormat};
        if (request.maintainControl)
            if (auto refusal = controlSetupRefusal(setup, request.period)) return stop(*refusal, true);

        // From here on, each way out has to switch the busy state off again before a message is
        // shown.
        window().setBusy(true);
        showProgress(0);
        const int items = lineItemCount(request.statementId);
        int walked = 0;
        const ClosingEntry entry = planClosing(request, setup, [&] {
            // Guards the division and counts before dividing: with 8 items the third call shows
            // 300 / 8, which is 37 percent. Reaching 100 relies on lineItemCount counting the same
            // items planClosing reports.
            if (items > 0) showProgress(100 * ++walked / items);
        });
        if (auto refusal = closingTooLargeRefusal(entry)) {
            window().setBusy(false);
            return stop(*refusal);
        }
        const std::optional<uint16_t> written = writeClosing(request, entry);
        window().setBusy(false);
        if (!written) {  // rolled back: the user was told why
            message("No year-end closing transactions were created.", "Year End Closing", Icon::Exclamation);
            return Level::DealtWith;
        }
        const std::string batchText = std::to_string(request.batch);
        message("A Group of Year-End Closing Transactions has|been created in General Ledger batch " + batchText +
                    ".  |You may proof list and post this batch or delete|it through the General Ledger "
                    "Transactions menu|option.",
                "Process Completed");
        // Logged after the write has succeeded, so a refused or rolled back close leaves no entry
        // of this kind in the activity log.
        logBatchActivity("Performed year-end closing, creating a batch transactions in batch " + batchText +
                             ", fiscal period " + std::to_string(request.period),
                         kLogArea);
        SetResponse(RequestCompleted);
        return Level::DealtWith;
    }

    // Expects a percentage from 0 to 100, the range given to the bar in buildWindow.
    void showProgress(int percent) {
        Window& w = window();
        w["?PercentComplete"].unhide();
        w["?PercentComplete"].setProgress(percent);
        f_.percentText = std::to_string(percent) + "%";
        w["?PercentText"].unhide();
        w["?PercentText"].display();
        // The whole close runs inside one event, so the window is redrawn here explicitly instead
        // of waiting for the event loop.
        w.refresh();
    }

    ClosingFields& f_;
};

}  // namespace

// Declaration order is also lifetime order: fields and formats are created before the window and
// manager that use them, and destroyed after them.
void YearEndClose() {
    ClosingFields fields;
    const FormatChoices formats = statementFormats();
    Window w("Year End Closing", {0, 0, 276, 180});
    buildWindow(w, fields, formats);
    YearEndWindow manager(w, fields);
    globalResponse() = manager.Run();
}

// Makes the procedure available under this name, so callers need not refer to the function
// directly.
QRV_REGISTER_PROCEDURE("YEARENDCLOSE", &YearEndClose);

}  // namespace qrv
