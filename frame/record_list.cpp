/*
 * Runs the shared steps of a record list: openList starts it, TakeAccepted serves its buttons, and
 * Run passes a row's request to the member's form through callForm.
 */
#include "frame/record_list.h"

#include <string>

#include "frame/procedure_frame.h"
#include "runtime/windows/window_request.h"
#include "suite/services/play_training.h"

namespace qrv {

// The request and the response travel through globals, so the request must be set before the form
// starts and the response read straight after it.
int callForm(void (*form)(), int request) {
    globalRequest() = request;
    form();
    return globalResponse();
}

int RecordList::openList() {
    ProcedureName = std::string(member_.procedureName);
    if (int level = WindowManager::Init()) return level;
    Window& w = window();
    if (ProcedureFrame* frame = ProcedureFrame::of(*this); frame && !member_.helpTopic.empty())
        frame->setHelpTopic(member_.helpTopic);
    AddItem(w.id("?Close"), Request == SelectRecord ? RequestCancelled : RequestCompleted);
    return Level::GoOn;
}

int RecordList::TakeAccepted() {
    Window& w = window();
    const int field = w.field();
    auto is = [&](std::string_view equate) {
        const Control* c = w.find(equate);
        return c && field == c->id();
    };
    if (!member_.trainingVideo.empty() && is("?Training")) playTrainingVideo(w, member_.trainingVideo);
    if (is("?Help")) w.pressKey(Key::F1);
    return WindowManager::TakeAccepted();
}

int RecordList::Run(int, int request) {
    // Returns before beforeForm, so a list opened to view prepares nothing.
    if (Request == ViewRecord) return RequestCancelled;
    beforeForm(request);
    return callForm(member_.form, request);
}

}  // namespace qrv
