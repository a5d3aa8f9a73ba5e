/*
 * Runs a picker window over posted journals and hands the chosen number back to its caller.
 * BrowseReversingEntries owns the fields and both list models, builds the window on them and runs
 * ReversalPicker. A change of period, journal code or adjusting filter reaches buildPostings,
 * which reruns the query and then refreshes the line list for the highlighted row. The rows on
 * screen hold only text, so postings_ and lineIds_ are kept in the same order to lead from a row
 * back to its record. Void mode narrows the query to instant checks and changes which number is
 * answered.
 */
#include "batches/browse_reversing_entries.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "batches/entry_removal.h"
#include "batches/entry_values.h"
#include "batches/fiscal_period_pick.h"
#include "batches/notes_window.h"
#include "data/glfiscal.h"
#include "data/gltrans.h"
#include "frame/procedure_frame.h"
#include "frame/view_posted_transaction.h"
#include "ledger/kinds.h"
#include "ledger/posted_links.h"
#include "runtime/windows/control_list.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_manager.h"
#include "runtime/windows/window_request.h"
#include "suite/services/call_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr std::string_view kReversingHelpTopic = "html/GL_Transactions.htm#create_reversing_entries";

struct Posting {  // a row of the posting list (PostingQ)
    uint32_t journalNo = 0;
    std::string journalId;
    Date date;
    uint32_t postedEntry = 0;  // GLTP:GroupID of the journal's first line: the void's answer, its notes
};

// buildWindow hands these fields to the controls and ReversalPicker keeps a reference to them, so
// one object serves both and must outlive them.
struct PickerFields {
    uint16_t fiscalPeriod = 0;
    Str<40> periodDescription;
    Str<3> journalId;
    uint8_t adjustingOnly = 0;
};

// Journal numbers whose posted entries are all adjusting ones (and there is at least one).
std::set<uint32_t> adjustingJournals() {
    // The flag starts true and is ANDed with each entry, so one ordinary entry rules the journal
    // out for good: entries flagged 1, 0, 1 give true, false, false.
    std::map<uint32_t, bool> allAdjusting;
    LocalRecord<GLTGRPPRecord> p;
    // The whole posted entry file is read, whatever the period, so an ordinary entry in another
    // period also excludes its journal.
    p.file().setRecordOrder();
    while (p.file().tryNext() == 0) {
        const auto journal = static_cast<uint32_t>(p.rec.JournalNo.value().toLong());
        auto [at, fresh] = allAdjusting.try_emplace(journal, true);
        at->second = at->second && p.rec.AdjustingEntry == 1;
    }
    std::set<uint32_t> journals;
    for (const auto& [journal, adjusting] : allAdjusting)
        if (adjusting) journals.insert(journal);
    return journals;
}

// Returns a copy of the posted entry with this GroupID, or nothing when the keyed fetch fails,
// which postingsOf takes as a reason to skip the line.
std::optional<GLTGRPPRecord> postedEntry(uint32_t groupId) {
    LocalRecord<GLTGRPPRecord> p;
    p.rec.GroupID = groupId;
    if (p.file().tryFetch("KEYGROUPID") != 0) return std::nullopt;
    return p.rec;
}

// Reduces the transaction lines of a period to one row per journal, in the order the key delivers
// them. The row takes its date and posted entry from the first line that passes the void mode
// test: if a journal's first line belongs to an ordinary entry and its second to an instant check,
// void mode lists it with the second line's GroupID.
std::vector<Posting> postingsOf(const PickerFields& f, bool voidMode) {
    std::vector<Posting> postings;
    std::set<uint32_t> listed;
    // Built once before the loop, and only when the filter is on, because it costs a full read of
    // the posted entries.
    const std::set<uint32_t> adjusting = f.adjustingOnly ? adjustingJournals() : std::set<uint32_t>{};
    LocalRecord<GLTRANSRecord> line;
    line.rec.FiscalPeriod = f.fiscalPeriod;
    line.file().setAt("KEYFISCALPERIOD");
    // The key keeps a period's lines together, so the first line of another period ends the scan.
    while (line.file().tryNext() == 0 && line.rec.FiscalPeriod.value().toLong() == f.fiscalPeriod) {
        // A different journal code skips the line but does not end the loop, since matching lines
        // may still follow within the period. Clipping both sides keeps trailing blanks from
        // spoiling the match.
        if (clip(line.rec.JournalID.str()) != clip(f.journalId.str())) continue;
        const auto journal = static_cast<uint32_t>(line.rec.JournalNo.value().toLong());
        if (voidMode) {
            const std::optional<GLTGRPPRecord> entry = postedEntry(line.rec.GroupID);
            if (!entry || entry->InstantCheck != 1) continue;
        }
        // The set holds journals already listed; without it a journal of five lines would appear
        // five times.
        if (listed.count(journal) || (f.adjustingOnly && !adjusting.count(journal))) continue;
        listed.insert(journal);
        postings.push_back({journal, line.rec.JournalID.str(), line.rec.PostingDate, line.rec.GroupID});
    }
    return postings;
}

std::string amountText(const Decimal& amount) { return amount.toString(2); }

// Sets a style for each cell of the rows present at the call, so it has to run after the rows are
// added. Rows count from 1: rows 2, 4, 6 get the button face colour and the others keep their own.
void stripe(TextListModel& rows, int columns) {
    for (int r = 1; r <= rows.rowCount(); ++r)
        rows.row(r).styles.assign(static_cast<size_t>(columns),
                                  CellStyle{.background = r % 2 == 0 ? kButtonFaceColour : kOwnColour});
}

class ReversalPicker : public WindowManager {
public:
    ReversalPicker(Window& w, PickerFields& f, bool voidMode, TextListModel& postingRows, TextListModel& lineRows)
        : WindowManager(w), f_(f), voidMode_(voidMode), postingRows_(postingRows), lineRows_(lineRows) {}

    // Stays 0 until choose() finds a highlighted row; after that it is a posted entry's GroupID in
    // void mode and a journal number otherwise.
    uint32_t chosen() const { return chosen_; }

    int Init() override {
        ProcedureName = "BrowseReversingEntries";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        AddItem(w.id("?Cancel"), RequestCancelled);
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) {
            frame->useNavigation({w.id("?Reverse")});
            frame->rememberEntries(w.id("?JournalID"), "LOC:JournalID");
            frame->setHelpTopic(kReversingHelpTopic);
        }
        w["?FiscalPeriod"].alert(Key::F2);
        // Period, journal code and description are filled in before Open, while the first query
        // waits until the window is open because it selects a list row and resets the window.
        f_.fiscalPeriod = static_cast<uint16_t>(CURRENTFISCALPERIOD.load());
        f_.journalId = "G/J";
        describePeriod();
        FirstField = window().id("?FiscalPeriod");
        Open();
        buildPostings();
        return Level::GoOn;
    }

    // Handles this window's own controls first and then always passes the event on to
    // WindowManager, so the base handling sees the response that choose() has set.
    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        // Update has to precede the branches below, because showPeriod and buildPostings query
        // with the values held in the fields.
        if (field == w.id("?FiscalPeriod") || field == w.id("?JournalID") || field == w.id("?AdjustingOnly")) Update();
        if (field == w.id("?FiscalPeriod")) {
            showPeriod();
        } else if (field == w.id("?JournalID") || field == w.id("?AdjustingOnly")) {
            buildPostings();
        } else if (field == w.id("?LookupPeriod")) {
            pickPeriod();
        } else if (field == w.id("?Details")) {
            viewDetails();
        } else if (field == w.id("?Notes")) {
            viewNotes();
        } else if (field == w.id("?Help")) {
            w.pressKey(Key::F1);
        } else if (field == w.id("?Reverse")) {
            choose();
        }
        return WindowManager::TakeAccepted();
    }

    // The spin's arrows change the period as typing it does.
    int TakeNewSelection() override {
        Window& w = window();
        // Moving the highlight in the upper list reloads the lower one.
        if (w.field() == w.id("?PostingList")) showLines();
        if (w.field() == w.id("?FiscalPeriod")) {
            Update();
            showPeriod();
        }
        return WindowManager::TakeNewSelection();
    }

    // F2 on the period field, alerted in Init, opens the same lookup as the "..." button.
    // DealtWith is returned at once, so this key does not reach the base handler.
    int TakeFieldEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::F2 && w.field() == w.id("?FiscalPeriod")) {
            pickPeriod();
            return Level::DealtWith;
        }
        return WindowManager::TakeFieldEvent();
    }

private:
    void describePeriod() {
        LocalRecord<GLFISCALRecord> period;
        period.rec.FiscalPeriod = f_.fiscalPeriod;
        // Without a record for the period the description is blanked, so that the previous
        // period's text does not stay beside the new number.
        if (period.file().tryFetch("KEYFISCALPERIODUP") != 0) {
            f_.periodDescription = "";
            return;
        }
        // Locked and closed periods remain selectable and are only marked: a locked period
        // described as "March" shows "March (LOCKED)".
        const auto status = kindOf<PeriodStatus>(period.rec.Status.str());
        f_.periodDescription = period.rec.Description.str() + (status == PeriodStatus::Locked   ? " (LOCKED)"
                                                               : status == PeriodStatus::Closed ? " (CLOSED)"
                                                                                                : "");
    }

    // The period's description and its journals.
    void showPeriod() {
        describePeriod();
        buildPostings();
    }

    // The lookup starts from the current period. If it returns nothing, the period and both lists
    // stay as they were, and Reset runs in either case.
    void pickPeriod() {
        Update();
        if (auto period = pickFiscalPeriod(f_.fiscalPeriod)) {
            f_.fiscalPeriod = *period;
            showPeriod();
        }
        Reset();
    }

    // Reloads the upper list and, through showLines, the lower one. Row n of the list is
    // postings_[n - 1], so the vector and the model must be refilled together.
    void buildPostings() {
        window().setBusy(true);
        postings_ = postingsOf(f_, voidMode_);
        postingRows_.clear();
        // A zero date is shown as an empty cell instead of being formatted.
        for (const Posting& p : postings_)
            postingRows_.add(
                {std::to_string(p.journalNo), p.journalId,
                 p.date ? clip(leftJustify(formatPicture(static_cast<long long>(p.date), "@d2"))) : std::string()});
        stripe(postingRows_, 3);
        // An empty result selects row 0, for which highlightedPosting returns null, and showLines
        // then leaves the line list empty.
        window()["?PostingList"].selectRow(postings_.empty() ? 0 : 1);
        window().setBusy(false);
        showLines();
    }

    // The pointer leads into postings_ and is good only until buildPostings replaces that vector,
    // so callers use it at once and don't store it.
    const Posting* highlightedPosting() const {
        const int row = window()["?PostingList"].selectedRow();
        if (row < 1 || row > static_cast<int>(postings_.size())) return nullptr;
        return &postings_[static_cast<size_t>(row - 1)];
    }

    // Clears both the rows and their ids before reading, so no line of the earlier journal can be
    // opened from the new list.
    void showLines() {
        lineRows_.clear();
        lineIds_.clear();
        if (const Posting* posting = highlightedPosting()) {
            const auto journal = static_cast<int64_t>(posting->journalNo);
            LocalRecord<GLTRANSRecord> line;
            line.rec.JournalNo = journal;
            line.file().setAt("KEYJOURNALNO");
            // Lines are matched by journal number alone; the period and journal code filters of
            // the upper list don't apply here.
            while (line.file().tryNext() == 0 && line.rec.JournalNo.value() == Decimal(journal)) {
                const auto side = kindOf<DebitCredit>(line.rec.CreditDebit.str());
                const std::string amount = amountText(line.rec.Amount.value());
                // Pushed together with the row so that row n belongs to lineIds_[n - 1], which
                // viewDetails relies on.
                lineIds_.push_back(line.rec.RecordID);
                // The amount goes into the column of its side, and the other column stays blank; a
                // line that is neither debit nor credit shows no amount.
                lineRows_.add({line.rec.LineNo.value().toString(), line.rec.Description.str().substr(0, 30),
                               side == DebitCredit::Debit ? amount : "", side == DebitCredit::Credit ? amount : ""});
            }
        }
        stripe(lineRows_, 4);
        Reset();
    }

    // The highlighted line, read again, in the GLT buffer for the suite's view of a posted line.
    void viewDetails() {
        const int row = window()["?LineList"].selectedRow();
        if (row < 1 || row > static_cast<int>(lineIds_.size())) return;
        LocalRecord<GLTRANSRecord> line;
        line.rec.RecordID = lineIds_[static_cast<size_t>(row - 1)];
        if (line.file().tryFetch("KEYRECORDID") != 0) return;
        GLT = line.rec;
        // The global request is set to ChangeRecord just for the call and then put back, so this
        // window's own request survives it.
        const int32_t request = globalRequest();
        globalRequest() = ChangeRecord;
        OvViewTransaction();
        globalRequest() = request;
    }

    void viewNotes() {
        const Posting* posting = highlightedPosting();
        if (!posting) return;
        // Notes are keyed by the posted entry, while the title shows the journal number; the two
        // are different numbers.
        showNotes(kPostedEntryNotesEntity, notesKey(posting->postedEntry),
                  "Notes for Posting Journal #: " + std::to_string(posting->journalNo));
    }

    // The response is completed even with no row highlighted; chosen_ is then still 0, so callers
    // must test the number and not the response.
    void choose() {
        if (const Posting* p = highlightedPosting()) chosen_ = voidMode_ ? p->postedEntry : p->journalNo;
        SetResponse(RequestCompleted);
    }

    PickerFields& f_;
    bool voidMode_;
    TextListModel& postingRows_;
    TextListModel& lineRows_;
    std::vector<Posting> postings_;
    std::vector<uint32_t> lineIds_;  // GLT:RecordID of each row of the line list
    uint32_t chosen_ = 0;
};

void buildWindow(Window& w, PickerFields& f, bool voidMode, TextListModel& postings, TextListModel& lines) {
    const PeriodRange periods = fiscalPeriodRange();
    w.prompt("?FiscalPeriod:Prompt", "Fiscal Period", {8, 8, 60, 10});
    // The spin is limited to the first and last periods reported by fiscalPeriodRange.
    w.spin("?FiscalPeriod", {70, 8, 40, 10}, f.fiscalPeriod, "@n5").range(periods.first, periods.last);
    w.button("?LookupPeriod", "...", {114, 8, 12, 10});
    w.entry("?PeriodDescription", {130, 8, 150, 10}, f.periodDescription).readOnly().skip();
    w.prompt("?JournalID:Prompt", "Journal ID", {8, 22, 60, 10});
    w.entry("?JournalID", {70, 22, 30, 10}, f.journalId, "@s3");
    w.check("?AdjustingOnly", "Adjusting Entries Only", {130, 22, 120, 10}, f.adjustingOnly);
    w.list("?PostingList", {8, 38, 300, 90})
        .columns({{"Journal #", 60}, {"Journal ID", 60}, {"Date", 60}})
        .rows(&postings);
    w.list("?LineList", {8, 134, 300, 90})
        .columns({{"Line #", 30}, {"Description", 140}, {"Debit Amount", 60}, {"Credit Amount", 60}})
        .rows(&lines);
    w.button("?Details", "View Details of Highlighted Transaction", {8, 228, 150, 14});
    w.button("?Notes", "View Notes for Highlighted Posting", {162, 228, 146, 14});
    w.button("?Reverse", voidMode ? "Void Highlighted Check" : "&Reverse Highlighted Journal", {8, 246, 150, 14});
    w.button("?Cancel", "&Cancel", {214, 246, 45, 14});
    w.button("?Help", "&Help", {263, 246, 45, 14});
}

}  // namespace

uint32_t BrowseReversingEntries(bool voidMode) {
    // Zeroed before the window runs, so an answer from an earlier pick is not still there while
    // this one is open.
    DECIMALVARIABLE.set(Dec<11, 2>(0));
    // Fields and models are declared before the window and the picker that refer to them, and so
    // are destroyed after them.
    PickerFields fields;
    TextListModel postings, lines;
    Window w(voidMode ? "Select Instant Check for Voiding" : "Select Posting for Reversal", {0, 0, 320, 266});
    buildWindow(w, fields, voidMode, postings, lines);
    ReversalPicker picker(w, fields, voidMode, postings, lines);
    globalResponse() = picker.Run();
    DECIMALVARIABLE.set(Dec<11, 2>(static_cast<int64_t>(picker.chosen())));
    return picker.chosen();
}

// Started by name, it picks in the mode the entry values name (the instant check void sets VoidMode).
QRV_REGISTER_PROCEDURE("BROWSEREVERSINGENTRIES", [] { BrowseReversingEntries(entryValues().VoidMode != 0); });

}  // namespace qrv
