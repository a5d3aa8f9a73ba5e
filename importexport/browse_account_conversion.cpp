// "Account Conversion Table": the outside package's account names with the ledger accounts they
// convert to, and the outside export file the names are collected from (the outside package's
// source row, in the JCL buffer). Rows left without an account are settled when the window closes.
#include <memory>

#include "batches/record_reads.h"
#include "data/glmaster.h"
#include "frame/procedure_frame.h"
#include "importexport/account_conversion.h"
#include "importexport/importexport_procedures.h"
#include "importexport/outside_journal.h"
#include "runtime/windows/browse.h"
#include "runtime/windows/display.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/windows/update_buttons.h"
#include "runtime/files/user_file_name.h"
#include "runtime/records/view.h"
#include "suite/records/jobcost.h"
#include "suite/records/payroll.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr const char* kConversionTableTitle = "Account Conversion Table";

void buildConversionTableWindow(Window& w) {
    w.list("?Browse:1", {0, 0, 0, 140})
        .columns({{"QuickBooks Account", 120}, {"GL Account", 50}, {"Description", 120}});
    // The suffix gives the buttons the equates ?Insert:3, ?Change:3 and ?Delete:3, which Init
    // hands to the list.
    addUpdateButtons(w, {}, {.suffix = ":3"})[1]->makeDefault();
    const Control& file = w.group("?FileGroup", "", {});
    w.prompt("?JCL:NameTo:Prompt", "QuickBooks Export Filename", {}).in(file);
    w.entry("?JCL:NameTo", {}, JCL.NameTo, "@s200").in(file);
    w.button("?CallFileDialog", "...", {}).in(file);
    w.button("?Close", "&Close", {});
}

// The description column: the account's, blank when it is not on file.
class ConversionList : public Browse {
public:
    ConversionList(WindowManager& m, int control, View& view) : Browse(m, control, view, PRTX) {}
    void SetQueueRecord() override {
        // The base call fills the cells of the added fields, name and account, so the description
        // pushed afterwards lands in the third column.
        Browse::SetQueueRecord();
        std::string description;
        if (const std::string account = clip(PRTX.GLAccount.str()); !account.empty())
            if (auto a = readRecord<GLMASTERRecord>("KEYACCOUNT", [&](auto& r) { r.AccountNumber = account; }))
                description = clip(a->Description.str());
        // Pushed even when blank, so that every row has a cell for the column.
        queueRow().cells.push_back(description);
    }
};

// Runs the table window. `nameTo_` holds the file name last acted on, so that a typed name can be
// told from an unchanged one; AccountListQ and UsedAccountName carry names to and from the row
// form.
class ConversionWindow : public WindowManager {
public:
    ConversionWindow(Window& w, View& view, uint32_t& limitId) : WindowManager(w), view_(view), limitId_(limitId) {}

    int Init() override {
        ProcedureName = "BrowseAccountConversion";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        w.setHelp(HELPNAME.get().str(), "BrowseAccountConversion");
        w["?JCL:NameTo"].alert(Key::F2);
        if (ProcedureFrame* frame = ProcedureFrame::of(*this))
            frame->rememberEntries(w.id("?JCL:NameTo"), "JCL:NameTo");
        list_ = std::make_unique<ConversionList>(*this, w.id("?Browse:1"), view_);
        list_->addField(PRTX.ImportCode);
        list_->addField(PRTX.GLAccount);
        list_->addSortOrder("KEYIMPORTCODE");
        // Limits the list to the conversion rows; the payroll module's other rows in the same file
        // stay out.
        list_->addRange(limitId_);
        list_->setButtons({.insert = w.id("?Insert:3"), .change = w.id("?Change:3"), .remove = w.id("?Delete:3")});
        list_->Init();
        nameTo_ = clip(JCL.NameTo.str());
        // Collecting resets the list, so it has to wait until list_ exists and is initialised.
        // Done before Open, it lets the window come up with the names of the remembered file
        // already in place.
        if (!nameTo_.empty()) collectNames();
        Open();
        return Level::GoOn;
    }

    int TakeEvent() override {
        const int level = WindowManager::TakeEvent();
        // The row form leaves the name it saved here. It is taken off the offered names after
        // whatever event follows, then cleared so that a later event does not withdraw it again.
        const std::string used = clip(UsedAccountName.get().str());
        if (!used.empty()) {
            withdrawAccountName(used);
            UsedAccountName.set(Str<100>());
        }
        return level;
    }

    int TakeFieldEvent() override {
        Window& w = window();
        // F2 in the file name entry does the same as the "..." button, and the key goes no
        // further.
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::F2 && w.field() == w.id("?JCL:NameTo")) {
            chooseFile();
            return Level::DealtWith;
        }
        return WindowManager::TakeFieldEvent();
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?JCL:NameTo")) nameTyped();
        else if (field == w.id("?CallFileDialog")) chooseFile();
        else if (field == w.id("?Close")) closeKeepingFileName();
        return WindowManager::TakeAccepted();
    }

    // However the window closes, names left without an account are settled first.
    int TakeCloseEvent() override {
        // Must come before the base class handles the closing, while the user can still be asked
        // about the Missing Accounts account.
        settleRowsWithoutAccount();
        return WindowManager::TakeCloseEvent();
    }

    using WindowManager::Run;
    int Run(int, int request) override {
        // A row's name normally is not among those offered, since saving withdrew it, so it is put
        // back for the form to show.
        if (request == ChangeRecord) offerAccountName(clip(PRTX.ImportCode.str()));
        if (request == DeleteRecord) {
            // Any answer but Yes leaves before the name is offered and before the form's procedure
            // runs.
            if (message("Are you sure you want to delete the highlighted record?", "Confirm Delete", Icon::Question,
                        Button::Yes | Button::No) != Button::Yes)
                return RequestCancelled;
            offerAccountName(clip(PRTX.ImportCode.str()));
        }
        // The request travels to the form in a global and its outcome comes back in another, so
        // nothing may come between these lines that changes either.
        globalRequest() = request;
        UpdateAccountConversion();
        return globalResponse();
    }

private:
    void collectNames() {
        // A refused name is only reported and leaves the table as it was; the list is read again
        // in both cases.
        const TypedFile named = typedUserFile(nameTo_, FileUse::Read);
        if (named.refused()) message(named.refusal, kConversionTableTitle, Icon::Exclamation);
        else (void)loadAccountNames(named.path, importFormatOf(JCL.PRINTORDER.str()));  // a failure was shown
        list_->resetFromFile();
    }

    void nameTyped() {
        // Brings what is on the screen into JCL.NameTo before it is read.
        Update();
        const std::string typed = clip(JCL.NameTo.str());
        // Collecting deletes and adds rows, so accepting the entry without a change must not start
        // it again.
        if (typed == nameTo_) return;
        nameTo_ = typed;
        if (!nameTo_.empty()) collectNames();
    }

    void chooseFile() {
        Update();
        // Closing the file dialog without a choice keeps the name. Unlike a typed name, the one in
        // the entry is collected again even when it is the same, which picks up a file that was
        // exported anew.
        if (std::optional<std::string> chosen = askOutsideJournalFile(clip(JCL.NameTo.str())))
            JCL.NameTo = userFileShown(*chosen);
        Reset();
        nameTo_ = clip(JCL.NameTo.str());
        if (!nameTo_.empty()) collectNames();
    }

    // The file name is kept in the outside package's source row for the next time; a row that cannot
    // be written keeps the name it had, and the window closes all the same.
    void closeKeepingFileName() {
        Update();
        // The stored row is fetched into a buffer of its own and only its NameTo is changed, so
        // other values in the shared JCL buffer are not written along with it.
        LocalRecord<JCLIMITSRecord> row;
        row.rec.LIMITID = JCL.LIMITID;
        if (row.file().tryFetch("KEYLIMITID") == 0) {
            row.rec.NameTo = JCL.NameTo.str();
            (void)row.file().tryUpdate();
        }
        SetResponse(RequestCompleted);
    }

    View& view_;
    uint32_t& limitId_;
    std::string nameTo_;
    std::unique_ptr<ConversionList> list_;
};

}  // namespace

void BrowseAccountConversion() {
    // The manager keeps references to this id and to the view, so both are declared before it and
    // outlive it.
    uint32_t limitId = kConversionLimitId;
    View view(PRTX);
    Window w(kConversionTableTitle, {0, 0, 316, 224});
    buildConversionTableWindow(w);
    ConversionWindow manager(w, view, limitId);
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("BROWSEACCOUNTCONVERSION", &BrowseAccountConversion);

}  // namespace qrv
