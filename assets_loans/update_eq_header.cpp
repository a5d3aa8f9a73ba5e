// "Update the EQHeader File": one fixed asset, standing in for the equipment module's own form so
// that assets can be added where that module is not installed: its id and description, class, the
// purchase and sale, the depreciation life and method, and where its depreciation is charged. A new
// asset (or one that has none yet) gets its monthly depreciation lines with the record, as one unit
// of work (depreciation_schedule.h). Deleting an asset removes everything filed under it.
#include "assets_loans/asset_procedures.h"
#include "assets_loans/asset_removal.h"
#include "assets_loans/depreciation_lines.h"
#include "data/gldepr.h"
#include "frame/procedure_frame.h"
#include "runtime/windows/form.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"
#include "suite/records/equipment.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// Names the prompt after its entry, so "?EQH:SALEDATE" is captioned by "?EQH:SALEDATE:Prompt".
// Drop lists are not entries, so their prompts are added by hand in the same pattern.
void addField(Window& w, const Control& group, const char* equate, const char* prompt, Binding b, const char* picture) {
    w.prompt(std::string(equate) + ":Prompt", prompt, {}).in(group);
    w.entry(equate, {}, b, picture).in(group);
}

// The controls are bound to the fields of the EQH buffer itself, the same record that AssetForm
// saves. AssetForm::Init finds some of them again by equate, so a renamed equate must change in
// both places.
void buildAssetFormWindow(Window& w) {
    const Control& asset = w.group("?AssetGroup", "Asset", {});
    addField(w, asset, "?EQH:EQUIPMENTID", "Asset ID", EQH.EQUIPMENTID, "@s10");
    // Depreciation lines are filed under this id and hasLines compares it exactly, so letter case
    // matters.
    w["?EQH:EQUIPMENTID"].required().upper();
    addField(w, asset, "?EQH:DESCRIPTION", "Description", EQH.DESCRIPTION, "@s40");
    addField(w, asset, "?EQH:CLASSCODE", "Class Code", EQH.CLASSCODE, "@s30");
    addField(w, asset, "?EQH:PURCHASEDATE", "Purchase Date", EQH.PURCHASEDATE, "@d1b");
    addField(w, asset, "?EQH:PURCHASEVALUE", "Purchase Value", EQH.PURCHASEVALUE, "@n-15.2");
    addField(w, asset, "?EQH:SALVAGEVALUE", "Salvage Value", EQH.SALVAGEVALUE, "@n-15.2");
    addField(w, asset, "?EQH:SALEDATE", "Sale Date", EQH.SALEDATE, "@d1b");
    addField(w, asset, "?EQH:SALEVALUE", "Sale Value", EQH.SALEVALUE, "@n-15.2");

    const Control& depreciation = w.group("?DepreciationGroup", "Depreciation", {});
    // The caption asks for months although the field's name says years: a life of five years is
    // typed as 60.
    addField(w, depreciation, "?EQH:DEPRECIATIONYEARS", "Life in Months", EQH.DEPRECIATIONYEARS, "@n5");
    w.prompt("?EQH:DepreciationMethod:Prompt", "Method", {}).in(depreciation);
    // The second list holds the values stored for the captions of the first, position by position:
    // "None" stands last but stores 0.
    w.dropList("?EQH:DepreciationMethod", {}, EQH.DepreciationMethod)
        .items({"Straight Line", "Sum of Years Digits", "Double Rate Declining Balance", "User Defined 1",
                "User Defined 2", "None"},
               {"1", "2", "3", "4", "5", "0"})
        .in(depreciation);
    addField(w, depreciation, "?EQH:UD1DEPRECIATIONDESC", "User Method 1", EQH.UD1DEPRECIATIONDESC, "@s20");
    addField(w, depreciation, "?EQH:UD2DepreciationDesc", "User Method 2", EQH.UD2DepreciationDesc, "@s20");
    w.prompt("?EQH:ChargeType:Prompt", "Charge Type", {}).in(depreciation);
    // Without a second list the caption itself is the value, so the default set in PrimeFields
    // must match it letter for letter.
    w.dropList("?EQH:ChargeType", {}, EQH.ChargeType).items({"G/L Account", "Category", "None"}).in(depreciation);
    addField(w, depreciation, "?EQH:ChargeAccount", "Charge Account", EQH.ChargeAccount, "@s10");
    addField(w, depreciation, "?EQH:ChargeCategory", "Charge Category", EQH.ChargeCategory, "@s10");
    addField(w, depreciation, "?EQH:AssetAccount", "Accumulated Depreciation", EQH.AssetAccount, "@s10");
    w.button("?OK", "&OK", {}).makeDefault();
    w.button("?Cancel", "&Cancel", {});
}

// Positions by key and reads one record. With no line for "A100" that read can return the next
// asset's line, hence the comparison of ids. The stored id is clipped first, so the caller must
// pass a clipped one too. The local record keeps the GLDEPR buffer undisturbed.
bool hasLines(const std::string& id) {
    LocalRecord<GLDEPRRecord> line;
    line.rec.EquipmentID = id;
    line.file().setAt("KEYEQUIPMENTID");
    return line.file().tryNext() == 0 && clip(line.rec.EquipmentID.str()) == id;
}

class AssetForm : public Form {
public:
    using Form::Form;

    int Init() override {
        ProcedureName = "UpdateEQHeader";
        if (int level = Form::Init()) return level;
        Window& w = window();
        OkControl = w.id("?OK");
        FirstField = w.id("?EQH:EQUIPMENTID");
        AddItem(w.id("?Cancel"), RequestCancelled);
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) {
            frame->useNavigation({w.id("?OK")});
            frame->useEditMenu();
        }
        // Any level but GoOn ends the procedure here, before the window is opened.
        if (PrimeUpdate() != Level::GoOn) return Level::DealtWith;
        // The id ties the asset to its depreciation lines. If it could change, hasLines would
        // search under the new id, find none and have a second set written.
        if (Request == ChangeRecord) w["?EQH:EQUIPMENTID"].readOnly();
        w.setTitle(Request == InsertRecord   ? "Adding a Fixed Asset"
                   : Request == ChangeRecord ? "Changing a Fixed Asset  (" + clip(EQH.EQUIPMENTID.str()) + ")"
                                             : "View Record");
        Open();
        return Level::GoOn;
    }

    void PrimeFields() override {
        EQH.Active = 1;
        EQH.DepreciationMethod = 1;
        EQH.ChargeType = "G/L Account";
    }

protected:
    // Two outcomes are tracked: the form's own level in `saved`, and the result of the whole unit
    // in `r`. A failed form save returns a failed result to stop the unit, and its level is then
    // handed back unchanged. If only the lines or the unit itself fail, the form gets Notify.
    int SaveRecord() override {
        int saved = Level::Benign;
        const Result r = UnitOfWork({&EQHEADERRecord::descriptor(), &GLDEPRRecord::descriptor()},
                                    Request == InsertRecord ? "Insert" : "Change")
                             .run([&]() -> Result {
                                 saved = Form::SaveRecord();
                                 if (saved != Level::Benign) return Result::told();  // the form said why
                                 // Existing lines are kept as they are, so a changed purchase
                                 // value or life does not rewrite the schedule. A failure while
                                 // writing new lines fails the unit, and the asset's save goes
                                 // with it.
                                 return hasLines(clip(EQH.EQUIPMENTID.str())) ? Result() : writeDepreciationLines(EQH);
                             });
        if (saved != Level::Benign) return saved;
        return r.ok() ? Level::Benign : Level::Notify;
    }

    // Takes the place of the form's own delete, which is not called; a refusal or failure gives
    // Notify, as in SaveRecord.
    int RemoveRecord() override { return removeAsset(EQH.EQUIPMENTID.str()) ? Level::Benign : Level::Notify; }
};

}  // namespace

// The controls must exist before the form runs, because Init looks them up. The form's outcome
// reaches the caller through globalResponse().
void UpdateEQHeader() {
    Window w("Update the EQHeader File", {0, 0, 300, 260});
    buildAssetFormWindow(w);
    AssetForm form(w, access(EQH));
    globalResponse() = form.Run();
}

QRV_REGISTER_PROCEDURE("UPDATEEQHEADER", &UpdateEQHeader);

}  // namespace qrv
