/*
 * Manages the documents filed under a loan: it lists its attachments and notes, previews the
 * highlighted attachment, and files or deletes attachments. build() must have made the controls
 * before Init() ties the two lists to them, and Init() needs the loan already in GLLO. TakeEvent()
 * then sends dropped files and the Insert button down one path, attach(), which has the loan's
 * number held before attachOne() writes the row and the stored copy. Changes to attachments and
 * the work on notes go through run() to their own forms. When the loan's number changes, refresh()
 * must bring the lists to it.
 */
#include "assets_loans/loan_documents.h"

#include "assets_loans/attachment_rules.h"
#include "assets_loans/picture_size.h"
#include "data/systems.h"
#include "runtime/values/clock.h"
#include "runtime/windows/display.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"
#include "suite/services/attached_files.h"
#include "suite/records/notes.h"
#include "suite/services/call_globals.h"
#include "suite/services/notes_procedures.h"
#include "suite/services/update_images.h"

namespace qrv {

namespace {

constexpr const char* kFileFilter =
    "All Files|*.*|Images|*.tif;*.bmp;*.jpg;*.gif|PDF Files|*.pdf|Document Files|*.doc|Spreadsheets|*.xl*|Web "
    "Pages|*.htm*;*.php";
constexpr size_t kLongestPath = 250;
// The preview's place as designed (dialog units).
constexpr PictureBox kPreviewBox{212, 22, 140, 170};

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The test lets start equal the length, so a text ending in a line break takes one last empty
    // pass and stops. Empty lines are dropped: "a", an empty line, "b" and a final break give "a"
    // and "b".
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty()) lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Files one attachment: its row and its stored copy, as one.
bool attachOne(uint32_t loanId, const std::string& path, const std::string& captionSetting) {
    // A path fits when cutting it to 250 characters leaves it unchanged. It is refused rather than
    // shortened, because a shortened path would name another file.
    if (cutToChars(path, kLongestPath) != path) {
        message("The file cannot be attached: its name is longer than 250 characters.|" + path, "Attach File",
                Icon::Exclamation);
        return false;
    }
    LocalRecord<IMAGESRecord> row;
    bool stored = false;
    const Result r = UnitOfWork({&IMAGESRecord::descriptor()}, "Insert").attempt([&]() -> Result {
        // The flag and the record buffer are reset inside the body, so that if the body is run
        // again nothing from an earlier run is carried over.
        stored = false;
        row.file().clearBuffer();
        (void)row.file().primed("Autoincrementing Images").report();  // told; the insert is still tried
        row.rec.TYPE = LoanDocuments::kEntity;
        row.rec.NUMERICID = loanId;
        row.rec.FILEPATH = path;
        row.rec.CAPTION = attachmentCaption(path, captionSetting);
        row.rec.IMAGETYPE = attachmentType(path);
        row.rec.FILEDATE = fileDate(path);
        row.rec.FILETIME = fileTime(path);
        // A file date or time that comes back as zero is replaced by the present one, each on its
        // own.
        if (row.rec.FILEDATE.day == 0) row.rec.FILEDATE = today();
        if (row.rec.FILETIME.t == 0) row.rec.FILETIME = now();
        if (Result added = row.file().inserted("Inserting Images"); added.failed()) return added;
        std::string error;
        if (!storeAttachedFile(row.rec, &error)) {
            message("The file could not be attached.|" + error, "Attach File", Icon::Exclamation);
            // The user has just seen the reason, so this result fails the unit of work without the
            // general message below being shown as well.
            return Result::told();
        }
        stored = true;
        return {};
    });
    if (r.ok()) return true;
    if (!r.wasTold()) message("Error Inserting Images");
    // The unit of work covers the row but not the stored copy, so the copy is taken away here by
    // its record number when the row fails after it was stored.
    if (stored) removeAttachedFile(row.rec.RECORDID);  // stored, but the row was not kept
    return false;
}

}  // namespace

void LoanDocuments::build(Window& w, const Control& attachmentsTab, const Control& notesTab, ButtonOrder order) {
    const bool changeFirst = order == ButtonOrder::ChangeFirst;
    w.takeFiles();
    w.list("?AttachmentList", {8, 22, 200, 196}).columns({{"Description", 130}, {"Type", 50}}).in(attachmentsTab);
    w.image("?AttachmentPicture", "", {kPreviewBox.x, kPreviewBox.y, kPreviewBox.width, kPreviewBox.height})
        .in(attachmentsTab)
        .hide();
    if (!changeFirst) w.button("?AttachInsert", "&Insert", {8, 224, 45, 14}).in(attachmentsTab);
    // Buttons are 45 wide and 49 apart. With Insert first they stand at 8, 57 and 106 as Insert,
    // Change, Delete; with Change first the same places hold Change, Delete, Insert.
    const int x = changeFirst ? 8 : 57;
    w.button("?AttachChange", "&Change", {x, 224, 45, 14}).in(attachmentsTab);
    w.button("?AttachDelete", "&Delete", {x + 49, 224, 45, 14}).in(attachmentsTab);
    if (changeFirst) w.button("?AttachInsert", "&Insert", {106, 224, 45, 14}).in(attachmentsTab);

    w.list("?NoteList", {8, 22, 344, 196}).columns({{"Date", 40}, {"Heading", 80}, {"Note", 200}}).in(notesTab);
    // The send-to button has the same place in both orders; what differs is whether it is created
    // before or after the other three.
    auto addSendTo = [&] {
        w.button("?NoteSendTo", "", {336, 224, 16, 14})
            .icon("sendto.ico")
            .tip("Send List Contents to ...")
            .in(notesTab);
    };
    if (changeFirst) addSendTo();
    w.button("?NoteInsert", "&Insert", {8, 224, 45, 14}).in(notesTab);
    w.button("?NoteChange", "&Change", {57, 224, 45, 14}).in(notesTab);
    w.button("?NoteDelete", "&Delete", {106, 224, 45, 14}).in(notesTab);
    if (!changeFirst) addSendTo();
}

// The lists are not made here, because they need the loan's number, which the form has only later.
// The tab is remembered by its id, so that a drop can be checked against the tab then showing.
LoanDocuments::LoanDocuments(WindowManager& form, const Control& attachmentsTab)
    : form_(form), attachmentsTab_(attachmentsTab.id()), images_(IMG), notes_(NOTE) {}

LoanDocuments::~LoanDocuments() = default;

void LoanDocuments::Init(bool viewOnly) {
    Window& w = form_.window();
    viewOnly_ = viewOnly;
    loanKey_ = std::to_string(GLLO.LOANID);

    imageList_ = std::make_unique<Browse>(form_, w.id("?AttachmentList"), images_, IMG);
    imageList_->addField(IMG.CAPTION);
    imageList_->addField(IMG.IMAGETYPE);
    imageList_->addSortOrder("KEYTYPENUMERICID");
    imageList_->addRange(imageType_);
    imageList_->addRange(GLLO.LOANID);
    imageList_->addLocator("IMG:CAPTION");
    imageList_->ProcedureNumber = kAttachmentForm;
    // Only Change is handed to the list. Insert and Delete are answered in TakeEvent(), since they
    // must deal with the stored copy as well as the row.
    if (!viewOnly) imageList_->setButtons({.change = w.id("?AttachChange")});
    imageList_->Init();

    noteList_ = std::make_unique<Browse>(form_, w.id("?NoteList"), notes_, NOTE);
    noteList_->addField(NOTE.Date, "@d1b");
    noteList_->addField(NOTE.HEADING);
    noteList_->addField(NOTE.NOTE);
    noteList_->addSortOrder("KEYENTITYID");
    noteList_->addRange(noteEntity_);
    noteList_->addRange(loanKey_);
    noteList_->ProcedureNumber = kNoteForm;
    if (!viewOnly)
        noteList_->setButtons({.insert = w.id("?NoteInsert"),
                               .change = w.id("?NoteChange"),
                               .remove = w.id("?NoteDelete"),
                               .sendTo = w.id("?NoteSendTo")});
    else noteList_->setButtons({.sendTo = w.id("?NoteSendTo")});
    showNotesHeader();
    noteList_->Init();
    // In view mode the lists' own buttons stay, tied to no list; Insert and Delete of attachments,
    // which would file and remove documents themselves, are disabled.
    if (viewOnly)
        for (const char* equate : {"?AttachInsert", "?AttachDelete"}) w[equate].disable();
    showPreview();
}

int LoanDocuments::run(int number, int request) {
    if (number == kAttachmentForm) {
        // The request travels to the called form through globalRequest(), so it is set right
        // before the call, and the answer is read from globalResponse() right after it.
        globalRequest() = request;
        UpdateImages();
        return globalResponse();
    }
    // The entity and the loan's number are passed on for a new note alone. They must be set before
    // UpdateNotes() runs.
    if (request == InsertRecord) {
        JOBFIELD.set(Str<10>(kEntity));
        REPORTFILTER.set(Str<3000>(loanKey_.str()));
    }
    globalRequest() = request;
    UpdateNotes();
    return globalResponse();
}

void LoanDocuments::showNotesHeader() { noteList_->setSendToHeader("Notes for Loan: " + clip(GLLO.Description.str())); }

void LoanDocuments::refresh() {
    // The notes are limited by the number as text, so loanKey_ must follow GLLO.LOANID before the
    // lists are reset, or the notes would still be those of the old number.
    loanKey_ = std::to_string(GLLO.LOANID);
    showNotesHeader();
    imageList_->Reset(true);
    noteList_->Reset(true);
    showPreview();
}

int LoanDocuments::TakeEvent() {
    Window& w = form_.window();
    const Event& e = w.event();
    if (e.code == Ev::FilesDropped) {
        // The tab's parent is the sheet, which knows the tab now showing. Files dropped while
        // another tab shows, or in view mode, are ignored, but the event still ends here.
        const Control* sheet = w.control(w.control(attachmentsTab_)->parentId());
        if (!viewOnly_ && sheet && sheet->currentTab() == attachmentsTab_) attachDropped(e.files);
        return Level::DealtWith;
    }
    if (e.code == Ev::NewSelection && e.control == w.id("?AttachmentList")) {
        showPreview();
        return Level::GoOn;
    }
    if (e.code == Ev::Accepted && e.control == w.id("?GLLO:Description")) {
        form_.Update();
        showNotesHeader();  // the notes go out under the description as it stands
        return Level::GoOn;
    }
    // From here on the event would file or delete something, so view mode stops at this point even
    // though the two buttons are disabled as well.
    if (e.code != Ev::Accepted || viewOnly_) return Level::GoOn;
    if (e.control == w.id("?AttachInsert")) {
        attachChosen();
        return Level::DealtWith;
    }
    if (e.control == w.id("?AttachDelete")) {
        deleteHighlighted();
        return Level::DealtWith;
    }
    return Level::GoOn;
}

void LoanDocuments::attachChosen() {
    FileDialog dialog;
    dialog.title = "Select one or more files to Attach";
    dialog.filter = kFileFilter;
    dialog.multiple = true;
    dialog.keepFolder = true;
    if (const std::optional<SYSTEMSRecord> company = readSetupRecord()) {
        const std::string folder = clip(company->ATTACHMENTPATH.str());
        // The folder set up for attachments is where the dialog starts; with no setup record or a
        // blank folder the dialog gets no starting value.
        if (!folder.empty()) dialog.value = folder + "/";
    }
    const std::optional<std::string> chosen = askFile(dialog);
    if (!chosen) return;
    attach(splitLines(*chosen));
}

void LoanDocuments::attachDropped(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    const std::string what = paths.size() > 1 ? "these files" : "this file";
    // Yes is the first button and so answers 1; any other answer attaches nothing.
    if (message("Would you like to attach " + what + "|to this loan?", "Attach?", questionIcon_, "&Yes|&No") != 1)
        return;
    attach(paths);
}

void LoanDocuments::attach(const std::vector<std::string>& paths) {
    // Holding the number may change GLLO.LOANID, so this must come before the loop reads it. A
    // form that set no callback is taken as agreeing.
    if (paths.empty() || (holdNumber_ && !holdNumber_())) return;
    Window& w = form_.window();
    w.setBusy(true);
    for (const std::string& path : paths) (void)attachOne(GLLO.LOANID, path, attachmentCaptionSetting());
    w.setBusy(false);
    imageList_->resetFromFile();
    // Rows count from 1, so the row count is also the number of the last row. The IMG buffer is
    // then loaded from it for the preview.
    if (imageList_->rowCount() > 0) w["?AttachmentList"].selectRow(imageList_->rowCount());
    imageList_->updateBuffer();
    showPreview();
}

void LoanDocuments::deleteHighlighted() {
    if (imageList_->rowCount() == 0 || !imageList_->highlighted()) return;
    imageList_->updateBuffer();
    if (message("Are you sure you want to delete the highlighted attachment?", "Confirm Delete", questionIcon_,
                "&Yes|&No") != 1)
        return;
    const uint32_t recordId = IMG.RECORDID;
    LocalRecord<IMAGESRecord> row;
    row.rec.RECORDID = recordId;
    // The row is fetched again into its own record before the delete. If it is already gone, only
    // the list is read again; the stored copy goes only after the row was deleted.
    if (row.file().tryFetch("KEYRECORDID") == 0) {
        if (row.file().tryDeleteRecord() != 0) message(row.file().errorText() + " Deleting Images");
        else removeAttachedFile(recordId);
    }
    imageList_->resetFromFile();
    showPreview();
}

void LoanDocuments::showPreview() {
    Window& w = form_.window();
    Control& picture = w["?AttachmentPicture"];
    // Hidden first, so that leaving early for an empty list or no highlighted row does not keep
    // the previous picture on the window.
    picture.hide();
    if (!imageList_ || imageList_->rowCount() == 0 || !imageList_->highlighted()) return;
    imageList_->updateBuffer();
    // A kind of file the types name shows its built-in picture, whatever the file holds; a picture
    // shows itself.
    std::string source = attachmentIcon(IMG.IMAGETYPE.str());
    PictureSize size{32, 32};
    if (source.empty()) {
        source = clip(IMG.FILEPATH.str());
        std::optional<PictureSize> read = pictureSize(source);
        if (!read) {
            source = extractAttachedFile(IMG);
            read = pictureSize(source);
        }
        if (read) size = *read;
        else source = "~nophoto.gif";
    }
    const PictureBox at = fitPicture(size.width, size.height, kPreviewBox, w.at().h);
    picture.setText(source);
    picture.moveTo({at.x, at.y, at.width, at.height});
    picture.unhide();
}

}  // namespace qrv
