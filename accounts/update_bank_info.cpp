/*
 * Edits one bank record through a window whose controls are bound directly to the GLBANK buffer,
 * plus two counters bound to GLMASTER's, and redraws sample ACH header lines as their sources
 * change. Three values have no direct binding: they live in a Locals, are unpacked from the record
 * when the form starts and are packed back into it on OK. BankInfoForm's Init therefore primes the
 * record first, then derives the locals, layout choices, caption and row visibility from it.
 * Events then keep record, visible rows and preview in step, until TakeCompleted checks the trace
 * number and hands over to Form.
 */
#include "accounts/update_bank_info.h"

#include <mutex>
#include <thread>

#include "accounts/aba_routing.h"
#include "accounts/ach_header_preview.h"
#include "accounts/bank_information.h"
#include "accounts/entry_form_frame.h"
#include "data/glbank.h"
#include "data/glmaster.h"
#include "suite/services/call_globals.h"
#include "suite/services/session_globals.h"
#include "data/systems.h"
#include "frame/procedure_frame.h"
#include "ledger/kinds.h"
#include "runtime/windows/display.h"
#include "runtime/windows/form.h"
#include "runtime/windows/message_box.h"
#include "runtime/reports/report_command.h"
#include "runtime/values/text.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/report_designer_file_dialog.h"

namespace qrv {

namespace {

// The form was called for a ledger account's bank information (JOBFIELD holds the owner kind).
bool ownedByLedgerAccount() { return kindOf<BankOwnerKind>(JOBFIELD.get().str()) == BankOwnerKind::LedgerAccount; }

constexpr const char* kBankHelpTopic = "html/GL_Enter_Accounts.htm#gl_astab_account_type_defined";
constexpr const char* kCheckFormatTitle = "Select a Check Format";

// Guards the opener below, which setFolderOpener may replace from one thread while a form on
// another is about to use it.
std::mutex openerLock;
// The replacement opener, if there is one; an empty function means the built-in xdg-open. Hold
// openerLock while using the returned reference.
FolderOpener& folderOpener() {
    static FolderOpener opener;
    return opener;
}

// Copies the opener under the lock and calls it after the lock is released. An opener that runs
// long, or that itself calls setFolderOpener, would otherwise block on openerLock.
void openFolder(const std::string& folder) {
    FolderOpener opener;
    {
        std::lock_guard lock(openerLock);
        opener = folderOpener();
    }
    if (opener) return opener(folder);
    // The detached thread lets the form go on while the command runs. It captures the folder by
    // value because this function returns before the thread is done with it.
    std::thread([folder] { runCommand({"xdg-open", folder}); }).detach();
}

// Splits a list at its bars: "A|B" gives "A" and "B". The result has at least one item, since an
// empty list gives one empty string, and a bar at the end adds an empty last item.
std::vector<std::string> choices(std::string_view list) {
    std::vector<std::string> out;
    size_t start = 0;
    // The test is <= so that the text after the last bar is still taken: for "A|B" start goes 0,
    // 2, 4 and the loop ends at 4, past the size of 3.
    while (start <= list.size()) {
        size_t bar = list.find('|', start);
        if (bar == std::string_view::npos) bar = list.size();
        out.emplace_back(list.substr(start, bar - start));
        start = bar + 1;
    }
    return out;
}

// The bank record saved last in this window on this thread: the history key restores from it.
GLBANKRecord& savedBank() {
    thread_local GLBANKRecord copy;
    return copy;
}

// The owner of a new record: the account in GLMASTER's buffer when ACCOUNTFIELD holds its first ten
// characters (account numbers run to twelve, ACCOUNTFIELD to ten), else ACCOUNTFIELD as given.
std::string newRecordOwner() {
    const std::string passed = clip(ACCOUNTFIELD.get().str());
    const std::string account = clip(GLM.AccountNumber.str());
    // With "1234567890" passed and account "123456789012" in the buffer, the twelve-character
    // number is returned. An account of another number, or an empty ACCOUNTFIELD, leaves the
    // passed value as it is.
    if (!passed.empty() && account.size() > passed.size() && account.compare(0, passed.size(), passed) == 0)
        return account;
    return passed;
}

// The screen side of GLBANK's OffsetLine and ICD. showLocals fills these from the record and
// TakeCompleted writes them back, so between the two the record still holds the old values.
// includeOffset is 0 or 1, offsetRouting is the value of the chosen radio button (1 or 2), and icd
// runs from 1 to 9.
struct Locals {
    uint8_t includeOffset = 0;  // LOC:ACHINCLUDEOFFSET
    int32_t offsetRouting = 1;  // LOC:OFFSETROUTINGNO
    int32_t icd = 2;  // LOC:ICD
};

// Creates the controls the form works on, except OK, Cancel and Help. The equates matter beyond
// this function: the form finds controls by these strings to show, hide, alert and remember them,
// so a renamed control has to be renamed there too.
void buildWindow(Window& w, Locals& loc) {
    w.setHelp("", kBankHelpTopic);
    Control& general = w.group("?Group:General", "General Information", {4, 4, 300, 230});
    // Adds a prompt and an entry on one row. The prompt's equate is the entry's with ":Prompt"
    // added, which is the name showRows uses to hide the two together.
    auto labelled = [&](const char* equate, const char* label, int y, Binding b, const char* picture,
                        int width = 190) -> Control& {
        w.prompt(std::string(equate) + ":Prompt", label, {10, y, 90, 10}).in(general);
        return w.entry(equate, {100, y, width, 10}, b, picture).in(general);
    };
    labelled("?GLBK:BankName", "Bank Name", 16, GLBK.BankName, "@s30");
    labelled("?GLBK:Address1", "Address 1", 28, GLBK.Address1, "@s40");
    labelled("?GLBK:Address2", "Address 2", 40, GLBK.Address2, "@s40");
    labelled("?GLBK:City", "City State Zip", 52, GLBK.City, "@s40", 96);  // state and zip follow on the row
    w.entry("?GLBK:State", {200, 52, 20, 10}, GLBK.State, "@s2").in(general).upper();
    w.entry("?GLBK:Zip", {225, 52, 60, 10}, GLBK.Zip, "@s10").in(general);
    labelled("?GLBK:ABARoutingNumber", "ABA Routing Number", 64, GLBK.ABARoutingNumber, "@s20");
    labelled("?GLBK:BankAccountNumber", "Bank Account Number", 76, GLBK.BankAccountNumber, "@s20");
    labelled("?GLBK:DepositSlipRouting", "Deposit Ticket Routing Number", 88, GLBK.DepositSlipRouting, "@s20");
    labelled("?GLBK:DDepGID", "Company ID Assigned by Bank", 100, GLBK.DDepGID, "@s10");
    w.prompt("?GLBK:APCHECKS:Prompt", "Accounts Payable Check Format", {10, 112, 90, 10}).in(general);
    // The items come from the same list that showLayoutChoices takes its default from, so the
    // default is one of the choices.
    w.dropList("?GLBK:APCHECKS", {100, 112, 80, 10}, GLBK.APCHECKS).in(general).items(choices(kPayablesCheckLayouts));
    labelled("?GLBK:APCheckFormat", "Sheetcraft Filename", 124, GLBK.APCheckFormat, "@s250");
    w.button("?LookupAPCheckFormat", "...", {292, 124, 10, 10}).in(general);
    w.prompt("?GLBK:PRCHECKS:Prompt", "Payroll Check Format", {10, 136, 90, 10}).in(general);
    w.dropList("?GLBK:PRCHECKS", {100, 136, 80, 10}, GLBK.PRCHECKS).in(general).items(choices(kPayrollCheckLayouts));
    labelled("?GLBK:PRCheckFormat", "Sheetcraft Filename", 148, GLBK.PRCheckFormat, "@s250");
    w.button("?LookupPRCheckFormat", "...", {292, 148, 10, 10}).in(general);
    labelled("?GLM:NEXTCHECK", "Next Available Check #", 160, GLM.NEXTCHECK, "@n_15b");
    labelled("?GLM:NEXTVOUCHER", "Next Voucher #", 172, GLM.NEXTVOUCHER, "@n_15b");

    Control& ach =
        w.group("?Group:ACH", "Direct Deposit / Electronic Funds Transfer  Information (ACH File)", {310, 4, 300, 230});
    w.prompt("?GLBK:ACHFolder:Prompt", "Folder Location for ACH File", {316, 16, 100, 10}).in(ach);
    w.entry("?GLBK:ACHFolder", {316, 28, 250, 10}, GLBK.ACHFolder, "@s200").in(ach);
    w.button("?LookupACHFolder", "...", {570, 28, 10, 10}).in(ach);
    w.button("?OpenACHFolder", "", {584, 28, 14, 12})
        .in(ach)
        .icon("explore.ico")
        .tip("Open Folder\nUsing Windows Explorer");
    // The radio values 0, 1 and 2 stand for the three rows below: bank then company, company then
    // bank, and the two free texts of the last row.
    Control& order =
        w.option("?GLBK:ACHORDER", "Print Order for ACH Line 101", {316, 42, 280, 50}, GLBK.ACHORDER).in(ach);
    w.string("?Heading:Destination", "Immediate Destination", {340, 44, 100, 10}).in(order);
    w.string("?Heading:Origin", "Immediate Origin", {450, 44, 100, 10}).in(order);
    w.radio(order, "?ACHORDER:0", "", {320, 56, 10, 10}, "0");
    w.string("?Order0:BankName", "Bank Name", {340, 56, 100, 10}).in(order);
    w.string("?Order0:CompanyName", "Company Name", {450, 56, 100, 10}).in(order);
    w.radio(order, "?ACHORDER:1", "", {320, 68, 10, 10}, "1");
    w.string("?Order1:CompanyName", "Company Name", {340, 68, 100, 10}).in(order);
    w.string("?Order1:BankName", "Bank Name", {450, 68, 100, 10}).in(order);
    w.radio(order, "?ACHORDER:2", "", {320, 80, 10, 10}, "2");
    w.entry("?GLBK:ACHField1", {340, 80, 100, 10}, GLBK.ACHField1, "@s23").in(order);
    w.entry("?GLBK:ACHField2", {450, 80, 100, 10}, GLBK.ACHField2, "@s23").in(order);
    w.check("?GLBK:ACHALLCAPS", "Print Using ALL CAPS", {316, 96, 120, 10}, GLBK.ACHALLCAPS).in(ach);
    w.check("?LOC:ACHINCLUDEOFFSET", "Include Line for Offset Amount", {316, 108, 140, 10}, loc.includeOffset).in(ach);
    // Shown by showRows only while the offset line is included.
    Control& routing = w.option("?LOC:OFFSETROUTINGNO", "", {330, 120, 200, 24}, loc.offsetRouting).in(ach);
    w.radio(routing, "?OffsetRouting:ABA", "Use ABA Routing Number", {334, 122, 150, 10}, "1");
    w.radio(routing, "?OffsetRouting:CompanyID", "Use Company ID Assigned by Bank", {334, 132, 150, 10}, "2");
    w.prompt("?LOC:ICD:Prompt", "Identification Code Designator (ICD) for EFT Transactions", {316, 148, 200, 10})
        .in(ach);
    w.spin("?LOC:ICD", {520, 148, 24, 10}, loc.icd, "@n1").in(ach).range(1, 9, 1);
    w.prompt("?GLBK:ReferenceCode:Prompt", "Reference Code", {316, 160, 100, 10}).in(ach);
    w.entry("?GLBK:ReferenceCode", {420, 160, 50, 10}, GLBK.ReferenceCode, "@s8").in(ach);
    w.prompt("?GLBK:CDData:Prompt", "Trace Number", {316, 172, 100, 10}).in(ach);
    w.entry("?GLBK:CDData", {420, 172, 50, 10}, GLBK.CDData, "@s8").in(ach);

    w.group("?Group:Preview", "Example ACH Header Lines", {4, 238, 606, 50});
    w.string("?Preview:Note", "Hover cursor over boxed areas to see the origin of the data.", {10, 276, 300, 10});
}

// The form over the GLBANK record. Its handlers act on a control first and then pass the event to
// Form; where one returns Level::DealtWith early, Form does not see the event.
class BankInfoForm : public Form {
public:
    // The preview is given the equates of the controls its data comes from, so buildWindow must
    // have run on this window before the form is constructed.
    BankInfoForm(Window& w, Locals& loc)
        : Form(w, access(GLBK)),
          loc_(loc),
          preview_(w, {10, 250, 376, 22},
                   {.routingNumber = "?GLBK:ABARoutingNumber",
                    .companyId = "?GLBK:DDepGID",
                    .bankName = "?GLBK:BankName",
                    .bankNameLabel = {"?Order0:BankName", "?Order1:BankName"},
                    .companyNameLabel = {"?Order0:CompanyName", "?Order1:CompanyName"},
                    .freeName1 = "?GLBK:ACHField1",
                    .freeName2 = "?GLBK:ACHField2",
                    .referenceCode = "?GLBK:ReferenceCode",
                    .icd = "?LOC:ICD"}) {}

    int Init() override {
        ProcedureName = "UpdateBankInfo";
        if (int level = Form::Init()) return level;
        Window& w = window();
        OkControl = w.id("?OK");
        FirstField = w.id("?GLBK:BankName");
        useFrame();
        AddItem(w.id("?Cancel"), RequestCancelled);
        AddItem(preview_);
        HistoryKey = Key::CtrlQuote;
        AddHistoryFile(GLBK, savedBank());
        // Each number is looked up in the record's descriptor, and the control is found by
        // "?GLBK:" plus that field's name. A field added here thus needs a control whose equate
        // carries exactly the descriptor's name.
        for (int field : {6, 7, 8, 9, 10, 11, 19, 18, 35, 24, 39, 40, 37, 38, 28, 25, 22, 23, 26, 36, 29})
            for (const FieldDesc& f : GLBANKRecord::descriptor().fields())
                if (f.number == field) AddHistoryField(w.id("?GLBK:" + f.name), field);
        // F2 in these three fields does what the "..." button beside them does; TakeFieldEvent
        // handles it.
        for (const char* equate : {"?GLBK:APCheckFormat", "?GLBK:PRCheckFormat", "?GLBK:ACHFolder"})
            w[equate].alert(Key::F2);
        SetAlerts();
        // The steps after this read the record, so it has to be primed first. If priming does not
        // say to go on, Init ends without opening the window.
        if (PrimeUpdate() != Level::GoOn) return Level::DealtWith;
        // This and the next step come before showRows, which decides what to hide from the offset
        // choice and the check layouts they set.
        showLocals();
        showLayoutChoices();
        setCaption();
        readSetup();
        showRows();
        Open();
        // Comes after readSetup because the header lines also draw on the SYS record.
        rebuildPreview();
        return Level::GoOn;
    }

    // A new record starts with the default reference code whoever owns it. The owner fields are
    // set only for a ledger account; for another owner kind they are left as they stand in the
    // buffer.
    void PrimeFields() override {
        GLBK.ReferenceCode = kDefaultReferenceCode;
        if (ownedByLedgerAccount()) {
            GLBK.Kind = letterOf(BankOwnerKind::LedgerAccount);
            GLBK.Owner = newRecordOwner();
            GLBK.Reserved1 = 0;
            GLBK.Reserved2 = 0;
        }
    }

    // Finds the accepted control by its equate, or an empty string when there is no such control,
    // which matches none of the tests. The preview is rebuilt after the tests so that it sees what
    // they changed, and Form gets the event last.
    int TakeAccepted() override {
        Window& w = window();
        const std::string equate = w.control(w.field()) ? w.control(w.field())->equate() : std::string();
        // A refused routing number stops here: the preview is not rebuilt and Form does not get
        // the event.
        if (equate == "?GLBK:ABARoutingNumber" && !routingNumberAccepted()) return Level::DealtWith;
        if (equate == "?GLBK:APCHECKS" || equate == "?GLBK:PRCHECKS") showRows();
        if (equate == "?LookupAPCheckFormat") chooseCheckFormat(GLBK.APCheckFormat, "?GLBK:APCheckFormat");
        if (equate == "?LookupPRCheckFormat") chooseCheckFormat(GLBK.PRCheckFormat, "?GLBK:PRCheckFormat");
        if (equate == "?LookupACHFolder") chooseAchFolder();
        if (equate == "?OpenACHFolder") {
            const std::string folder = clip(GLBK.ACHFolder.str());
            // A blank folder field opens nothing.
            if (!folder.empty()) openFolder(folder);
        }
        if (equate == "?LOC:ACHINCLUDEOFFSET") {
            showRows();
            w.displayAll();
        }
        if (equate == "?Help") w.pressKey(Key::F1);
        if (rebuildsPreview(equate)) rebuildPreview();
        return Form::TakeAccepted();
    }

    // Lets the preview follow the ICD as its spin box is stepped. The control is updated first
    // because the preview is built from loc_.icd.
    int TakeNewSelection() override {
        if (window().field() == window().id("?LOC:ICD")) {
            window().control(window().field())->update();
            rebuildPreview();
        }
        return Form::TakeNewSelection();
    }

    // Maps F2 to the lookups. F2 counts as dealt with even when the control is none of the three.
    int TakeFieldEvent() override {
        const Event& e = window().event();
        if (e.code == Ev::AlertKey && e.key == Key::F2) {
            const std::string equate =
                window().control(e.control) ? window().control(e.control)->equate() : std::string();
            if (equate == "?GLBK:APCheckFormat") chooseCheckFormat(GLBK.APCheckFormat, equate);
            if (equate == "?GLBK:PRCheckFormat") chooseCheckFormat(GLBK.PRCheckFormat, equate);
            if (equate == "?GLBK:ACHFolder") chooseAchFolder();
            return Level::DealtWith;
        }
        return Form::TakeFieldEvent();
    }

    // OK checks the trace number and takes the form's own fields into the record, also when viewing
    // (which then closes without saving).
    int TakeCompleted() override {
        // Brings the screen's values into the record, so that the check below sees the trace
        // number as typed.
        Update();
        if (!isValidTraceNumber(GLBK.CDData.str())) {
            message(kTraceNumberMessage, kTraceNumberTitle, Icon::Information);
            window().select("?GLBK:CDData");
            return Level::DealtWith;
        }
        // Both halves of the choice are packed into one number before Form completes the record.
        // Only offsetRouting 2 means the company ID; another value counts as the ABA number. With
        // includeOffset 1 and offsetRouting 2, the pair passed is true and CompanyIdFromBank.
        GLBK.OffsetLine = static_cast<uint8_t>(
            offsetLineToStored({loc_.includeOffset != 0, loc_.offsetRouting == 2 ? OffsetRouting::CompanyIdFromBank
                                                                                 : OffsetRouting::AbaRoutingNumber}));
        GLBK.ICD = icdToStored(loc_.icd);
        return Form::TakeCompleted();
    }

private:
    // Enter moves from field to field (not onto OK); the fields' edit menu; the letter case of the
    // names and address; the fields that offer what was typed there before.
    void useFrame() {
        Window& w = window();
        ProcedureFrame* frame = useEntryFormFrame(*this, w.id("?OK"));
        // Without a frame the form still works, only without these conveniences.
        if (!frame) return;
        for (const char* field : {"GLBK:BankName", "GLBK:Address1", "GLBK:Address2", "GLBK:City"})
            frame->useLetterCase(w.id(std::string("?") + field), field);
        for (const char* field :
             {"GLBK:BankName", "GLBK:Address1", "GLBK:Address2", "GLBK:City", "GLBK:State", "GLBK:Zip",
              "GLBK:ABARoutingNumber", "GLBK:DepositSlipRouting", "GLBK:BankAccountNumber", "GLBK:DDepGID",
              "GLBK:APCheckFormat", "GLBK:PRCheckFormat", "GLBK:ACHFolder", "GLBK:ACHField1", "GLBK:ACHField2",
              "GLBK:ReferenceCode", "GLBK:CDData"})
            frame->rememberEntries(w.id(std::string("?") + field), field);
    }

    // Unpacks the record's stored forms into the locals, the reverse of what TakeCompleted does.
    // The cast relies on OffsetRouting numbering its values like the radio buttons: 1 for the ABA
    // number, 2 for the company ID.
    void showLocals() {
        const OffsetLineChoice offset = offsetLineFromStored(GLBK.OffsetLine);
        loc_.includeOffset = offset.includeOffset ? 1 : 0;
        loc_.offsetRouting = static_cast<int32_t>(offset.routing);
        loc_.icd = icdFromStored(GLBK.ICD.str());
    }

    // A drop list always shows one of its choices: a record without a layout (a new one, or one
    // written elsewhere) shows the first, "Default".
    static void showLayoutChoices() {
        // The default goes into the record buffer, not just onto the screen, so showRows sees it
        // as well. front() is valid because choices() returns at least one item.
        if (clip(GLBK.APCHECKS.str()).empty()) GLBK.APCHECKS = choices(kPayablesCheckLayouts).front();
        if (clip(GLBK.PRCHECKS.str()).empty()) GLBK.PRCHECKS = choices(kPayrollCheckLayouts).front();
    }

    // Must follow PrimeUpdate, as the caption for a ledger account names the record's owner.
    void setCaption() {
        if (ownedByLedgerAccount()) window().setTitle(bankInformationCaption(GLBK.Owner.str()));
        else window().setTitle(Request == ViewRecord ? "View Record" : "Changing Bank Information");
    }

    // Reads the first SYS record for the preview. If none can be read the buffer is cleared, so
    // nothing left from earlier use shows up in the header lines.
    void readSetup() {
        FileManager& sys = access(SYS);
        sys.setRecordOrder();
        if (sys.tryNext() != Level::Benign) sys.clearBuffer();
    }

    // Shows the file name rows only for layouts that use a report file, and the routing choice
    // only with an offset line. Call it again after a change to either layout or to includeOffset.
    void showRows() {
        Window& w = window();
        const bool ap = isReportFileLayout(GLBK.APCHECKS.str());
        const bool pr = isReportFileLayout(GLBK.PRCHECKS.str());
        for (const char* e : {"?GLBK:APCheckFormat:Prompt", "?GLBK:APCheckFormat", "?LookupAPCheckFormat"})
            w[e].hide(!ap);
        for (const char* e : {"?GLBK:PRCheckFormat:Prompt", "?GLBK:PRCheckFormat", "?LookupPRCheckFormat"})
            w[e].hide(!pr);
        w["?LOC:OFFSETROUTINGNO"].hide(loc_.includeOffset == 0);
    }

    // A blank number passes, so the field may stay empty. Otherwise a number that fails the check
    // is explained in a message and the focus returns to the field.
    bool routingNumberAccepted() {
        const RoutingNumberCheck check = checkAbaRoutingNumber(GLBK.ABARoutingNumber.str());
        if (check == RoutingNumberCheck::Blank || check == RoutingNumberCheck::Valid) return true;
        message(routingNumberMessage(check), kRoutingNumberMessageTitle, Icon::Information);
        window().select("?GLBK:ABARoutingNumber");
        return false;
    }

    // Update runs first so that the dialog starts from the name as typed. A cancelled dialog
    // leaves the field alone.
    template <class Field>
    void chooseCheckFormat(Field& field, std::string_view equate) {
        Update();
        if (auto chosen = askReportDesignerFile(kCheckFormatTitle, field.str())) {
            field = *chosen;
            window()[equate].display();
        }
    }

    void chooseAchFolder() {
        Update();
        if (auto chosen = askFolder({.title = "Select a Folder", .value = GLBK.ACHFolder.str()})) {
            // The chosen path is converted to its stored form before it goes into the record, and
            // the display then shows that form.
            GLBK.ACHFolder = achFolderAsStored(*chosen);
            window()["?GLBK:ACHFolder"].display();
        }
    }

    // Names the controls whose values feed the header lines. A new source for the preview has to
    // be added here, or the lines stay stale after it is edited.
    static bool rebuildsPreview(std::string_view equate) {
        for (const char* e : {"?GLBK:BankName", "?GLBK:ABARoutingNumber", "?GLBK:DDepGID", "?GLBK:ACHORDER",
                              "?ACHORDER:0", "?ACHORDER:1", "?ACHORDER:2", "?GLBK:ACHField1", "?GLBK:ACHField2",
                              "?GLBK:ACHALLCAPS", "?LOC:ICD", "?GLBK:ReferenceCode"})
            if (equate == e) return true;
        return false;
    }

    // Takes the ICD from loc_ because the record's own ICD is not written until OK.
    void rebuildPreview() {
        preview_.rebuild(achHeaderSource(GLBK, loc_.icd, COMPANYNAME.get().str(), SYS));
        window().refresh();
    }

    // Owned by UpdateBankInfo; the window's controls are bound to the same object.
    Locals& loc_;
    AchHeaderPreview preview_;
};

}  // namespace

// Applies from the next openFolder; a call already under way keeps the copy it took.
void setFolderOpener(FolderOpener opener) {
    std::lock_guard lock(openerLock);
    folderOpener() = std::move(opener);
}

// loc is declared before the window and so outlives the controls bound to it. OK and Cancel are
// added after the form is constructed but before Run, since Init looks them up.
void UpdateBankInfo() {
    Locals loc;
    Window w("Changing Bank Information", {0, 0, 614, 310});
    buildWindow(w, loc);
    BankInfoForm form(w, loc);
    w.button("?OK", "OK", {450, 292, 45, 14}).makeDefault();
    w.button("?Cancel", "Cancel", {500, 292, 45, 14});
    w.button("?Help", "Help", {550, 292, 45, 14});
    GLOBALRESPONSE = form.Run();
}

QRV_REGISTER_PROCEDURE("UPDATEBANKINFO", &UpdateBankInfo);

}  // namespace qrv
