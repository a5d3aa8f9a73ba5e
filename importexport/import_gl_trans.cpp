// "Import GL Transactions": journal entries read from a text file by an import source, or from the
// outside package's journal through the account conversion table, shown first and written into
// the batch (the one in the GLB buffer) only when the user presses Import.
#include <filesystem>
#include <memory>

#include "batches/batch_access.h"
#include "data/glbatch.h"
#include "importexport/browse_err_que.h"
#include "importexport/import_batch_writer.h"
#include "importexport/import_file_reading.h"
#include "importexport/import_preview_list.h"
#include "importexport/import_source.h"
#include "importexport/importexport_procedures.h"
#include "importexport/outside_journal.h"
#include "runtime/windows/browse.h"
#include "runtime/windows/display.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/windows/update_buttons.h"
#include "runtime/files/user_file_name.h"
#include "runtime/records/view.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr const char* kImportHelpTopic = "html/GL_Import_Transactions.htm";
constexpr const char* kTextFilter = "Text Files|*.txt|All Files|*.*";
constexpr const char* kCompleted =
    "The import process has been completed, transactions now|appear in the GL Transaction Batch processing "
    "program,|and are ready for proof listing, editing and posting.";

void buildImportWindow(Window& w) {
    const Control& source = w.group("?SourceGroup", "Source", {});
    w.list("?Browse:1", {0, 0, 0, 70}).columns({{"Source Name", 130}}).in(source);
    addUpdateButtons(w, {}, {.in = &source});
    const Control& outside = w.group("?OutsideGroup", "Import from QuickBooks", {});
    w.button("?Instructions", "Instructions for Exporting from QuickBooks", {}).in(outside);
    w.button("?EditConversion", "Edit Account Conversion Table", {}).in(outside);
    w.button("?ImportOutside", "Import Transactions", {}).in(outside);
    // As wide as the columns of the batch export's source, the widest a source usually has.
    w.list("?ImportList", {0, 0, 0, 130}).columns(previewColumnsOf(readLayoutCells(kFullExportLayout)).columns);
    w.button("?Preview", "&Preview", {}).makeDefault();
    w.button("?Import", "&Import", {}).disable();
    w.button("?Close", "&Close", {});
    w.button("?Help", "&Help", {});
}

class ImportWindow : public WindowManager {
public:
    ImportWindow(Window& w, View& view, Str<30>& kind) : WindowManager(w), view_(view), kind_(kind) {}

    int Init() override {
        ProcedureName = "ImportGLTrans";
        batch_ = GLB.BATCHID;
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        AddItem(w.id("?Close"), RequestCompleted);
        w.setHelp(HELPNAME.get().str(), kImportHelpTopic);
        w.alert(Key::Insert);
        w["?ImportList"].rows(&previewList_);
        // Beside another station's write the built-in sources are added at the window's first act.
        sourcesLeft_ = !ensureBuiltInSourcesNow();
        list_ = std::make_unique<Browse>(*this, w.id("?Browse:1"), view_, JCL);
        list_->addField(JCL.ReportTitle);
        list_->addSortOrder("KEYREPORT");
        list_->addRange(kind_);
        list_->setButtons({.insert = w.id("?Insert"), .change = w.id("?Change"), .remove = w.id("?Delete")});
        list_->Init();
        showLayout();
        Open();
        return Level::GoOn;
    }

    int TakeEvent() override {
        if (sourcesLeft_) addSourcesLeft(ensureBuiltInSourcesNow());
        if (sourcesLeft_ && needsSources()) addSourcesLeft(std::optional(ensureBuiltInSources()));
        return WindowManager::TakeEvent();
    }

    int TakeWindowEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::Insert && !outsideMode_) return press("?Insert");
        // The sources are read as the window opens: the highlighted one heads the preview.
        if (w.eventCode() == Ev::OpenWindow && !outsideMode_) {
            list_->updateBuffer();
            showLayout();
        }
        return WindowManager::TakeWindowEvent();
    }

    int TakeNewSelection() override {
        if (window().field() == window().id("?Browse:1") && !outsideMode_) showLayout();
        return WindowManager::TakeNewSelection();
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?Preview")) previewFile();
        else if (field == w.id("?Import")) importLines();
        else if (field == w.id("?Instructions")) callProcedure(QBInstructions);
        else if (field == w.id("?EditConversion")) editConversionTable();
        else if (field == w.id("?ImportOutside")) importOutsideJournal();
        else if (field == w.id("?Help")) w.pressKey(Key::F1);
        return WindowManager::TakeAccepted();
    }

    using WindowManager::Run;
    // The source list's form; the built-in source of this edition cannot be deleted.
    int Run(int, int request) override {
        if (sourcesLeft_) {
            const JCLIMITSRecord chosen = JCL;  // the list reads its rows again
            addSourcesLeft(std::optional(ensureBuiltInSources()));
            JCL = chosen;
        }
        if (request == DeleteRecord && isBuiltInTextSource(JCL)) {
            message("This Import Type cannot be deleted.", "Cannot Delete");
            return RequestCancelled;
        }
        globalRequest() = request;
        UpdateGLTransImport();
        const int response = globalResponse();
        if (!outsideMode_) showLayout();
        return response;
    }

private:
    int press(std::string_view equate) {
        Control& c = window()[equate];
        if (c.visible() && c.enabled()) window().post(Ev::Accepted, c.id());
        return Level::DealtWith;
    }

    // The buttons that act on the sources: pressed while the built-in sources wait for another
    // station's write, they wait their turn for them before the list acts on its highlighted row.
    bool needsSources() {
        Window& w = window();
        if (w.eventCode() != Ev::Accepted) return false;
        for (const char* equate : {"?Preview", "?EditConversion", "?ImportOutside", "?Change", "?Delete"})
            if (w.field() == w.id(equate)) return true;
        return false;
    }

    // The built-in sources left at the opening for another station's write, added at the window's
    // next event when the lock is free, and before an act that needs them, which waits its turn as a
    // save does (a write that then fails has been told, and the next opening tries again).
    void addSourcesLeft(std::optional<bool> added) {
        if (!added) return;
        sourcesLeft_ = false;
        if (*added) {
            list_->resetFromFile();
            if (!outsideMode_) showLayout();
        }
    }

    void callProcedure(void (*procedure)()) {
        globalRequest() = NoRequest;
        procedure();
        list_->resetFromFile();
    }

    void forgetLines() { reading_ = ImportReading{}; }

    // The highlighted source's layout gives the preview its columns; the lines a preview read stay,
    // and with them Import, until they are imported or another preview reads its file.
    void showLayout() {
        columns_ = list_->highlighted() ? previewColumnsOf(readLayoutCells(JCL.Layout.str())) : PreviewColumns{};
        showPreview();
    }

    void showPreview() {
        Window& w = window();
        w["?ImportList"].columns(columns_.columns);
        previewList_.show(&columns_, &reading_.lines);
        const bool any = !reading_.lines.empty();
        w["?Import"].disable(!any);
        w["?Preview"].disable(any);
        w.refresh();
    }

    void previewFile() {
        if (!list_->highlighted()) return;
        list_->updateBuffer();
        const std::string typed = clip(JCL.NameFrom.str());
        const TypedFile named = typedUserFile(typed, FileUse::Read);
        if (named.refused()) {
            message(named.refusal, "Import GL Transactions", Icon::Exclamation);
            return;
        }
        std::string file = named.path;
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            std::optional<std::string> chosen = chooseOtherFile(typed);
            if (!chosen) return;
            file = *chosen;
        }
        const ImportSource source = importSourceOf(JCL);
        columns_ = previewColumnsOf(source.cells);
        window().setBusy(true);
        // A file that cannot be read gives nothing to show, and no more is said.
        if (readImportFile(file, source, reading_).failed()) forgetLines();
        window().setBusy(false);
        afterReading();
    }

    // The refused lines are shown; the user may go on with the others or stop. A file without lines
    // leaves the list empty and Preview at hand.
    void afterReading() {
        if (!reading_.errors.empty()) {
            window().beep();
            if (!BrowseErrQue(reading_.errors)) forgetLines();
        }
        showPreview();
    }

    std::optional<std::string> chooseOtherFile(const std::string& missing) {
        if (message(
                "The selected import file, " + missing + " does not exist.  Do you wish to select a different file?",
                "Select New Filename", Icon::None, Button::Yes | Button::No) != Button::Yes)
            return std::nullopt;
        std::optional<std::string> chosen = askFile({"Select An Import File", kTextFilter, missing, false, true});
        if (!chosen) return std::nullopt;
        JCL.NameFrom = userFileShown(*chosen);
        LocalRecord<JCLIMITSRecord> row;
        row.rec.LIMITID = JCL.LIMITID;
        if (row.file().tryFetch("KEYLIMITID") == 0) {
            row.rec.NameFrom = JCL.NameFrom;
            if (row.file().tryUpdate() != 0) message(clip(row.file().errorText()) + " Saving JCLimits");
        }
        list_->resetFromFile();
        return chosen;
    }

    void importLines() {
        if (reading_.lines.empty()) return;
        const std::optional<GLBATCHRecord> batch = readBatch(batch_);
        if (!batch) {
            message("Batch " + std::to_string(batch_) + " is not on file; nothing was imported.",
                    "Import GL Transactions", Icon::Exclamation);
            return;
        }
        if (!mayAddEntries(*batch)) return;
        window().setBusy(true);
        const Result written = writeImportBatch(batch_, reading_);
        window().setBusy(false);
        if (written.failed()) return;
        forgetLines();
        showPreview();
        message(kCompleted, "Process Complete");
        SetResponse(RequestCompleted);
    }

    void editConversionTable() {
        const std::optional<JCLIMITSRecord> row = outsideSource();
        if (!row) return;
        JCL = *row;
        callProcedure(BrowseAccountConversion);
    }

    // From the first use on, the window imports the outside package's journal: its sources stay
    // out of reach until it closes.
    void importOutsideJournal() {
        outsideMode_ = true;
        window()["?SourceGroup"].disable();
        forgetLines();
        columns_ = outsidePreviewColumns();
        showPreview();
        if (readOutsideJournal(reading_) == OutsideJournalRun::Read) afterReading();
        else showPreview();
    }

    View& view_;
    Str<30>& kind_;
    uint16_t batch_ = 0;
    std::unique_ptr<Browse> list_;
    ImportReading reading_;  // the previewed lines, the ones Import writes
    PreviewColumns columns_;
    ImportPreviewList previewList_;
    bool outsideMode_ = false;
    bool sourcesLeft_ = false;  // the built-in sources wait for another station's write
};

}  // namespace

void ImportGLTrans() {
    Str<30> kind{std::string(kTextImportKind)};
    View view(JCL);
    Window w("Import GL Transactions", {0, 0, 556, 252});
    buildImportWindow(w);
    ImportWindow manager(w, view, kind);
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("IMPORTGLTRANS", &ImportGLTrans);

}  // namespace qrv
