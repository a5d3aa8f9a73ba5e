#pragma once
// The "Attachments" and "Notes" tabs of a loan form, one component for the three loan forms:
// files attached to the loan (IMAGES rows of the type "GLLoan" under the loan's number, each with
// a stored copy, suite/services/attached_files.h) with a preview of the highlighted one, and the loan's
// notes (NOTES filed under "GLLoan" and the number as text). Both are written the moment the user
// adds them, whatever happens to the loan afterwards; a new loan that is not saved loses them
// (assets_loans/loan_removal.h).
//
// Attaching: the Insert button's file dialog (several files at once), or files dropped on the
// window while the "Attachments" tab shows (after "Attach?"). Each file becomes its row and its
// stored copy as one: a file that cannot be read, or whose path does not fit the 250 characters of
// the row, is refused with the reason and the others are still attached.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/glloan.h"
#include "runtime/windows/browse.h"
#include "runtime/windows/message_box.h"
#include "runtime/records/view.h"
#include "runtime/windows/window_manager.h"

namespace qrv {

class LoanDocuments : public WindowComponent {
public:
    // The numbers the form's Run hands on to run(): the attachment form and the note form.
    static constexpr int kAttachmentForm = 5, kNoteForm = 6;
    static constexpr const char* kEntity = "GLLoan";

    // The order of each tab's buttons: the employee's form has the attachments' "&Change", "&Delete"
    // and "&Insert", and the notes' send-to button before their three; the other forms have
    // "&Insert", "&Change", "&Delete" first on both tabs.
    enum class ButtonOrder { InsertFirst, ChangeFirst };

    // The controls of the two tabs.
    static void build(Window& w, const Control& attachmentsTab, const Control& notesTab,
                      ButtonOrder order = ButtonOrder::InsertFirst);

    LoanDocuments(WindowManager& form, const Control& attachmentsTab);
    ~LoanDocuments() override;

    // Called before anything is filed under the loan's number (a new loan may hold it only then);
    // nothing is filed when it answers false.
    void holdNumberFirst(std::function<bool()> hold) { holdNumber_ = std::move(hold); }
    // The icon of "Attach?" and of the question before an attachment is deleted.
    void setQuestionIcon(Icon icon) { questionIcon_ = icon; }
    // The lists, once the form has its loan (after its Init readied the record).
    void Init(bool viewOnly);
    // The attachment or note form for the highlighted row with the request; its response.
    int run(int number, int request);
    // Refreshes both lists and the preview (the loan number may have changed).
    void refresh();

    int TakeEvent() override;

private:
    void showNotesHeader();
    void attachChosen();
    void attachDropped(const std::vector<std::string>& paths);
    void attach(const std::vector<std::string>& paths);
    void deleteHighlighted();
    void showPreview();

    WindowManager& form_;
    std::function<bool()> holdNumber_;
    int attachmentsTab_;
    View images_, notes_;
    Str<15> imageType_{kEntity};
    Str<10> noteEntity_{kEntity};
    Str<20> loanKey_;
    std::unique_ptr<Browse> imageList_, noteList_;
    bool viewOnly_ = false;
    Icon questionIcon_ = Icon::Question;
};

}  // namespace qrv
