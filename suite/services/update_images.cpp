// "Update the Images File": the caption and kind of one attached file, with the file it copies and
// that file's date and time to look at. Files are attached and removed by the windows that list
// them; this form changes and shows one.
#include "suite/services/update_images.h"

#include "runtime/windows/error_manager.h"
#include "runtime/windows/form.h"
#include "runtime/values/text.h"
#include "suite/records/notes.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

void buildWindow(Window& w) {
    w.prompt("?IMG:CAPTION:Prompt", "Description", {});
    w.entry("?IMG:CAPTION", {}, IMG.CAPTION, "@s50");
    w.prompt("?IMG:IMAGETYPE:Prompt", "Type", {});
    w.dropList("?IMG:IMAGETYPE", {}, IMG.IMAGETYPE)
        .items({"PDF", "Bitmap", "DOC", "PPT", "TXT", "XL", "WebPage", "Other"});
    w.prompt("?IMG:FILEPATH:Prompt", "File", {});
    w.entry("?IMG:FILEPATH", {}, IMG.FILEPATH, "@s250").readOnly().skip();
    w.prompt("?IMG:FILEDATE:Prompt", "File Date", {});
    w.entry("?IMG:FILEDATE", {}, IMG.FILEDATE, "@d1b").readOnly().skip();
    w.prompt("?IMG:FILETIME:Prompt", "File Time", {});
    w.entry("?IMG:FILETIME", {}, IMG.FILETIME, "@t3b").readOnly().skip();
    w.button("?OK", "OK", {}).makeDefault();
    w.button("?Cancel", "Cancel", {});
}

class ImageForm : public Form {
public:
    using Form::Form;

    int Init() override {
        ProcedureName = "UpdateImages";
        if (int level = Form::Init()) return level;
        Window& w = window();
        if (Request == InsertRecord || Request == DeleteRecord) {
            errorManagerInForce().throwMessage(Request == InsertRecord ? Msg::InsertIllegal : Msg::DeleteIllegal, "");
            Response = RequestCancelled;
            return Level::DealtWith;
        }
        OkControl = w.id("?OK");
        FirstField = w.id("?IMG:CAPTION");
        AddItem(w.id("?Cancel"), RequestCancelled);
        if (PrimeUpdate() != Level::GoOn) return Level::DealtWith;
        w.setTitle(Request == ViewRecord ? "View Record" : "Changing an Attachment  (" + clip(IMG.CAPTION.str()) + ")");
        Open();
        return Level::GoOn;
    }
};

}  // namespace

void UpdateImages() {
    Window w("Update the Images File", {0, 0, 260, 110});
    buildWindow(w);
    ImageForm form(w, access(IMG));
    globalResponse() = form.Run();
}

QRV_REGISTER_PROCEDURE("UPDATEIMAGES", &UpdateImages);

}  // namespace qrv
