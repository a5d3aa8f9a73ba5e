/*
 * Runs the shared steps of a one-record form: openForm must come first, as it starts the window
 * manager, and primeRequest then readies the record and title.
 */
#include "frame/record_form.h"

#include "frame/procedure_frame.h"

namespace qrv {

std::string_view RequestCaptions::of(int request) const {
    if (request == InsertRecord) return insert;
    if (request == ChangeRecord) return change;
    return view;
}

// With ok.x at 10 and a step of 60 the buttons stand at 10, 70 and 130; `ok` is a copy, so the
// caller's Rect is unchanged.
void addOkCancelHelp(Window& w, Rect ok, int step, bool hotKeys) {
    const std::string hot = hotKeys ? "&" : "";
    w.button("?OK", hot + "OK", ok).makeDefault();
    ok.x += step;
    w.button("?Cancel", hot + "Cancel", ok);
    ok.x += step;
    w.button("?Help", hot + "Help", ok);
}

int RecordForm::openForm() {
    // Set before Form::Init because the frame reads the name while it starts.
    ProcedureName = std::string(member_.procedureName);
    if (int level = Form::Init()) return level;
    Window& w = window();
    OkControl = w.id("?OK");
    if (!member_.firstField.empty()) FirstField = w.id(member_.firstField);
    AddItem(w.id("?Cancel"), RequestCancelled);
    if (ProcedureFrame* frame = ProcedureFrame::of(*this); frame && !member_.helpTopic.empty())
        frame->setHelpTopic(member_.helpTopic);
    return Level::GoOn;
}

bool RecordForm::primeRequest() {
    if (PrimeUpdate() != Level::GoOn) return false;
    if (const std::string_view caption = requestCaption(); !caption.empty()) window().setTitle(std::string(caption));
    return true;
}

int RecordForm::TakeAccepted() {
    Window& w = window();
    if (const Control* help = w.find("?Help"); help && w.field() == help->id()) w.pressKey(Key::F1);
    return Form::TakeAccepted();
}

}  // namespace qrv
