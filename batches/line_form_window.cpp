#include "batches/line_form_window.h"

#include "batches/entry_values.h"
#include "data/gltrans.h"
#include "suite/globals.h"

namespace qrv {

namespace {

// A field with its prompt and its lookup button ("?LookupJob").
void lookupField(Window& w, const char* equate, const char* prompt, const char* button, Binding field,
                 const char* picture) {
    w.prompt(std::string(equate) + ":Prompt", prompt, {}).hide();
    w.entry(equate, {}, field, picture).hide();
    w.button(button, "...", {}).skip().hide();
}

}  // namespace

void buildLineFormWindow(Window& w, LineFormValues& v, LineFormKind kind) {
    const bool journal = kind == LineFormKind::Journal;
    if (journal) {
        w.prompt("?GLTB:LINENO:Prompt", "Line Number", {});
        w.entry("?GLTB:LINENO", {}, GLTB.LINENO, "@n4b").skip();
    }
    w.prompt("?GLTB:DETAILTYPE:Prompt", "Detail Type", {}).hide();
    w.dropList("?GLTB:DETAILTYPE", {}, GLTB.DETAILTYPE).items({"G/L Account", "Job", "Equipment"}).hide();
    lookupField(w, "?GLTB:JobID", "Job ID", "?LookupJob", GLTB.JobID, "@s10");
    lookupField(w, "?GLTB:EquipmentID", "Equipment ID", "?LookupEquipment", GLTB.EquipmentID, "@s10");
    w.string("?DISTRIBUTION1", "", {}).use(v.distribution1).picture(journal ? "@s30" : "@s60");
    lookupField(w, "?GLTB:CostCategory", "Cost Category", "?LookupCategory", GLTB.CostCategory, "@s10");
    lookupField(w, "?GLTB:CodeTypeGroup", "Cost Code", "?LookupCostCode", GLTB.CodeTypeGroup, "@s14");
    w.string("?DISTRIBUTION2", "", {}).use(v.distribution2).picture(journal ? "@s30" : "@s60");
    lookupField(w, "?GLTB:ItemID", "Item ID", "?LookupItem", GLTB.ItemID, "@s15");
    lookupField(w, "?GLTB:LocationID", "Location", "?LookupLocation", GLTB.LOCATIONID, "@s10");
    lookupField(w, "?GLTB:BinID", "Area", "?LookupArea", GLTB.BinID, "@s10");
    w.string("?DISTRIBUTION3", "", {}).use(v.distribution3).picture(journal ? "@s30" : "@s60");
    if (journal) {
        w.prompt("?DebitHead", "Debit", {});
        w.prompt("?CreditHead", "Credit", {});
    }
    w.prompt("?GLTB:AccountNumber:Prompt", "Account", {});
    w.entry("?GLTB:AccountNumber", {}, GLTB.AccountNumber, "@s12");
    w.button("?LookupAccount", "...", {}).skip();
    w.string("?ACCOUNTDESCRIPTION", "", {}).use(v.accountDescription).picture(journal ? "@s30" : "@s60");
    w.prompt("?GLTB:Description:Prompt", "Description", {});
    w.entry("?GLTB:Description", {}, GLTB.Description, journal ? "@s60" : "@s30");
    if (journal) {
        w.prompt("?GLTB:CheckNo:Prompt", "Check #", {});
        w.entry("?GLTB:CheckNo", {}, GLTB.CheckNo, "@s15");
    }
    w.prompt("?GLTB:TRANSDATE:Prompt", "Date", {});
    w.spin("?GLTB:TRANSDATE", {}, GLTB.TRANSDATE, "@d1").range(1, 2994626);
    w.button("?POPCALENDAR", "...", {}).skip();
    w.prompt("?GLTB:SUBSIDIARYQUANTITY:Prompt", "Quantity", {}).hide();
    w.entry("?GLTB:SUBSIDIARYQUANTITY", {}, GLTB.SUBSIDIARYQUANTITY, "@n-18.2b").hide();
    w.string("?GLTB:SUBSIDIARYUNIT", "", {}).use(GLTB.SUBSIDIARYUNIT).picture("@s10");
    w.prompt("?SERIALNUMBER:Prompt", "Serial #", {}).hide();
    w.entry("?SERIALNUMBER", {}, entryValues().SerialNumber, "@s40").hide();
    if (journal) {
        w.prompt("?AMOUNT:Prompt", "Amount", {});
        w.entry("?DEBITAMOUNT", {}, v.debit, "@n19.2b");
        w.entry("?CREDITAMOUNT", {}, v.credit, "@n19.2b");
        w.button("?FINISH", "&Finish", {}).hide();
    } else {
        w.prompt("?GLTB:AMOUNT:Prompt", "Amount", {});
        w.entry("?GLTB:AMOUNT", {}, GLTB.AMOUNT, "@n-19.2b");
    }
    w.button("?OK", journal ? "&OK" : "OK", {}).makeDefault();
    w.button("?CANCEL", journal ? "&Cancel" : "Cancel", {});
    w.button("?HELP", journal ? "&Help" : "Help", {});
    w.button("?NOTES", "Notes...", {}).skip();
    if (journal)
        w.button("?REVERSESIGN", "", {})
            .icon("Refresh.ico")
            .tip("Reverse Sign|(Change from Debit to Credit|or from Credit to Debit)")
            .skip();
}

}  // namespace qrv
