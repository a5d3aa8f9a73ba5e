// "General Ledger Batch Export": the lines of the batch in the GLB buffer written as a text file
// the user names, in the columns the built-in import source reads back.
#include <cerrno>
#include <cstring>

#include "importexport/batch_export_text.h"
#include "importexport/importexport_procedures.h"
#include "data/glbatch.h"
#include "frame/procedure_frame.h"
#include "frame/user_file_handover.h"
#include "runtime/files/file_replace.h"
#include "runtime/windows/message_box.h"
#include "runtime/files/output_file.h"
#include "runtime/values/text.h"
#include "runtime/files/user_file_name.h"
#include "runtime/windows/window_manager.h"
#include "suite/services/report_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr const char* kExportTitle = "General Ledger Batch Export";

void buildExportWindow(Window& w, uint8_t& previewFile, Str<255>& fileName) {
    // In the window's order the file name comes last, after the buttons it stands above.
    w.prompt("?PROMPT1",
             "This will create a text file containing the transactions in the highlighted batch.  Please indicate a "
             "filename for the export file.",
             {6, 6, 528, 10});
    w.button("?FileLookup", "...", {520, 20, 12, 12});
    w.check("?PreviewFile", "Preview the text file before closing", {6, 38, 160, 10}, previewFile);
    w.button("?Proceed", "&Proceed", {428, 56, 50, 14}).makeDefault();
    w.button("?Cancel", "&Cancel", {482, 56, 50, 14});
    w.entry("?ExportFilename", {6, 21, 510, 10}, fileName, "@s255");
}

class ExportWindow : public WindowManager {
public:
    ExportWindow(Window& w, uint8_t& previewFile, Str<255>& fileName)
        : WindowManager(w), previewFile_(previewFile), fileName_(fileName) {}

    int Init() override {
        ProcedureName = "ExportGLTrans";
        batch_ = GLB.BATCHID;
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        AddItem(w.id("?Cancel"), RequestCancelled);
        w["?ExportFilename"].alert(Key::F2);
        if (ProcedureFrame* frame = ProcedureFrame::of(*this))
            frame->rememberEntries(w.id("?ExportFilename"), "ExportFilename");
        Open();
        return Level::GoOn;
    }

    int TakeFieldEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::F2 && w.field() == w.id("?ExportFilename"))
            return press("?FileLookup");
        return WindowManager::TakeFieldEvent();
    }

    int TakeAccepted() override {
        Window& w = window();
        if (w.field() == w.id("?FileLookup")) chooseFile();
        else if (w.field() == w.id("?Proceed")) proceed();
        return WindowManager::TakeAccepted();
    }

private:
    int press(std::string_view equate) {
        Control& c = window()[equate];
        if (c.visible() && c.enabled()) window().post(Ev::Accepted, c.id());
        return Level::DealtWith;
    }

    void chooseFile() {
        Update();
        if (const std::optional<HeldFile> chosen = askOutputFile(
                {"Indicate an Export Filename", "Text Files|*.txt|All Files|*.*", clip(fileName_.str()), true, true}))
            fileName_ = userFileShown(chosen->path().string());
        Reset();
    }

    // The text goes through a new file renamed over the named one: no shared work file, and a file
    // that cannot be written is left as it was, the failure shown as the runtime's error text
    // followed by "Copying File" and the export ending there. The file is written into the folder
    // its name was checked in (typedOutputFile), whatever becomes of the folder's path while the
    // batch is read. The written file is handed to the user (shown when they asked to preview it);
    // the window stays open for another export.
    void proceed() {
        Update();
        ExportFileName.set(fileName_);
        const TypedOutputFile named = typedOutputFile(clip(fileName_.str()));
        if (named.refused()) {
            message(named.refusal, kExportTitle, Icon::Exclamation);
            return;
        }
        const std::string file = named.file.path().string();
        if (file.empty()) {
            window().select("?ExportFilename");
            return;
        }
        window().setBusy(true);
        const std::string text = batchExportText(batch_, GENERIC.load() != 0);
        errno = 0;
        const bool written = replaceFileContents(named.file, text);
        const int failure = errno;
        window().setBusy(false);
        if (!written) {
            message(std::string(std::strerror(failure)) + "Copying File");
            return;
        }
        handFileToUser(file, previewFile_ != 0);
        if (!previewFile_) message("Export Process Complete");
    }

    uint8_t& previewFile_;
    Str<255>& fileName_;
    uint16_t batch_ = 0;
};

}  // namespace

void ExportGLTrans() {
    uint8_t previewFile = 1;
    Str<255> fileName = ExportFileName.get();
    Window w(kExportTitle, {0, 0, 540, 76});
    buildExportWindow(w, previewFile, fileName);
    ExportWindow manager(w, previewFile, fileName);
    globalResponse() = manager.Run();
    ExportFileName.set(fileName);
}

QRV_REGISTER_PROCEDURE("EXPORTGLTRANS", &ExportGLTrans);

}  // namespace qrv
