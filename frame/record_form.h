#pragma once
// The family of the module's forms: a form that edits one record by the request it was called
// with (runtime/windows/form.h) and differs from its kin only in a table of differences. Every member gets,
// in this order, from openForm(): its procedure's name, OK and Cancel (?OK and ?Cancel), the field
// the window opens on and its help page; from primeRequest(): the record readied for the request
// and the title that names the request; Help presses F1. What the member writes at OK it writes
// in one unit of work (Form::SaveRecord).
//
//     struct ExpenseForm : qrv::RecordForm {
//         ExpenseForm(Window& w) : RecordForm(w, access(GLPE), {.procedureName = "UpdateGLPExp", ...}) {}
//         int Init() override {
//             if (int level = openForm()) return level;
//             ...;                                       // what only this form asks for
//             if (!primeRequest()) return qrv::Level::DealtWith;
//             ...;
//             Open();
//             return qrv::Level::GoOn;
//         }
//     };

#include <string>
#include <string_view>

#include "runtime/windows/form.h"

namespace qrv {

// The window's title for each request; an empty one leaves the title as it is.
struct RequestCaptions {
    std::string_view insert{};
    std::string_view change{};
    std::string_view view{};
    // The caption of `request` (a delete or select request takes the view caption).
    std::string_view of(int request) const;
};

// The form's ?OK (the default button), ?Cancel and ?Help in a row, each `step` right of the one
// before; `hotKeys` underlines their first letters ("&OK").
void addOkCancelHelp(Window& w, Rect ok, int step, bool hotKeys);

struct FormMember {
    std::string_view procedureName{};
    std::string_view helpTopic{};
    RequestCaptions captions{};
    std::string_view firstField{};  // "" : the window's first field
};

class RecordForm : public Form {
public:
    RecordForm(Window& window, FileManager& updateFile, FormMember member)
        : Form(window, updateFile), member_(member) {}

    int TakeAccepted() override;

protected:
    // The procedure's name and the form's Init, then OK, Cancel, the first field and the help page:
    // GoOn, or the level that ends the member's Init.
    int openForm();
    // The record readied for the request and the window titled by it; false when the window is not
    // to open (a delete was done, or the record could not be had).
    bool primeRequest();
    std::string_view requestCaption() const { return member_.captions.of(Request); }

private:
    FormMember member_;
};

}  // namespace qrv
