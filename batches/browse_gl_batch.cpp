// The batch desk: the batches on the left, the journal entries and instant checks of the highlighted
// batch on the right with their totals. From here the user keeps batches and entries, tags batches
// and hands the tagged ones to the proof listing, the date change and posting.
#include <memory>
#include <optional>

#include "batches/batch_access.h"
#include "batches/batch_activity_log.h"
#include "batches/batch_list_order.h"
#include "batches/batch_procedures.h"
#include "batches/batch_reference.h"
#include "batches/check_number_queue.h"
#include "batches/date_change_limits.h"
#include "batches/desk_tags.h"
#include "batches/entry_deletion.h"
#include "batches/entry_transfer.h"
#include "batches/entry_values.h"
#include "batches/instant_check_void.h"
#include "batches/posting_handoff.h"
#include "batches/trans_queue.h"
#include "batches/unfinished_entries.h"
#include "data/glbatch.h"
#include "data/gltrans.h"
#include "frame/procedure_frame.h"
#include "ledger/batch_entries.h"
#include "runtime/windows/browse.h"
#include "runtime/records/file_error.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/windows/update_buttons.h"
#include "suite/services/play_training.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/queues.h"
#include "suite/services/window_globals.h"

namespace qrv {

namespace {

constexpr std::string_view kBatchDeskHelpTopic = "html/GL_Transactions.htm";
constexpr std::string_view kBatchDeskTrainingVideo = "GLTrnEnt";
constexpr const char* kEntryGroupCaption = "Transactions in Highlighted Batch";
constexpr const char* kNoRows = "-";  // an entry-list range no entry has
constexpr int kBatchForm = 1, kEntryForm = 2;
constexpr int kUntaggedIcon = 1, kTaggedIcon = 2, kInstantCheckIcon = 1, kEntryIcon = 2;
constexpr int kTagColumn = 1;  // of the batch list
constexpr int kRowsAtDesignedHeight = 7;  // more batches open the desk at the user's full height

// The values the desk's window shows besides the records.
struct DeskValues {
    Str<1> tagText;
    Str<1> repeating;
    Str<1> entryIcon;
    Str<10> shownBatch;  // the entry list's range: the highlighted batch as its entries name it
    // A batch's entries may together pass what one entry holds: the totals hold any sum of up to
    // 65535 entries (one that does not fit the picture shows as #s).
    Dec<21, 2> debitTotal;
    Dec<21, 2> creditTotal;
};

void buildWindow(Window& w, DeskValues& v) {
    Control& batches = w.group("?GROUP1", "Batch Information", {4, 4, 184, 252});
    w.list("?BROWSE:1", {8, 14, 176, 150})
        .columns({{"", 10}, {"Batch", 30, "@n_6"}, {"", 10}, {"Description", 110, "@s25"}})
        .icons({"~checkoff.ico", "~checkon.ico"})
        .dropId("FromList")
        .in(batches);
    addUpdateButtons(w, {8, 168, 38, 14},
                     {.step = {40, 0}, .upperCase = true, .suffix = ":3", .hotKeys = false, .in = &batches});
    w.button("?MOVEUP", "", {128, 168, 14, 14}).icon("~vsmoveup.ico").tip("Move batch up one").in(batches);
    w.button("?MOVEBEGIN", "", {142, 168, 14, 14}).icon("~vsmovetop.ico").tip("Move batch to the top").in(batches);
    w.button("?MOVEDOWN", "", {156, 168, 14, 14}).icon("~vsmovedn.ico").tip("Move batch down one").in(batches);
    w.button("?MOVEEND", "", {170, 168, 14, 14}).icon("~vsmovebottom.ico").tip("Move batch to the bottom").in(batches);
    w.button("?DASTAG", "&Tag", {8, 186, 54, 14}).in(batches);
    w.button("?DASTAGALL", "Tag &All", {66, 186, 54, 14}).in(batches);
    w.button("?DASUNTAGALL", "&Untag All", {124, 186, 60, 14}).in(batches);
    w.button("?CHANGEDATES", "Change Dates in Tagged Batches", {8, 204, 176, 14}).in(batches);
    w.button("?PROOFLIST", "Proof List Tagged Batches", {8, 220, 176, 14}).in(batches);
    w.button("?POST", "&Post Tagged Batches", {8, 236, 176, 14}).in(batches);

    Control& entries = w.group("?TRANSACTIONGROUP", kEntryGroupCaption, {192, 4, 364, 232});
    w.list("?LIST", {196, 14, 356, 164})
        .columns({{"", 10},
                  {"Period", 24, "@s5"},
                  {"Check No.", 50, "@s20"},
                  {"Description", 130, "@s50"},
                  {"Total Debits", 64, "@n-19.2"},
                  {"Total Credits", 64, "@n-19.2"}})
        .icons({"~InCheck.ico", "~checkoff.ico"})
        .dragId("FromList")
        .in(entries);
    w.button("?SENDTO", "", {196, 182, 14, 14}).icon("~sendto.ico").tip("Send List Contents To...").in(entries);
    w.string("?DISPLAYDEBITTOTAL", "", {412, 184, 64, 10}).use(v.debitTotal).picture("@n-15.2b").in(entries);
    w.string("?DISPLAYCREDITTOTAL", "", {480, 184, 64, 10}).use(v.creditTotal).picture("@n-15.2b").in(entries);
    w.button("?IMPORT", "Import", {196, 214, 45, 14}).in(entries);
    w.button("?EXPORT", "Export", {245, 214, 45, 14}).in(entries);
    addUpdateButtons(w, {409, 214, 45, 14}, {.step = {49, 0}, .upperCase = true, .in = &entries});

    w.button("?CHECK", "Instant Check", {192, 242, 70, 14});
    w.button("?VOID", "Instant Check Void", {266, 242, 80, 14});
    w.button("?TRAINING", "", {350, 242, 14, 14}).icon("~training.ico").tip("Play training video");
    w.button("?CLOSE", "Close", {462, 242, 45, 14});
    w.button("?HELP", "Help", {511, 242, 45, 14});
    w.menuItem("?COPYSELECTED", "Copy Highlighted\tDrag+Ctrl+Drop");
    w.menuItem("?COPYALL", "Copy All\tDrag+Ctrl+Shift+Drop");
    w.menuItem("?MOVESELECTED", "Move Highlighted\tDrag+Drop");
    w.menuItem("?MOVEALL", "Move All\tDrag+Shift+Drop");
    w.menuItem("?PASTEITEMS", "Paste");
}

// A row left by an insert that was interrupted before its entry was numbered.
void removeUnnumberedEntry() {
    LocalRecord<GLTRANSGROUPRecord> g;
    g.rec.GROUPID = 0;
    if (g.file().tryFetch("KEYGROUPID") == 0) (void)g.file().tryDeleteRecord();
}

class BatchDesk;

// The batches: the tag, "R" for a repeating batch, and bold rows for batches that hold entries.
class BatchList : public Browse {
public:
    BatchList(WindowManager& m, int control, View& view, DeskValues& v, const DeskTags& tags)
        : Browse(m, control, view, GLB), v_(v), tags_(tags) {}
    void SetQueueRecord() override {
        const bool tagged = tags_.contains(GLB.BATCHID);
        v_.tagText = tagged ? "*" : "";
        v_.repeating = GLB.REPEATING == 1 ? "R" : "";
        Browse::SetQueueRecord();
        auto& styles = queueRow().styles;
        styles[0].icon = tagged ? kTaggedIcon : kUntaggedIcon;
        const bool holdsEntries = batchHoldsEntries(GLB.BATCHID);
        for (size_t c = 1; c < 4 && c < styles.size(); ++c) styles[c].bold = holdsEntries;
    }
    // The batch number of a row; 0 for none.
    uint16_t batchAt(int row) {
        if (row < 1 || row > rowCount()) return 0;
        return batchNumberOf(queue().row(row).cells[1]);
    }

private:
    DeskValues& v_;
    const DeskTags& tags_;
};

// The entries of the highlighted batch; an instant check shows its own icon.
class EntryList : public Browse {
public:
    EntryList(WindowManager& m, int control, View& view, std::function<void()> loaded)
        : Browse(m, control, view, GLTG), loaded_(std::move(loaded)) {}
    void SetQueueRecord() override {
        Browse::SetQueueRecord();
        queueRow().styles[0].icon = GLTG.INSTANTCHECK ? kInstantCheckIcon : kEntryIcon;
    }
    void Fetch() override { loaded_(); }
    uint16_t groupAt(int row) {
        if (row < 1 || row > rowCount()) return 0;
        return static_cast<uint16_t>(Decimal::fromString(queue().row(row).cells[6]).toLong());
    }

private:
    std::function<void()> loaded_;
};

// Entries remembered by the entry list's popup menu until they are pasted on a batch.
struct RememberedEntries {
    TransferAction action = TransferAction::Move;
    uint16_t sourceBatch = 0;
    std::vector<uint16_t> groups;
};

class BatchDesk : public WindowManager {
public:
    BatchDesk(Window& w, View& batchView, View& entryView, DeskValues& v)
        : WindowManager(w), batchView_(batchView), entryView_(entryView), v_(v) {}

    int Init() override {
        ProcedureName = "BrowseGLBatch";
        const int designedHeight = window().at().h;
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        AddItem(w.id("?CLOSE"), Request == SelectRecord ? RequestCancelled : RequestCompleted);
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) frame->setHelpTopic(kBatchDeskHelpTopic);
        TAGQUE.lock()->free();
        CheckNumberQ.lock()->free();
        formKind_ = 'G';

        batchList_ = std::make_unique<BatchList>(*this, w.id("?BROWSE:1"), batchView_, v_, tags_);
        batchList_->addField(v_.tagText);
        batchList_->addField(GLB.BATCHID, "@n_6");
        batchList_->addField(v_.repeating);
        batchList_->addField(GLB.Description);
        batchList_->addField(GLB.SECURE);
        batchList_->addField(GLB.UserID);
        batchList_->addField(GLB.SortID);
        batchList_->addSortOrder("KeySortID");
        batchList_->addLocator("GLB:SortID");
        batchList_->ProcedureNumber = kBatchForm;

        entryList_ = std::make_unique<EntryList>(*this, w.id("?LIST"), entryView_, [this] { showTotals(); });
        entryList_->addField(v_.entryIcon);
        entryList_->addField(GLTG.FPLABEL);
        entryList_->addField(GLTG.CheckNumber);
        entryList_->addField(GLTG.Description);
        entryList_->addField(GLTG.DEBITS, "@n-19.2");
        entryList_->addField(GLTG.CREDITS, "@n-19.2");
        entryList_->addField(GLTG.GROUPID);
        entryList_->addField(GLTG.BATCHID);
        entryList_->addField(GLTG.CHECKPRINTED);
        entryList_->addField(GLTG.SORTID);
        entryList_->addSortOrder("KEYBATCHID");
        entryList_->addRange(v_.shownBatch);
        entryList_->addLocator("GLTG:SORTID");
        entryList_->ProcedureNumber = kEntryForm;
        entryList_->setButtons({.sendTo = w.id("?SENDTO")});
        v_.shownBatch = kNoRows;

        // Viewed, both lists' Insert, Change and Delete stay, tied to no list.
        if (Request != ViewRecord) {
            batchList_->setButtons(
                {.insert = w.id("?INSERT:3"), .change = w.id("?CHANGE:3"), .remove = w.id("?DELETE:3")});
            entryList_->setButtons({.insert = w.id("?INSERT"),
                                    .change = w.id("?CHANGE"),
                                    .remove = w.id("?DELETE"),
                                    .sendTo = w.id("?SENDTO")});
        }
        // Entries stations left half-typed when they ended are not shown as entries of the batches.
        if (Request != ViewRecord) (void)removeEntriesLeftUnfinished();
        batchList_->Init();
        entryList_->Init();
        entryList_->addPopupItem("Move Highlighted\tDrag+Drop", w.id("?MOVESELECTED"));
        entryList_->addPopupItem("Move All\tDrag+Shift+Drop", w.id("?MOVEALL"));
        entryList_->addPopupItem("Copy Highlighted\tDrag+Ctrl+Drop", w.id("?COPYSELECTED"));
        entryList_->addPopupItem("Copy All\tDrag+Ctrl+Shift+Drop", w.id("?COPYALL"));
        batchList_->addPopupItem("Paste", w.id("?PASTEITEMS"));
        w["?BROWSE:1"].alert(Key::Space);
        w["?LIST"].alert(Key::Space);
        w.alert(Key::Insert);
        if (batchList_->rowCount()) w["?BROWSE:1"].selectRow(1);
        // The user's full height only where the batches need it.
        if (OPENMAX.load() == 1 && batchList_->rowCount() <= kRowsAtDesignedHeight) {
            Rect at = w.at();
            at.h = designedHeight;
            w.moveTo(at);
        }
        showHighlightedBatch();
        FirstField = w.id("?BROWSE:1");
        Open();
        return Level::GoOn;
    }

    int Kill() override {
        if (!tags_.empty()) (void)tags_.untagAll();
        TAGQUE.lock()->free();
        return WindowManager::Kill();
    }

    int TakeEvent() override {
        if (int level = takeDragAndDrop(); level != Level::GoOn) return level;
        if (Request == SelectRecord && choosesEntry()) return Level::DealtWith;
        const int level = WindowManager::TakeEvent();
        afterEvent();
        return level;
    }

    int TakeWindowEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::Insert) return press("?INSERT");
        return WindowManager::TakeWindowEvent();
    }

    // A left click in the tag column of a batch row toggles its tag, as the Tag button does.
    int TakeNewSelection() override {
        const Event& e = window().event();
        if (e.control == window().id("?BROWSE:1") && e.key == Key::MouseLeft && e.column == kTagColumn) toggleTag();
        return WindowManager::TakeNewSelection();
    }

    int TakeFieldEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::Space &&
            (w.field() == w.id("?BROWSE:1") || w.field() == w.id("?LIST"))) {
            toggleTag();
            return Level::DealtWith;
        }
        return WindowManager::TakeFieldEvent();
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        auto is = [&](const char* equate) { return field == w.id(equate); };
        if (is("?DASTAG")) toggleTag();
        else if (is("?DASTAGALL")) tagAll();
        else if (is("?DASUNTAGALL")) untagAll();
        else if (is("?CHANGEDATES")) handOverTags(openDateChange);
        else if (is("?PROOFLIST")) handOverTags(openProofListing);
        else if (is("?POST")) post();
        else if (is("?MOVEUP")) move(BatchMove::Up);
        else if (is("?MOVEBEGIN")) move(BatchMove::Top);
        else if (is("?MOVEDOWN")) move(BatchMove::Down);
        else if (is("?MOVEEND")) move(BatchMove::Bottom);
        else if (is("?CHECK")) {
            instantCheckMark_ = true;
            entryList_->ask(InsertRecord);
        } else if (is("?VOID")) voidCheck();
        else if (is("?IMPORT")) importEntries();
        else if (is("?EXPORT")) exportEntries();
        else if (is("?COPYSELECTED")) remember(TransferAction::Copy, false);
        else if (is("?COPYALL")) remember(TransferAction::Copy, true);
        else if (is("?MOVESELECTED")) remember(TransferAction::Move, false);
        else if (is("?MOVEALL")) remember(TransferAction::Move, true);
        else if (is("?PASTEITEMS")) paste();
        else if (is("?TRAINING")) playTrainingVideo(w, kBatchDeskTrainingVideo);
        else if (is("?HELP")) w.pressKey(Key::F1);
        return WindowManager::TakeAccepted();
    }

    using WindowManager::Run;
    int Run(int number, int request) override {
        if (Request == ViewRecord) return RequestCancelled;
        return number == kBatchForm ? runBatchCommand(request) : runEntryCommand(request);
    }

private:
    // ---- the highlighted batch and its entries ----

    uint16_t highlightedBatch() { return batchList_->batchAt(window()["?BROWSE:1"].selectedRow()); }

    // The entry list follows the batch list's highlight; the security view follows the batch.
    void showHighlightedBatch() {
        const uint16_t id = highlightedBatch();
        std::optional<GLBATCHRecord> batch = id ? readBatch(id) : std::nullopt;
        if (batch) GLB = *batch;
        shownBatch_ = batch ? id : 0;
        const bool hidden = batch && !ownedByCurrentUser(*batch) && securityOf(*batch) == BatchSecurity::HideFromOthers;
        v_.shownBatch = batch && !hidden ? batchIdText(id) : std::string(kNoRows);
        entryList_->setSendToHeader(batch ? "Unposted Transactions in Batch " +
                                                batchReference(batch->BATCHID, batch->Description.str())
                                          : std::string());
        entryList_->Reset(true);
        applySecurityView(batch);
        showTotals();
    }

    void applySecurityView(const std::optional<GLBATCHRecord>& batch) {
        Window& w = window();
        Control& group = w["?TRANSACTIONGROUP"];
        Control& list = w["?LIST"];
        const std::string owner = batch ? clip(batch->UserID.str()) : std::string();
        if (batch && closedToCurrentUser(*batch) && securityOf(*batch) == BatchSecurity::DisallowOthers) {
            group.setText(std::string(kEntryGroupCaption) + " can only be modified by user " + owner);
            group.disable();
            list.unhide();
        } else if (batch && closedToCurrentUser(*batch)) {
            group.setText(std::string(kEntryGroupCaption) + " can only be viewed by user " + owner);
            group.disable();
            list.hide();
        } else {
            group.setText(kEntryGroupCaption);
            group.enable();
            list.unhide();
        }
    }

    // The totals of the shown batch's entries.
    void showTotals() {
        Decimal debits, credits;
        if (v_.shownBatch != kNoRows)
            for (const GLTRANSGROUPRecord& g : entriesOfBatch(shownBatch_)) {
                debits += g.DEBITS.value();
                credits += g.CREDITS.value();
            }
        v_.debitTotal = debits;
        v_.creditTotal = credits;
        window()["?DISPLAYDEBITTOTAL"].display();
        window()["?DISPLAYCREDITTOTAL"].display();
    }

    void afterEvent() {
        if (window().closed()) return;
        if (highlightedBatch() != shownBatch_) showHighlightedBatch();
        if (entryValues().GroupAdded) {
            entryValues().GroupAdded = 0;
            rereadBatches();
        }
        window()["?SENDTO"].disable(entryList_->rowCount() == 0);
    }

    void rereadBatches() {
        const uint16_t keep = highlightedBatch();
        if (auto b = readBatch(keep)) GLB = *b;
        batchList_->resetFromFile();
        showHighlightedBatch();
    }

    void rereadBoth() {
        rereadBatches();
        entryList_->Reset(true);
        showTotals();
    }

    // Whether a stored copy of the highlighted batch exists (and is now in GLB).
    bool readHighlighted() {
        if (auto b = readBatch(highlightedBatch())) {
            GLB = *b;
            return true;
        }
        return false;
    }

    // ---- tags ----

    void toggleTag() {
        if (!readHighlighted()) return;
        if (!tags_.contains(GLB.BATCHID) && !mayTag(GLB)) return;
        if (tags_.toggle(GLB)) rereadBatches();
    }

    void tagAll() {
        std::vector<GLBATCHRecord> listed;
        LocalRecord<GLBATCHRecord> b;
        b.file().set("KeySortID");
        while (b.file().tryNext() == 0) listed.push_back(b.rec);
        if (tags_.tagAll(listed)) rereadBatches();
    }

    void untagAll() {
        if (tags_.untagAll()) rereadBatches();
    }

    // With nothing tagged the highlighted batch (when there is one) is tagged first, as the Tag
    // button tags it; false when the owner test refused it.
    bool tagHighlightedWhenNoneIs() {
        if (!tags_.empty() || !readHighlighted()) return true;
        if (!mayTag(GLB)) return false;
        if (tags_.toggle(GLB)) rereadBatches();
        return true;
    }

    // The tagged batches handed to a window that works on them, whatever the tagging of the
    // highlighted batch came to; `open` answers whether the window was opened.
    void handOverTags(bool (*open)()) {
        (void)tagHighlightedWhenNoneIs();
        tags_.publish();
        if (!open()) return;
        rereadBoth();
    }

    static bool openDateChange() {
        globalRequest() = NoRequest;
        DateChangeLimits();
        return true;
    }

    // The proof listing's limit sets are a peer of the batches: reached by name.
    static bool openProofListing() { return callIfAvailable("BROWSEGLPROOFLIMITS", "The proof listing"); }

    // Posting checks the user's right before the highlighted batch is tagged, and then works on
    // whatever is tagged; a refusal of the owner test stops it.
    void post() {
        tags_.publish();
        const bool posted = postTaggedBatches([this] {
            const bool goOn = tagHighlightedWhenNoneIs();
            tags_.publish();
            return goOn;
        });
        if (!posted) return;
        rereadBoth();
        untagAll();
    }

    // ---- the batch list's commands ----

    void move(BatchMove direction) {
        if (!readHighlighted()) return;
        if (moveBatch(GLB.BATCHID, direction)) rereadBatches();
        window().select("?BROWSE:1");
    }

    int runBatchCommand(int request) {
        if (request == DeleteRecord) {
            if (!readHighlighted()) return RequestCancelled;
            const BatchDeletion done = deleteBatchWork(GLB);
            if (done == BatchDeletion::Entries) rereadBoth();
            return done == BatchDeletion::EntriesAndBatch ? RequestCompleted : RequestCancelled;
        }
        globalRequest() = request;
        UpdateGLBatch();
        return globalResponse();
    }

    // ---- the entry list's commands ----

    int runEntryCommand(int request) {
        switch (request) {
            case InsertRecord: return insertEntry();
            case ChangeRecord: return changeEntry();
            case DeleteRecord: return deleteHighlightedEntry();
            default: return RequestCancelled;
        }
    }

    int insertEntry() {
        formKind_ = instantCheckMark_ ? 'C' : 'G';
        instantCheckMark_ = false;
        if (!readHighlighted()) {
            message("You cannot enter transactions unless a valid batch |is created and highlighted.",
                    "Missing Transaction Batch", Icon::Exclamation, Button::Ok, 0, true);
            return RequestCancelled;
        }
        if (!mayAddEntries(GLB)) return RequestCancelled;
        removeUnnumberedEntry();
        if (!passInUseCheck()) return RequestCancelled;
        return runEntryForm(InsertRecord);
    }

    int changeEntry() {
        if (!readHighlighted()) return RequestCancelled;
        formKind_ = GLTG.INSTANTCHECK ? 'C' : 'G';
        if (formKind_ == 'C' && GLTG.CHECKPRINTED > 0 &&
            message("This Instant Check has already been generated " + timesText(GLTG.CHECKPRINTED) +
                        ".|Are you sure you wish to edit the check?",
                    "Edit Check?", Icon::Question, "&No|&Yes") != 2)
            return RequestCancelled;
        if (!passInUseCheck()) return RequestCancelled;
        fillTransQ(GLTG.GROUPID);
        return runEntryForm(ChangeRecord);
    }

    int deleteHighlightedEntry() {
        if (!readHighlighted()) return RequestCancelled;
        formKind_ = GLTG.INSTANTCHECK ? 'C' : 'G';
        if (!passInUseCheck()) return RequestCancelled;
        if (!deleteEntry(GLTG, GLB)) return RequestCancelled;
        entryValues().GroupAdded = 1;
        return RequestCompleted;
    }

    static std::string timesText(int count) {
        if (count == 1) return "once";
        if (count == 2) return "twice";
        return std::to_string(count) + " times";
    }

    // Another signed-in user's mark on the batch is weighed by asking, unless this desk tagged it.
    bool passInUseCheck() {
        if (tags_.contains(GLB.BATCHID)) return true;
        auto other = heldByAnotherUser(GLB);
        return !other || proceedDespiteMark(*other);
    }

    // The entry form of the kind, on the batch marked as in use by this user while it is open.
    int runEntryForm(int request) {
        const uint16_t batch = GLB.BATCHID;
        writeInUseMark(batch, true).report();
        globalRequest() = request;
        if (formKind_ == 'C') UpdateInstantCheck();
        else UpdateGLTransGroup();
        const int response = globalResponse();
        if (!tags_.contains(batch)) writeInUseMark(batch, false).report();
        showTotals();
        return response;
    }

    // ---- copy and move ----

    // The entries a copy or move takes: every entry of the shown batch, or the one on the entry row.
    std::vector<uint16_t> entriesTaken(bool all, int entryRow) {
        std::vector<uint16_t> groups;
        if (all) {
            for (const GLTRANSGROUPRecord& g : entriesOfBatch(shownBatch_)) groups.push_back(g.GROUPID);
        } else if (uint16_t g = entryList_->groupAt(entryRow)) {
            groups.push_back(g);
        }
        return groups;
    }

    void remember(TransferAction action, bool all) {
        RememberedEntries r{action, shownBatch_, entriesTaken(all, window()["?LIST"].selectedRow())};
        if (!r.groups.empty()) remembered_ = std::move(r);
    }

    // With nothing remembered, Paste drops the highlighted entry on the batch the list was
    // right-clicked on.
    void paste() {
        if (!remembered_) {
            dropOn(window()["?BROWSE:1"].mouseRow(), 0);
            return;
        }
        RememberedEntries r = std::move(*remembered_);
        remembered_.reset();
        transferTo(highlightedBatch(), r);
    }

    int takeDragAndDrop() {
        Window& w = window();
        const Event& e = w.event();
        if (e.code == Ev::Drag && e.control == w.id("?LIST")) {
            draggedRow_ = e.row ? e.row : w["?LIST"].selectedRow();
            return Level::DealtWith;
        }
        if (e.code != Ev::Drop || e.control != w.id("?BROWSE:1")) return Level::GoOn;
        dropOn(e.row, e.key);
        return Level::DealtWith;
    }

    // Entries dropped on a row of the batch list: Ctrl held copies them, else they move; Shift held
    // takes every entry of the list, else the dragged one (the highlighted one when none was).
    void dropOn(int batchRow, int keys) {
        const bool copy = (keys & Key::Ctrl) != 0, all = (keys & Key::Shift) != 0;
        const int entryRow = draggedRow_ ? draggedRow_ : window()["?LIST"].selectedRow();
        draggedRow_ = 0;
        const RememberedEntries r{copy ? TransferAction::Copy : TransferAction::Move, shownBatch_,
                                  entriesTaken(all, entryRow)};
        transferTo(batchList_->batchAt(batchRow), r);
    }

    void transferTo(uint16_t target, const RememberedEntries& r) {
        if (target == 0 || target == r.sourceBatch || r.groups.empty()) return;
        std::optional<GLBATCHRecord> batch = readBatch(target);
        if (!batch || !mayAddEntries(*batch)) return;
        if (auto other = heldByAnotherUser(*batch); other && !tags_.contains(target) && !proceedDespiteMark(*other))
            return;
        window().setBusy(true);
        const Result done = transferEntries(r.action, r.groups, target);
        window().setBusy(false);
        if (done.failed()) return;
        rereadBoth();
        untagAll();
    }

    // ---- instant check void, import and export ----

    void voidCheck() {
        if (!readHighlighted()) return;
        if (!mayAddEntries(GLB)) return;
        if (voidInstantCheck(GLB.BATCHID)) rereadBoth();
    }

    void importEntries() {
        if (!readHighlighted()) return;  // never into the batch the buffer held before
        if (callIfAvailable("IMPORTGLTRANS", "Importing entries")) rereadBoth();
    }

    void exportEntries() {
        if (entryList_->rowCount() == 0) {
            message("The selected batch is empty, no export is possible.", "Empty Batch", Icon::Exclamation, Button::Ok,
                    0, true);
            return;
        }
        if (!readHighlighted()) return;
        if (callIfAvailable("EXPORTGLTRANS", "Exporting entries")) rereadBoth();
    }

    // Calls another subsystem's procedure; one this version does not have is said so.
    static bool callIfAvailable(const char* procedure, const char* what) {
        if (!ProcedureRegistry::instance().contains(procedure)) {
            message(std::string(what) + " is not available in this version of the ledger.", "Not Available",
                    Icon::Information);
            return false;
        }
        globalRequest() = NoRequest;
        ProcedureRegistry::instance().call(procedure);
        return true;
    }

    // ---- events ----

    // In the batch picker a double click on an entry chooses nothing.
    bool choosesEntry() const {
        const Event& e = window().event();
        return e.code == Ev::Accepted && e.control == window().id("?LIST") &&
               (e.key == Key::MouseLeft2 || e.key == Key::Enter);
    }

    int press(std::string_view equate) {
        Control& c = window()[equate];
        if (c.visible() && c.enabled()) window().post(Ev::Accepted, c.id());
        return Level::DealtWith;
    }

    View& batchView_;
    View& entryView_;
    DeskValues& v_;
    DeskTags tags_;
    std::unique_ptr<BatchList> batchList_;
    std::unique_ptr<EntryList> entryList_;
    uint16_t shownBatch_ = 0;
    char formKind_ = 'G';
    bool instantCheckMark_ = false;
    std::optional<RememberedEntries> remembered_;
    int draggedRow_ = 0;
};

}  // namespace

void BrowseGLBatch() {
    DeskValues values;
    View batchView(GLB);
    View entryView(GLTG);
    Window w("General Ledger Transactions", {0, 0, 560, 262});
    buildWindow(w, values);
    BatchDesk desk(w, batchView, entryView, values);
    globalResponse() = desk.Run();
}

QRV_REGISTER_PROCEDURE("BROWSEGLBATCH", &BrowseGLBatch);

}  // namespace qrv
