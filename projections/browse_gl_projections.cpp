// The list of the company's projections (every GLLIMITS row of the "Projections" family, by
// title): Insert, Change and Delete through the projection form. A projection locked by another
// user is not deleted; Delete asks, then hands the projection to the form, which asks again and
// deletes it with its rows and notes, as one.
#include <memory>

#include "projections/projection_plan_reading.h"
#include "projections/projection_procedures.h"
#include "runtime/records/file_manager.h"
#include "runtime/windows/browse.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/windows/update_buttons.h"
#include "suite/records/limits.h"
#include "suite/services/session_globals.h"
#include "suite/services/play_training.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// Builds the list window and runs it, with control passing from BrowseGLProjections to
// ProjectionListWindow. The manager's Init ties a Browse to the list, and the Insert and Delete
// keys are turned into presses of the matching buttons, so key and click share one path. Insert
// and Change are left to the Browse, whereas Delete goes through deleteHighlighted, which checks
// the lock first. The form is given its request through globalRequest and its answer is read from
// globalResponse right after the call.
void buildListWindow(Window& w) {
    w.list("?Browse:1", {8, 8, 200, 150}).columns({{"Projection Description", 160}});
    addUpdateButtons(w, {8, 164, 45, 14}, {.step = {49, 0}});
    w.button("?Training", "", {155, 164, 14, 14}).icon("Training.ico").tip("Play training video");
    w.button("?Close", "Close", {8, 182, 45, 14});
    w.button("?Help", "Help", {57, 182, 45, 14});
}

class ProjectionListWindow : public WindowManager {
public:
    ProjectionListWindow(Window& w, View& view) : WindowManager(w), view_(view) {}

    int Init() override {
        ProcedureName = "BrowseGLProjections";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        // Closing a window opened to pick a record counts as picking none, hence the cancelled
        // response there.
        AddItem(w.id("?Close"), Request == SelectRecord ? RequestCancelled : RequestCompleted);
        w.setHelp(HELPNAME.get().str(), "html/GL_Projections.htm");
        // Insert is alerted on the window and Delete on the list alone, so the first arrives in
        // TakeWindowEvent and the second in TakeFieldEvent.
        w.alert(Key::Insert);
        w["?Browse:1"].alert(Key::Delete);
        rows_ = std::make_unique<Browse>(*this, w.id("?Browse:1"), view_, GLL);
        rows_->addField(GLL.ReportTitle);
        rows_->addSortOrder("KEYREPORT");
        rows_->addRange(family_);
        if (Request == ViewRecord) {
            for (const char* equate : {"?Insert", "?Change", "?Delete"}) w[equate].hide();
        } else {
            rows_->setButtons({.insert = w.id("?Insert"), .change = w.id("?Change")});
        }
        rows_->Init();
        Open();
        return Level::GoOn;
    }

    int TakeWindowEvent() override {
        Window& w = window();
        // The button is hidden in view mode, and the key is then left to the base class.
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::Insert && w["?Insert"].visible()) {
            w.post(Ev::Accepted, w.id("?Insert"));
            return Level::DealtWith;
        }
        return WindowManager::TakeWindowEvent();
    }

    int TakeFieldEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::Delete && w.field() == w.id("?Browse:1")) {
            if (w["?Delete"].visible()) w.post(Ev::Accepted, w.id("?Delete"));
            return Level::DealtWith;
        }
        return WindowManager::TakeFieldEvent();
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?Delete")) deleteHighlighted();
        else if (field == w.id("?Training")) playTrainingVideo(w, "GLProj");
        else if (field == w.id("?Help")) w.pressKey(Key::F1);
        return WindowManager::TakeAccepted();
    }

    using WindowManager::Run;
    // The first argument is ignored, as UpdateProjections is the one form called here; the using
    // line above keeps the Run without arguments visible, which BrowseGLProjections calls.
    int Run(int, int request) override {
        globalRequest() = request;
        UpdateProjections();
        return globalResponse();
    }

private:
    void deleteHighlighted() {
        if (Request == ViewRecord || !rows_->highlighted()) return;
        // The record is read again from the file, so that the lock test sees the stored LOCKED and
        // USERID; a row that can no longer be fetched ends the delete without a message.
        rows_->updateBuffer();
        if (access(GLL).tryFetch("KEYLIMITID") != 0) return;
        const std::string owner = clip(GLL.USERID.str());
        // A lock without an owner name does not stop the delete, nor does the user's own lock.
        if (GLL.LOCKED == 1 && !owner.empty() && owner != clip(USERID.get().str())) {
            message("This projection is locked and can only be modified or deleted by user " + owner + ".",
                    "Report Cannot Be Deleted", Icon::Exclamation);
            return;
        }
        if (message("Are you sure you want to delete the highlighted record?", "Confirm Delete", Icon::Question,
                    Button::Yes | Button::No) != Button::Yes)
            return;
        Run(0, DeleteRecord);
        // The form's response is not looked at, so the list is read again after a cancelled delete
        // too.
        rows_->resetFromFile();
    }

    View& view_;
    // Declared before rows_, so it is destroyed after the Browse that got it as its range.
    std::string family_ = kProjectionsFamily;
    std::unique_ptr<Browse> rows_;
};

}  // namespace

void BrowseGLProjections() {
    View view(GLL);
    Window w("General Ledger Projections / Modeling", {0, 0, 216, 200});
    buildListWindow(w);
    ProjectionListWindow manager(w, view);
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("BROWSEGLPROJECTIONS", &BrowseGLProjections);

}  // namespace qrv
