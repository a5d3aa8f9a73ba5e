/*
 * Lets the user find an account by part of its number or description. Opening the window reads the
 * account file once into SearchQ, and each search then filters that queue into the list's rows
 * without going back to the file. Choosing a row puts its account number in SearchAccount, where
 * the caller picks it up. The queue is shared, so it is locked both while it is filled and while
 * it is searched.
 */
#include "accounts/search_gl_master.h"

#include <string>

#include "data/glmaster.h"
#include "frame/procedure_frame.h"
#include "runtime/windows/control_list.h"
#include "runtime/records/file_manager.h"
#include "runtime/values/text.h"
#include "runtime/records/view.h"
#include "runtime/windows/window_manager.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

Shared<Str<15>> SearchAccount{};
SharedQueue<SearchQRow> SearchQ;

bool accountMatchesSearch(std::string_view searchText, std::string_view number, std::string_view description) {
    std::string wanted = upper(clipView(searchText));
    if (wanted.empty()) return true;
    // "cash " becomes "CASH" and so matches "Petty Cash".
    return upper(number).find(wanted) != std::string::npos || upper(description).find(wanted) != std::string::npos;
}

namespace {

// Odd rows keep their own background, even rows take the button face.
void stripe(TextListModel& rows) {
    // Rows count from 1, and each gets two styles, one per column. The colour goes by position in
    // the list, so it is set anew after every search.
    for (int r = 1; r <= rows.rowCount(); ++r) {
        int background = r % 2 == 0 ? kButtonFaceColour : kOwnColour;
        rows.row(r).styles.assign(2, CellStyle{.background = background});
    }
}

void fillSearchQueue() {
    GLMASTERRecord rec;
    {
        // The inner block ends the queue's lock and the view before access to the record is
        // released.
        View accounts(rec);
        accounts.setOrder("GLM:KEYACCOUNT");
        auto q = SearchQ.lock();
        q->free();
        accounts.reset();
        while (accounts.next() == 0) {
            // A blank number could not be told from the blank answer that means nothing was
            // chosen.
            if (clipView(rec.AccountNumber.str()).empty()) continue;
            q->row.SQItemID = rec.AccountNumber.str();
            q->row.SQDescription = rec.Description.str();
            q->add();
        }
    }
    releaseAccess(&rec);
}

// Holds references to the search text and rows, which belong to SearchGLMaster and must outlive
// it.
class SearchWindow : public WindowManager {
public:
    SearchWindow(Window& w, Str<20>& searchText, TextListModel& rows)
        : WindowManager(w), searchText_(searchText), rows_(rows) {}

    int Init() override {
        ProcedureName = "SearchGLMaster";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        AddItem(w.id("?CANCEL"), RequestCancelled);
        FirstField = w.id("?SearchText");
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) {
            frame->useNavigation({w.id("?OK")});  // Enter on a row moves on to OK, which chooses it
            frame->rememberEntries(w.id("?SearchText"), "SearchText");
        }
        // The queue has to be filled before the first search, and both run before the window
        // opens, so the list starts out with every account while the search text is blank.
        fillSearchQueue();
        search();
        Open();
        SetAlerts();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        Window& w = window();
        // Accepting the text is passed on as a press of the Go button, so both ways run the same
        // search.
        if (w.field() == w.id("?SearchText")) w.post(Ev::Accepted, w.id("?Search"));
        else if (w.field() == w.id("?Search")) search();
        else if (w.field() == w.id("?OK")) choose();
        else if (w.field() == w.id("?LIST1") && w.keyCode() == Key::MouseLeft2) choose();
        else if (w.field() == w.id("?LIST1") && w.keyCode() == Key::Enter) w.select("?OK");
        return WindowManager::TakeAccepted();
    }

    int TakeSelected() override {
        // Reaching OK is enough to choose. Enter on a row depends on this, as it only moves the
        // selection to OK.
        if (window().field() == window().id("?OK")) choose();
        return WindowManager::TakeSelected();
    }

private:
    void search() {
        rows_.clear();
        {
            auto q = SearchQ.lock();
            for (size_t i = 1; i <= q->records(); ++i) {
                // Loads entry i into the queue's row buffer, which the test below reads; entries
                // count from 1.
                q->get(i);
                if (accountMatchesSearch(searchText_.str(), q->row.SQItemID.str(), q->row.SQDescription.str()))
                    rows_.add({q->row.SQItemID.str(), q->row.SQDescription.str()});
            }
        }
        stripe(rows_);
        // With no match the selection is 0, which choose() does not take as a row.
        window()["?LIST1"].selectRow(rows_.rowCount() ? 1 : 0);
        Reset();
    }

    // The highlighted row is the answer; with no row there is nothing to choose and the caller's
    // blank answer stays.
    void choose() {
        int row = window()["?LIST1"].selectedRow();
        // Column 1 is the account number. The response is completed even without a row, so a
        // caller must look at SearchAccount to learn whether an account was chosen.
        if (row >= 1 && row <= rows_.rowCount()) SearchAccount.set(Str<15>(rows_.cellText(row, 1)));
        SetResponse(RequestCompleted);
    }

    Str<20>& searchText_;
    TextListModel& rows_;
};

}  // namespace

void SearchGLMaster() {
    // Declared ahead of the window and its manager, which use them by reference, so they are
    // destroyed last.
    Str<20> searchText;
    TextListModel rows;
    Window w("Search the Account File", {0, 0, 320, 220});
    w.prompt("?PROMPT1", "Search Text", {8, 8, 50, 10});
    w.entry("?SearchText", {60, 8, 120, 10}, searchText);
    w.button("?Search", "Go", {186, 7, 30, 12});
    w.list("?LIST1", {8, 24, 300, 160}).columns({{"Account No.", 60}, {"Description", 220}}).rows(&rows);
    w.button("?OK", "OK", {200, 190, 45, 14});
    w.button("?CANCEL", "Cancel", {255, 190, 45, 14});
    SearchWindow m(w, searchText, rows);
    globalResponse() = m.Run();
}

QRV_REGISTER_PROCEDURE("SEARCHGLMASTER", &SearchGLMaster);

}  // namespace qrv
