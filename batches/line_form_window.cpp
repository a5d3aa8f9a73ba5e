/*
 * Lays out the window for one ledger line, a journal's or an instant check's, by adding controls
 * to w and binding them to the line record GLTB, to v or to entryValues(). The job, equipment,
 * cost, item, location and area fields are added hidden, several of them on the same row, so the
 * code that runs the window has to unhide those that suit the line. Positions are fixed, and kind
 * decides which extra controls appear, how the amount is entered and how wide some texts are.
 */
#include "batches/line_form_window.h"

#include "batches/entry_values.h"
#include "data/gltrans.h"
#include "runtime/values/date.h"

namespace qrv {

namespace {

// The columns follow from the widths used below: a 60-wide field at 70 ends at 130, its 12-wide
// button runs from 132 to 144, and the description starts at 150.
constexpr int kPromptX = 8, kFieldX = 70, kButtonX = 132, kDescriptionX = 150;

// A field with its prompt and its lookup button ("?LookupJob") on the row at y.
void lookupField(Window& w, const char* equate, const char* prompt, const char* button, Binding field,
                 const char* picture, int y) {
    // All three controls start hidden because lookups share rows: job, equipment and item all
    // stand at y 24. Prompt, entry and button must be shown together, with the others on that row
    // kept hidden, or they overlap.
    w.prompt(std::string(equate) + ":Prompt", prompt, {kPromptX, y, 60, 10}).hide();
    w.entry(equate, {kFieldX, y, 60, 10}, field, picture).hide();
    w.button(button, "...", {kButtonX, y, 12, 12}).skip().hide();
}

}  // namespace

// The controls are bound to the members of v, so v must live as long as w is in use.
void buildLineFormWindow(Window& w, LineFormValues& v, LineFormKind kind) {
    const bool journal = kind == LineFormKind::Journal;
    const char* described = journal ? "@s30" : "@s60";
    if (journal) {
        w.prompt("?GLTB:LINENO:Prompt", "Line Number", {kPromptX, 8, 60, 10});
        w.entry("?GLTB:LINENO", {kFieldX, 8, 30, 10}, GLTB.LINENO, "@n4b").skip();
    }
    w.prompt("?GLTB:DETAILTYPE:Prompt", "Detail Type", {120, 8, 48, 10}).hide();
    // These item texts are compared letter for letter in subsidiaryDescription() and
    // rebuildSubsidiaryFields(), so a change of wording here has to be made there too.
    w.dropList("?GLTB:DETAILTYPE", {170, 8, 80, 12}, GLTB.DETAILTYPE).items({"G/L Account", "Job", "Equipment"}).hide();
    // Job and equipment, cost code and category, item and location share their rows.
    lookupField(w, "?GLTB:JobID", "Job ID", "?LookupJob", GLTB.JobID, "@s10", 24);
    lookupField(w, "?GLTB:EquipmentID", "Equipment ID", "?LookupEquipment", GLTB.EquipmentID, "@s10", 24);
    // Not hidden like the lookups: the one string serves whichever field of row 24 is showing, so
    // its text has to follow that field.
    w.string("?DISTRIBUTION1", "", {kDescriptionX, 24, 200, 10}).use(v.distribution1).picture(described);
    lookupField(w, "?GLTB:CostCategory", "Cost Category", "?LookupCategory", GLTB.CostCategory, "@s10", 38);
    lookupField(w, "?GLTB:CodeTypeGroup", "Cost Code", "?LookupCostCode", GLTB.CodeTypeGroup, "@s14", 38);
    w.string("?DISTRIBUTION2", "", {kDescriptionX, 38, 200, 10}).use(v.distribution2).picture(described);
    lookupField(w, "?GLTB:ItemID", "Item ID", "?LookupItem", GLTB.ItemID, "@s15", 24);
    lookupField(w, "?GLTB:LocationID", "Location", "?LookupLocation", GLTB.LOCATIONID, "@s10", 38);
    lookupField(w, "?GLTB:BinID", "Area", "?LookupArea", GLTB.BinID, "@s10", 52);
    w.string("?DISTRIBUTION3", "", {kDescriptionX, 52, 200, 10}).use(v.distribution3).picture(described);
    if (journal) {
        w.prompt("?DebitHead", "Debit", {kFieldX, 120, 64, 8});
        w.prompt("?CreditHead", "Credit", {140, 120, 64, 8});
    }
    w.prompt("?GLTB:AccountNumber:Prompt", "Account", {kPromptX, 68, 60, 10});
    w.entry("?GLTB:AccountNumber", {kFieldX, 68, 60, 10}, GLTB.AccountNumber, "@s12");
    w.button("?LookupAccount", "...", {kButtonX, 68, 12, 12}).skip();
    w.string("?ACCOUNTDESCRIPTION", "", {kDescriptionX, 68, 200, 10}).use(v.accountDescription).picture(described);
    w.prompt("?GLTB:Description:Prompt", "Description", {kPromptX, 82, 60, 10});
    w.entry("?GLTB:Description", {kFieldX, 82, 280, 10}, GLTB.Description, journal ? "@s60" : "@s30");
    if (journal) {
        w.prompt("?GLTB:CheckNo:Prompt", "Check #", {kPromptX, 96, 60, 10});
        w.entry("?GLTB:CheckNo", {kFieldX, 96, 70, 10}, GLTB.CheckNo, "@s15");
    }
    w.prompt("?GLTB:TRANSDATE:Prompt", "Date", {kDescriptionX, 96, 30, 10});
    w.spin("?GLTB:TRANSDATE", {184, 96, 56, 10}, GLTB.TRANSDATE, "@d1").range(1, kLastDay);
    w.button("?POPCALENDAR", "...", {242, 96, 12, 12}).skip();
    w.prompt("?GLTB:SUBSIDIARYQUANTITY:Prompt", "Quantity", {kPromptX, 110, 60, 10}).hide();
    w.entry("?GLTB:SUBSIDIARYQUANTITY", {kFieldX, 110, 60, 10}, GLTB.SUBSIDIARYQUANTITY, "@n18.2b").hide();
    w.string("?GLTB:SUBSIDIARYUNIT", "", {kButtonX, 110, 40, 10}).use(GLTB.SUBSIDIARYUNIT).picture("@s10");
    w.prompt("?SERIALNUMBER:Prompt", "Serial #", {180, 110, 40, 10}).hide();
    // The serial number is bound to entryValues(), not to GLTB or v, so it has to be read from
    // there.
    w.entry("?SERIALNUMBER", {222, 110, 128, 10}, entryValues().SerialNumber, "@s40").hide();
    if (journal) {
        w.prompt("?AMOUNT:Prompt", "Amount", {kPromptX, 130, 60, 10});
        // The journal's two amounts live in v, and nothing here joins them to GLTB.AMOUNT, which
        // the other kind binds directly.
        w.entry("?DEBITAMOUNT", {kFieldX, 130, 64, 10}, v.debit, "@n19.2b");
        w.entry("?CREDITAMOUNT", {140, 130, 64, 10}, v.credit, "@n19.2b");
        w.button("?FINISH", "&Finish", {224, 128, 126, 14}).hide();
    } else {
        w.prompt("?GLTB:AMOUNT:Prompt", "Amount", {kPromptX, 130, 60, 10});
        w.entry("?GLTB:AMOUNT", {kFieldX, 130, 80, 10}, GLTB.AMOUNT, "@n-19.2b");
    }
    // The instant check's line carries no access keys on its buttons, unlike the journal's.
    w.button("?OK", journal ? "&OK" : "OK", {150, 160, 45, 14}).makeDefault();
    w.button("?CANCEL", journal ? "&Cancel" : "Cancel", {200, 160, 45, 14});
    w.button("?HELP", journal ? "&Help" : "Help", {250, 160, 45, 14});
    w.button("?NOTES", "Notes...", {305, 160, 45, 14}).skip();
    // Fits between the credit entry, which ends at 204, and Finish, which starts at 224.
    if (journal)
        w.button("?REVERSESIGN", "", {208, 128, 12, 12})
            .icon("Refresh.ico")
            .tip("Reverse Sign|(Change from Debit to Credit|or from Credit to Debit)")
            .skip();
}

}  // namespace qrv
