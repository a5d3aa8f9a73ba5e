// BROWSEREVERSINGENTRIES: the picker of a posted journal — the journals posted in one period under
// one journal code, with the lines of the highlighted one. It answers the chosen journal number in
// DECIMALVARIABLE; in void mode (the entry values' VoidMode 1, set by the batch desk's instant check
// void) it lists only instant checks and answers the posted entry's number instead.
#include <memory>
#include <set>
#include <vector>

#include "batches/batch_procedures.h"
#include "batches/entry_period.h"
#include "batches/entry_values.h"
#include "ledger/kinds.h"
#include "batches/notes_window.h"
#include "batches/record_reads.h"
#include "data/gltrans.h"
#include "frame/procedure_frame.h"
#include "runtime/browse.h"
#include "runtime/control_list.h"
#include "runtime/local_record.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "runtime/window_manager.h"
#include "suite/globals.h"
#include "suite/procedure_registry.h"

namespace qrv {

namespace {

struct PostingRow {
    Decimal journalNo;
    std::string journalId;
    Date postingDate;
    uint16_t period = 0;
    std::string label;
    uint16_t groupId = 0;   // void mode only
};

struct PickerValues {
    uint16_t period = 0;
    Str<30> periodDescription;
    Str<3> journalId;
    uint8_t adjustingOnly = 0;
    Dec<7, 0> shownJournal;   // the line list's range
    Dec<15, 2> debit;
    Dec<15, 2> credit;
};

// Whether the journal was posted through adjusting entries only.
bool adjustingOnly(const Decimal& journalNo) {
    bool adjusting = false;
    LocalRecord<GLTGRPPRecord> g;
    g.file().setRecordOrder();
    while (g.file().tryNext() == 0) {
        if (g.rec.JournalNo.value() != journalNo) continue;
        if (!g.rec.AdjustingEntry) return false;
        adjusting = true;
    }
    return adjusting;
}

std::vector<PostingRow> postings(const PickerValues& v, bool voidMode) {
    std::vector<PostingRow> rows;
    std::set<std::string> listed;
    LocalRecord<GLTRANSRecord> t;
    t.rec.FiscalPeriod = v.period;
    t.file().setAt("KEYFISCALPERIOD");
    while (t.file().tryNext() == 0 && t.rec.FiscalPeriod.value() == Decimal(v.period)) {
        if (!sameText(t.rec.JournalID.str(), v.journalId.str())) continue;
        uint16_t groupId = 0;
        if (voidMode) {
            auto group = readRecord<GLTGRPPRecord>("KEYGROUPID", [&](GLTGRPPRecord& g) { g.GroupID = t.rec.GroupID; });
            if (!group || !group->InstantCheck) continue;
            groupId = group->GroupID;
        }
        if (!listed.insert(t.rec.JournalNo.value().toString()).second) continue;
        if (v.adjustingOnly && !adjustingOnly(t.rec.JournalNo.value())) continue;
        rows.push_back({t.rec.JournalNo.value(), t.rec.JournalID.str(), t.rec.PostingDate,
                        static_cast<uint16_t>(t.rec.FiscalPeriod.value().toLong()), t.rec.FiscalPeriodLabel.str(), groupId});
    }
    return rows;
}

class PostedLines : public Browse {
public:
    PostedLines(WindowManager& m, int control, View& view, PickerValues& v) : Browse(m, control, view, GLT), v_(v) {}
    void SetQueueRecord() override {
        const bool credit = kindOf<DebitCredit>(GLT.CreditDebit.str()) == DebitCredit::Credit;
        v_.credit = credit ? GLT.Amount.value() : Decimal();
        v_.debit = credit ? Decimal() : GLT.Amount.value();
        Browse::SetQueueRecord();
    }

private:
    PickerValues& v_;
};

class PostingPicker : public WindowManager {
public:
    PostingPicker(Window& w, View& lines, PickerValues& v) : WindowManager(w), lines_(lines), v_(v) {}

    int Init() override {
        ProcedureName = "BrowseReversingEntries";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        voidMode_ = entryValues().VoidMode == 1;
        DECIMALVARIABLE.set(Dec<11, 2>(0));
        AddItem(w.id("?Cancel"), RequestCancelled);
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) {
            frame->useNavigation({w.id("?Reverse")});
            frame->rememberEntries(w.id("?LOC:JournalID"), "?LOC:JournalID");
        }
        if (voidMode_) {
            w.setTitle("Select Instant Check for Voiding");
            w["?Reverse"].setText("Void Highlighted Check");
        }
        auto [first, last] = periodRange();
        w["?LOC:FiscalPeriod"].range(first, last);
        w["?LOC:FiscalPeriod"].alert(Key::F2);
        w["?PostingList"].rows(&rows_);
        v_.period = static_cast<uint16_t>(CURRENTFISCALPERIOD.load());
        v_.journalId = "G/J";
        lines_list_ = std::make_unique<PostedLines>(*this, w.id("?LineList"), lines_, v_);
        lines_list_->addField(GLT.LineNo, "@n5");
        lines_list_->addField(GLT.Description);
        lines_list_->addField(v_.debit, "@n-15.2b");
        lines_list_->addField(v_.credit, "@n-15.2b");
        lines_list_->addSortOrder("KEYJOURNALNO");
        lines_list_->addRange(v_.shownJournal);
        lines_list_->Init();
        Reset();   // the controls show the values before the list's rebuild reads them back
        describePeriod();
        rebuild();
        FirstField = w.id("?LOC:FiscalPeriod");
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?LOC:FiscalPeriod")) periodChanged();
        else if (field == w.id("?LOC:JournalID") || field == w.id("?AdjustingOnly")) rebuild();
        else if (field == w.id("?CALLLOOKUP")) pickThePeriod();
        else if (field == w.id("?ViewDetails")) viewDetails();
        else if (field == w.id("?ViewNotes")) viewNotes();
        else if (field == w.id("?Help")) w.pressKey(Key::F1);
        else if (field == w.id("?Reverse")) return choose();
        return WindowManager::TakeAccepted();
    }

    int TakeNewSelection() override {
        Window& w = window();
        if (w.field() == w.id("?LOC:FiscalPeriod")) periodChanged();
        if (w.field() == w.id("?PostingList")) showLines();
        return WindowManager::TakeNewSelection();
    }

    int TakeFieldEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::F2 && w.field() == w.id("?LOC:FiscalPeriod")) {
            pickThePeriod();
            return Level::DealtWith;
        }
        return WindowManager::TakeFieldEvent();
    }

private:
    void describePeriod() {
        std::optional<GLFISCALRecord> period = readPeriod(v_.period);
        v_.periodDescription = period ? periodDescription(*period) : std::string();
    }

    void periodChanged() {
        Update();
        describePeriod();
        rebuild();
    }

    void pickThePeriod() {
        Update();
        if (auto chosen = pickPeriod(v_.period)) v_.period = static_cast<uint16_t>(*chosen);
        periodChanged();
    }

    void rebuild() {
        Window& w = window();
        Update();
        w.setBusy(true);
        postings_ = postings(v_, voidMode_);
        rows_.clear();
        for (const PostingRow& p : postings_)
            rows_.add({p.journalNo.toString(), p.journalId, formatPicture(p.postingDate, "@d1b")});
        w.setBusy(false);
        w["?PostingList"].selectRow(rows_.rowCount() ? 1 : 0);
        showLines();
        Reset();
    }

    const PostingRow* highlighted() const {
        const int row = window()["?PostingList"].selectedRow();
        return row >= 1 && row <= static_cast<int>(postings_.size()) ? &postings_[static_cast<size_t>(row - 1)] : nullptr;
    }

    void showLines() {
        const PostingRow* p = highlighted();
        v_.shownJournal = p ? p->journalNo : Decimal(-1);
        lines_list_->Reset(true);
    }

    void viewDetails() {
        if (!lines_list_->highlighted() || !ProcedureRegistry::instance().contains("OVVIEWTRANSACTION")) return;
        lines_list_->updateBuffer();
        globalRequest() = ChangeRecord;
        ProcedureRegistry::instance().call("OVVIEWTRANSACTION");
    }

    void viewNotes() {
        const PostingRow* p = highlighted();
        if (!p) return;
        uint16_t group = p->groupId;
        if (!group) {
            LocalRecord<GLTRANSRecord> line;
            line.rec.JournalNo = p->journalNo;
            line.file().setAt("KEYJOURNALNO");
            if (line.file().tryNext() == 0 && line.rec.JournalNo.value() == p->journalNo) group = line.rec.GroupID;
        }
        showNotes("GLTP", std::to_string(group), "Notes for Posting Journal #: " + p->journalNo.toString());
    }

    int choose() {
        const PostingRow* p = highlighted();
        if (p) DECIMALVARIABLE.set(Dec<11, 2>(voidMode_ ? Decimal(p->groupId) : p->journalNo));
        SetResponse(p ? RequestCompleted : RequestCancelled);
        return Level::DealtWith;
    }

    View& lines_;
    PickerValues& v_;
    bool voidMode_ = false;
    std::vector<PostingRow> postings_;
    TextListModel rows_;
    std::unique_ptr<PostedLines> lines_list_;
};

}  // namespace

void BrowseReversingEntries() {
    PickerValues values;
    View lines(GLT);
    Window w("Select Posting for Reversal", {0, 0, 360, 240});
    w.prompt("?LOC:FiscalPeriod:Prompt", "Fiscal Period", {});
    w.spin("?LOC:FiscalPeriod", {}, values.period, "@n_6b");
    w.button("?CALLLOOKUP", "...", {});
    w.string("?LOC:FiscalPeriodDescription", "", {}).use(values.periodDescription);
    w.prompt("?LOC:JournalID:Prompt", "Journal ID", {});
    w.entry("?LOC:JournalID", {}, values.journalId, "@s3").upper();
    w.list("?PostingList", {}).columns({{"Journal #", 40, "@n7"}, {"Journal ID", 30}, {"Date", 40, "@d1b"}});
    w.list("?LineList", {})
        .columns({{"Line #", 24, "@n5"}, {"Description", 120, "@s30"}, {"Debit Amount", 60, "@n-15.2b"},
                  {"Credit Amount", 60, "@n-15.2b"}});
    w.check("?AdjustingOnly", "Adjusting Entries Only", {}, values.adjustingOnly);
    w.button("?ViewDetails", "View Details of Highlighted Transaction", {});
    w.button("?ViewNotes", "View Notes for Highlighted Posting", {});
    w.button("?Reverse", "&Reverse Highlighted Journal", {}).makeDefault();
    w.button("?Cancel", "&Cancel", {});
    w.button("?Help", "&Help", {});
    PostingPicker picker(w, lines, values);
    globalResponse() = picker.Run();
}

static const ProcedureRegistrar reg("BROWSEREVERSINGENTRIES", &BrowseReversingEntries);

}  // namespace qrv
