#pragma once
// The family of the module's lists: a list of records with its Insert/Change/Delete row
// (runtime/windows/update_buttons.h), Close, Help and, where it has one, the training button; the row opens
// the list's form with the request. A member differs from its kin by a table of differences and
// whatever only it does:
//
//     struct FormatList : qrv::RecordList {
//         FormatList(Window& w) : RecordList(w, {.procedureName = "BrowseGLStmt", .form = &UpdateGLStmt, ...}) {}
//         int Init() override {
//             if (int level = openList()) return level;
//             ...;                 // the list's Browse and what only this list asks for
//             Open();
//             return qrv::Level::GoOn;
//         }
//     };

#include <string_view>

#include "runtime/windows/window_manager.h"

namespace qrv {

struct ListMember {
    std::string_view procedureName{};
    std::string_view helpTopic{};
    std::string_view trainingVideo{};  // "" : the list has no training button
    void (*form)() = nullptr;  // the form the row opens
};

// Calls the form procedure with the request (on this thread) and answers its response.
int callForm(void (*form)(), int request);

class RecordList : public WindowManager {
public:
    RecordList(Window& window, ListMember member) : WindowManager(window), member_(member) {}

    // ?Training plays the member's video; ?Help presses F1.
    int TakeAccepted() override;

    using WindowManager::Run;
    // The row's form: a list opened to view opens none.
    int Run(int number, int request) override;

protected:
    // The procedure's name and the window manager's Init, then the help page, and ?Close, which
    // answers cancelled to a select request and completed to any other: GoOn, or the level that
    // ends the member's Init.
    int openList();
    // Readies what the form takes, just before the row opens it.
    virtual void beforeForm(int /*request*/) {}

private:
    ListMember member_;
};

}  // namespace qrv
