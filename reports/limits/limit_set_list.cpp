// The list of a report family's saved limit sets (reports/limits/limit_set_list.h). The ledger's
// families keep their sets in GLLIMITS, the fixed asset report its formats in the equipment module's
// limit file (EQLIMITS): one list serves both.
#include "reports/limits/limit_set_list.h"

#include <memory>

#include "frame/print_choice_menu.h"
#include "reports/limits/detail_limits_form.h"
#include "reports/limits/limit_families.h"
#include "reports/limits/limit_set_rules.h"
#include "reports/limits/proof_limits_form.h"
#include "reports/limits/trans_limits_form.h"
#include "runtime/windows/browse.h"
#include "runtime/windows/display.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/windows/update_buttons.h"
#include "suite/records/equipment.h"
#include "suite/records/limits.h"
#include "suite/services/call_globals.h"
#include "suite/services/report_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr const char* kNoFormatText =
    "This report cannot be printed without first creating |a 'Report Format' with the desired report limits.|Press the "
    "Insert button to create a report format.";

void buildWindow(Window& w, const LimitList& list) {
    ListColumn date("Modify Date", 57, list.datePicture);
    date.right = true;
    // The browse's fields are added in Init in the order of these columns (title, user, date), so
    // a column moved here has to be moved there too.
    w.list("?Browse:1", {8, 8, 260, 150})
        .columns({{"Report Title", list.titleWidth}, {"User ID", list.userWidth}, date});
    // With a step of 49 the update buttons start at 8, 57 and 106, which leaves 155 for the
    // favourites button. Print and Duplicate have fixed places, so a list without favourites keeps
    // a gap there instead of closing up.
    addUpdateButtons(w, {8, 164, 45, 14}, {.step = {49, 0}});
    if (list.favourites)
        w.button("?Favorite", "", {155, 164, 14, 14})
            .icon("Fave.ico")
            .tip("Add to Favorite Reports")
            .status("Add to Favorite Reports");
    w.button("?Duplicate", "", {173, 164, 14, 14}).icon("copy.ico").tip("Duplicate Highlighted Report");
    // This control exists only for a list with a prepare step, so code that looks up "?Prepare"
    // tests list_.prepare first.
    if (list.prepare) w.button("?Prepare", list.prepareCaption, {106, 182, 80, 14});
    w.button("?Print", "&Print", {191, 164, 45, 14});
    w.button("?Close", "Close", {8, 182, 45, 14});
    w.button("?Help", "Help", {57, 182, 45, 14});
}

// Runs the list window for either limit file: R is the record type and `buffer` its global record.
// The buttons first bring the highlighted set into that buffer, then check, copy, print or mark it
// from there; forms and print functions are called without arguments and find the set in the same
// place.
template <class R>
class LimitListWindow : public WindowManager {
public:
    LimitListWindow(Window& w, View& view, const LimitList& list, R& buffer)
        : WindowManager(w), view_(view), list_(list), set_(buffer) {}

    int Init() override {
        ProcedureName = list_.procedureName;
        // A level other than zero means the base could not start, and it is passed on before any
        // control or the browse is touched.
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        // Close answers as cancelled when the list was opened to select a record, since closing
        // picks none; otherwise it answers as completed.
        AddItem(w.id("?Close"), Request == SelectRecord ? RequestCancelled : RequestCompleted);
        w.setHelp(HELPNAME.get().str(), list_.helpPage);
        w.alert(Key::Insert);
        w["?Print"].alert(Key::MouseRight);
        family_ = std::string(list_.family);
        // Zero means the ordinary list. A family without favourites stays at zero whatever
        // GLOBALREPORTLIMIT holds, so its list is not narrowed.
        favourite_ = list_.favourites ? GLOBALREPORTLIMIT.get() : 0;
        // The filter set further down refers to this value by the bound name, so the name has to
        // be bound before the browse is initialised with it.
        view_.names().bindVar("GlobalReportLimit", favourite_);
        rows_ = std::make_unique<Browse>(*this, w.id("?Browse:1"), view_, set_);
        rows_->addField(set_.ReportTitle);
        rows_->addField(set_.USERID);
        rows_->addField(set_.MODIFYDATE, list_.datePicture);
        rows_->addSortOrder("KEYREPORT");
        // The range keeps the list to one family, as the sets of several families lie in the same
        // file.
        rows_->addRange(family_);
        // Delete is deliberately not handed to the browse: deleteHighlighted has to check for a
        // refusal before it asks for the deletion itself.
        rows_->setButtons({.insert = w.id("?Insert"), .change = w.id("?Change")});
        if (favourite_) {
            // The field's prefix comes from the record's descriptor, so the same line serves both
            // limit files.
            rows_->setFilter("(" + R::descriptor().prefix() + ":LimitID=GlobalReportLimit)");
            for (const char* equate : {"?Insert", "?Delete", "?Favorite"}) w[equate].hide();
        }
        rows_->Init();
        // Done before the window opens, so that Print does not show as usable while nothing has
        // been prepared.
        if (list_.prepare) w["?Print"].disable();
        Open();
        return Level::GoOn;
    }

    // A moved highlight makes an earlier preparation worthless, because it was made for another
    // set; Print then waits for the next successful prepare.
    int TakeNewSelection() override {
        if (list_.prepare && window().field() == window().id("?Browse:1")) window()["?Print"].disable();
        return WindowManager::TakeNewSelection();
    }

    int TakeWindowEvent() override {
        Window& w = window();
        // The Insert key goes through the button, so it obeys whatever state the button is in.
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::Insert) return press("?Insert");
        return WindowManager::TakeWindowEvent();
    }

    int TakeFieldEvent() override {
        Window& w = window();
        // The right click on Print only offers the choice of output and ends here; the base does
        // not see the event.
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::MouseRight && w.field() == w.id("?Print")) {
            offerPrintChoice(w, "?Print");
            return Level::DealtWith;
        }
        return WindowManager::TakeFieldEvent();
    }

    // The list's own buttons are handled first, and the base then gets the event in every case,
    // which is how Close, Insert and Change are served. "?Favorite" is looked up with find first
    // because some lists are built without it.
    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?Delete")) deleteHighlighted();
        else if (field == w.id("?Duplicate")) duplicateHighlighted();
        else if (field == w.id("?Print")) printHighlighted();
        else if (list_.prepare && field == w.id("?Prepare")) prepareHighlighted();
        else if (w.find("?Favorite") && field == w.id("?Favorite")) addToFavourites();
        else if (field == w.id("?Help")) w.pressKey(Key::F1);
        return WindowManager::TakeAccepted();
    }

    using WindowManager::Run;
    // Carries out one insert, change or delete through the form and returns the response the form
    // left. When no form can be opened the answer is cancelled, so the caller does not take the
    // set as changed. Afterwards Print is disabled again, since the prepared figures may no longer
    // match the set.
    int Run(int, int request) override {
        if (!openForm(request)) return RequestCancelled;
        if (list_.prepare) window()["?Print"].disable();
        return globalResponse();
    }

private:
    bool openForm(int request) {
        // A form given directly in the list wins. Otherwise the family's form is found by its
        // registered name, and the request is set only once that form is known to exist.
        if (list_.form) {
            globalRequest() = request;
            list_.form();
            return true;
        }
        const LimitFamily* family = familyOf(list_.family);
        if (!family || !family->formProcedure || !ProcedureRegistry::instance().contains(family->formProcedure))
            return false;
        globalRequest() = request;
        ProcedureRegistry::instance().call(family->formProcedure);
        return true;
    }

    // Acts as a click on the button, but only if it is there, visible and enabled; in favourite
    // mode Insert is hidden, so the key does nothing. The event counts as dealt with either way.
    int press(std::string_view equate) {
        Control* c = window().find(equate);
        if (c && c->visible() && c->enabled()) window().post(Ev::Accepted, c->id());
        return Level::DealtWith;
    }

    // The highlighted set read again from the file into the buffer; false when there is none.
    bool rereadHighlighted() {
        if (!rows_->highlighted()) return false;
        // The order matters: updateBuffer supplies the identifier of the highlighted row, and the
        // fetch by KEYLIMITID then uses it to read the record.
        rows_->updateBuffer();
        access(set_).tryFetch("KEYLIMITID");  // as it is on file now
        return true;
    }

    void deleteHighlighted() {
        if (!rereadHighlighted()) return;
        // The refusal is judged on the freshly read record, so a change made by another user since
        // the list was filled is taken into account.
        if (std::optional<std::string> refusal = deleteRefusal(set_, clip(USERID.get().str()))) {
            message(*refusal, "Report Cannot Be Deleted", list_.refusalIcon);
            return;
        }
        // The list is read again only after a completed deletion; a cancelled one leaves rows and
        // highlight as they are.
        if (rows_->ask(DeleteRecord) == RequestCompleted) rows_->resetFromFile();
    }

    void duplicateHighlighted() {
        if (!rereadHighlighted()) return;
        uint32_t copy = 0;
        // The copy is made for the current user. The result is reported at once, and the list is
        // read again whether or not the copy succeeded.
        duplicateLimitSet<R>(set_, clip(USERID.get().str()), copy).report({}, Icon::None);
        rows_->resetFromFile();
    }

    void printHighlighted() {
        if (rows_->rowCount() == 0 && rows_->readFailed()) {
            // A list that could not be read is not known to be empty: read again, and a failure
            // still there is told as itself.
            rows_->resetFromFile();
            if (rows_->readFailed()) return;
        }
        // An empty list stops here without trying to reread, and a list with rows but no highlight
        // gets the same message.
        if (rows_->rowCount() == 0 || !rereadHighlighted()) {
            message(kNoFormatText, "No Report Format Selected", list_.refusalIcon);
            return;
        }
        // Numbering has to come before REPORTFILTER is filled, so that a set printed for the first
        // time is passed on under its new number. A set numbered 42 goes over as the text "42".
        if (set_.LimitID == 0 && list_.numbersUnnumbered) numberUnnumbered();
        const LimitFamily* family = familyOf(list_.family);
        if (set_.LimitID != 0) REPORTFILTER.set(Str<3000>(std::to_string(set_.LimitID)));
        // A print function given in the list takes precedence over the family's registered report.
        if (list_.print) list_.print();
        else if (family && ProcedureRegistry::instance().contains(family->reportProcedure))
            ProcedureRegistry::instance().call(family->reportProcedure);
        // A choice of zero holds for one print only: it is put back to 1 here, so the next click
        // on Print starts from preview again.
        if (GLO_PRINTPREVIEW.load() == 0) GLO_PRINTPREVIEW = 1;
    }

    void prepareHighlighted() {
        if (!rereadHighlighted()) return;
        // Each attempt decides anew: a failed one disables Print even if an earlier attempt for
        // the same set had succeeded.
        if (list_.prepare()) window()["?Print"].enable();
        else window()["?Print"].disable();
    }

    // A set stored without an identifier gets the next one the first time it is printed.
    void numberUnnumbered() {
        FileManager& f = access(set_);
        // The set is fetched again so that the update below applies to the record just read; if it
        // cannot be read, it stays unnumbered.
        if (f.tryFetch("KEYLIMITID") != 0) return;
        // The next number is worked out in a separate record, so the title, family and limits held
        // in set_ are not overwritten by the priming. Only the number is taken over.
        LocalRecord<R> next;
        if (next.file().tryPrimeAutoInc() != 0) return;
        set_.LimitID = next.rec.LimitID;
        if (f.tryUpdate() == 0) rows_->resetFromFile();
    }

    void addToFavourites() {
        if (!rereadHighlighted()) return;
        const LimitFamily* family = familyOf(list_.family);
        bool added = false;
        const std::string_view name = family && family->favourite ? family->favourite : "";
        // A failure is reported and ends the step here, so `added` is looked at only after
        // success, where false means that the user already had this favourite.
        if (addFavourite(set_, clip(USERID.get().str()), name, added, list_.favouriteFailedStep)
                .report({}, Icon::None)
                .failed())
            return;
        if (added) message("This report has now been added to your Favorite Report list", "Report Added");
        else
            message("This report has already been added to your Favorite Report list.", "Report Already Added",
                    list_.refusalIcon, Button::Ok, 0, true);
    }

    View& view_;
    // Held by reference, so the description has to outlive the window; the ones defined below last
    // for the whole run of the program.
    const LimitList& list_;
    // The global record itself, not a copy: whatever is read into it here is what the form and the
    // print function see.
    R& set_;
    std::string family_;
    uint16_t favourite_ = 0;
    // Created in Init, and null until then.
    std::unique_ptr<Browse> rows_;
};

// The manager keeps references to the view, the list description and the buffer, and works on the
// window, so these are set up before it and outlive it.
template <class R>
void runLimitListOf(const LimitList& list, R& buffer) {
    View view(buffer);
    Window w(list.caption, {0, 0, 276, 200});
    buildWindow(w, list);
    LimitListWindow<R> manager(w, view, list, buffer);
    globalResponse() = manager.Run();
}

}  // namespace

void runLimitList(const LimitList& list) { runLimitListOf(list, GLL); }

namespace {

const LimitList kTransLimits{.procedureName = "BrowseGLTransLimits",
                             .caption = "Posted Transaction Listing",
                             .family = kTransactionListingFamily,
                             .helpPage = "html/GL_Posted_Transaction_Listing.htm",
                             .favourites = true,
                             .form = UpdateGLTransLimits};
const LimitList kProofLimits{.procedureName = "BrowseGLProofLimits",
                             .caption = "Transaction Proof Listing",
                             .family = kProofListingFamily,
                             .helpPage = "html/GL_Transaction_Proof_Listing.htm",
                             .favourites = false,
                             .form = UpdateGLProofLimits};
const LimitList kDetailLimits{.procedureName = "BrowseGLDetailLimits",
                              .caption = "Transaction Detail by Account",
                              .family = kDetailListingFamily,
                              .helpPage = "html/GL_Detail_By_Account.htm",
                              .favourites = true,
                              .form = UpdateGLDetailLimits};
// With neither a form nor a print function given, both are found through the family and the
// procedure registry.
const LimitList kAssetLimits{.procedureName = "BrowseGLAssetReportLimits",
                             .caption = "Fixed Asset Report",
                             .family = kFixedAssetFamily,
                             .helpPage = "html/GL_Fixed_Asset_Report.htm",
                             .favourites = true,
                             .favouriteFailedStep = "Adding MemLimit"};

}  // namespace

void BrowseGLTransLimits() { runLimitList(kTransLimits); }
void BrowseGLProofLimits() { runLimitList(kProofLimits); }
void BrowseGLDetailLimits() { runLimitList(kDetailLimits); }
// Calls the template directly because runLimitList is tied to the GLL buffer, while these formats
// are held in EQLM.
void BrowseGLAssetReportLimits() { runLimitListOf(kAssetLimits, EQLM); }

// The registered names are in capitals, unlike the procedureName of each list; callers by name
// have to use this spelling.
QRV_REGISTER_PROCEDURE("BROWSEGLTRANSLIMITS", &BrowseGLTransLimits);
QRV_REGISTER_PROCEDURE("BROWSEGLPROOFLIMITS", &BrowseGLProofLimits);
QRV_REGISTER_PROCEDURE("BROWSEGLDETAILLIMITS", &BrowseGLDetailLimits);
QRV_REGISTER_PROCEDURE("BROWSEGLASSETREPORTLIMITS", &BrowseGLAssetReportLimits);

}  // namespace qrv
