// The form of one note: its date, heading and text. A new note belongs to the record whose list
// added it (the list primes its entity code and key) and to the signed-in user.
#include "suite/services/session_globals.h"
#include "runtime/values/clock.h"
#include "runtime/windows/form.h"
#include "runtime/values/text.h"
#include "suite/records/notes.h"
#include "suite/services/notes_procedures.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// The controls are bound directly to the fields of the shared NOTE buffer, the same one the form
// opens through access(NOTE).
void buildNoteForm(Window& w) {
    w.prompt("?NOTE:Date:Prompt", "Date", {8, 8, 40, 10});
    w.entry("?NOTE:Date", {52, 8, 50, 10}, NOTE.Date, "@d1");
    w.prompt("?NOTE:HEADING:Prompt", "Heading", {8, 22, 40, 10});
    w.entry("?NOTE:HEADING", {52, 22, 160, 10}, NOTE.HEADING, "@s40");
    w.prompt("?NOTE:NOTE:Prompt", "Note", {8, 36, 40, 10});
    w.text("?NOTE:NOTE", {52, 36, 220, 100}, NOTE.NOTE);
    w.button("?OK", "OK", {176, 142, 45, 14}).makeDefault();
    w.button("?Cancel", "Cancel", {226, 142, 45, 14});
}

class NoteForm : public Form {
public:
    using Form::Form;

    int Init() override {
        if (int level = Form::Init()) return level;
        Window& w = window();
        OkControl = w.id("?OK");
        FirstField = w.id("?NOTE:Date");
        AddItem(w.id("?Cancel"), RequestCancelled);
        // Has to come before the title is set, because caption() reads the heading from the
        // buffer. Any result but GoOn ends the form before its window opens.
        if (PrimeUpdate() != Level::GoOn) return Level::DealtWith;
        w.setTitle(caption());
        Open();
        return Level::GoOn;
    }

    // Sets just the date and the user; the entity code and key that the adding list put in the
    // buffer are left untouched.
    void PrimeFields() override {
        NOTE.Date = today();
        NOTE.UserID = USERID.get().str();
    }

private:
    // Worked out once, at opening, so the title keeps the old heading while a new one is typed.
    // Other requests keep the title the window was made with.
    std::string caption() const {
        switch (Request) {
            case InsertRecord: return "Adding a Note";
            case ChangeRecord: return "Changing a Note  (" + clip(NOTE.HEADING.str()) + ")";
            case ViewRecord: return "View Record";
            default: return window().title();
        }
    }
};

}  // namespace

void UpdateNotes() {
    Window w("Update the Notes File", {0, 0, 280, 160});
    buildNoteForm(w);
    NoteForm form(w, access(NOTE));
    globalResponse() = form.Run();
}

QRV_REGISTER_PROCEDURE("UPDATENOTES", &UpdateNotes);

}  // namespace qrv
