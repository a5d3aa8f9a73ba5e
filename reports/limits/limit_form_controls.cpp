// The controls that every limit-set form builds alike (reports/limits/limit_set_form.h).
#include "reports/limits/limit_set_form.h"

#include "suite/data/limits.h"

namespace qrv {

namespace {

// "From" and "To" prompts and entries on one row each, with a "..." button when asked.
void fromTo(Window& w, const Control& parent, int x, int y, const char* from, Binding fromVar, const char* to,
            Binding toVar, const char* picture, const char* fromLookup, const char* toLookup, int width = 60,
            const char* fromCaption = "From", const char* toCaption = "To") {
    w.prompt(std::string(from) + ":Prompt", fromCaption, {x, y, 40, 10}).in(parent);
    w.entry(from, {x + 42, y, width, 10}, fromVar, picture).in(parent);
    if (fromLookup) w.button(fromLookup, "...", {x + 44 + width, y, 12, 10}).in(parent);
    w.prompt(std::string(to) + ":Prompt", toCaption, {x, y + 12, 40, 10}).in(parent);
    w.entry(to, {x + 42, y + 12, width, 10}, toVar, picture).in(parent);
    if (toLookup) w.button(toLookup, "...", {x + 44 + width, y + 12, 12, 10}).in(parent);
}

}  // namespace

void addFormTop(Window& w, const Control& parent, int x, int y) {
    w.prompt("?GLL:ReportTitle:Prompt", "Report Title", {x, y, 50, 10}).in(parent);
    w.entry("?GLL:ReportTitle", {x + 52, y, 160, 10}, GLL.ReportTitle, "@s40").in(parent);
    w.prompt("?GLL:USERID:Prompt", "User", {x + 218, y, 20, 10}).in(parent);
    w.dropList("?GLL:USERID", {x + 240, y, 36, 10}, GLL.USERID).in(parent);
    w.check("?GLL:LOCKED", "Lock", {x + 282, y, 30, 10}, GLL.LOCKED).in(parent);
}

void addPeriodRange(Window& w, const Control& parent, LimitFormLocals& locals, bool descriptions, int x, int y) {
    const Control& g = w.group("?PeriodsGroup", "Fiscal Periods", {x, y, 190, 44}).in(parent);
    w.check("?GLL:SELECTEDFP", "Select Fiscal Periods:", {x + 4, y + 8, 90, 10}, GLL.SELECTEDFP).in(g);
    w.prompt("?GLL:FPFROM:Prompt", "From", {x + 4, y + 20, 20, 10}).in(g);
    w.spin("?GLL:FPFROM", {x + 26, y + 20, 30, 10}, GLL.FPFROM, "@n4b").in(g);
    w.button("?FPFromLookup", "...", {x + 58, y + 20, 12, 10}).in(g);
    w.prompt("?GLL:FPTO:Prompt", "To", {x + 4, y + 32, 20, 10}).in(g);
    w.spin("?GLL:FPTO", {x + 26, y + 32, 30, 10}, GLL.FPTO, "@n4b").in(g);
    w.button("?FPToLookup", "...", {x + 58, y + 32, 12, 10}).in(g);
    if (!descriptions) return;
    w.string("?FPFromDescription", "", {x + 74, y + 20, 110, 10}).use(locals.fpFromDescription).in(g);
    w.string("?FPToDescription", "", {x + 74, y + 32, 110, 10}).use(locals.fpToDescription).in(g);
}

void addDateRange(Window& w, const Control& parent, int x, int y) {
    const Control& g = w.group("?DatesGroup", "Transaction Dates", {x, y, 190, 44}).in(parent);
    w.check("?GLL:SELECTEDDATES", "Select Dates:", {x + 4, y + 8, 90, 10}, GLL.SELECTEDDATES).in(g);
    fromTo(w, g, x + 4, y + 20, "?GLL:DATEFROM", GLL.DATEFROM, "?GLL:DATETO", GLL.DATETO, "@d1b", "?DateFromCalendar",
           "?DateToCalendar");
}

void addReferenceRange(Window& w, const Control& parent, int x, int y) {
    const Control& g = w.group("?ReferencesGroup", "Reference Numbers", {x, y, 190, 44}).in(parent);
    w.check("?GLL:SELECTEDREF", "Select Ref Numbers:", {x + 4, y + 8, 90, 10}, GLL.SELECTEDREF).in(g);
    fromTo(w, g, x + 4, y + 20, "?GLL:REFFROM", GLL.REFFROM, "?GLL:REFTO", GLL.REFTO, "@n_9b", nullptr, nullptr);
}

void addAmountRange(Window& w, const Control& parent, int x, int y) {
    const Control& g = w.group("?AmountsGroup", "Amounts", {x, y, 190, 44}).in(parent);
    w.check("?GLL:SELECTEDAMOUNTS", "Select Amounts:", {x + 4, y + 8, 90, 10}, GLL.SELECTEDAMOUNTS).in(g);
    fromTo(w, g, x + 4, y + 20, "?GLL:AMOUNTFROM", GLL.AMOUNTFROM, "?GLL:AMOUNTTO", GLL.AMOUNTTO, "@n-15.2b", nullptr,
           nullptr, 70);
}

void addAccountChoice(Window& w, const Control& parent, LimitFormLocals& locals, int x, int y) {
    const Control& g = w.group("?AccountsGroup", "General Ledger Accounts", {x, y, 190, 84}).in(parent);
    const Control& choice = w.option("?GLL:SELECTEDACCOUNTS", "", {x + 4, y + 8, 150, 10}, GLL.SELECTEDACCOUNTS).in(g);
    w.radio(choice, "?GLL:SELECTEDACCOUNTS:All", "All", {x + 4, y + 8, 30, 10}, "0");
    w.radio(choice, "?GLL:SELECTEDACCOUNTS:Range", "Range", {x + 38, y + 8, 36, 10}, "1");
    w.radio(choice, "?GLL:SELECTEDACCOUNTS:List", "List", {x + 78, y + 8, 30, 10}, "2");
    fromTo(w, g, x + 4, y + 20, "?GLL:AccountFrom", GLL.AccountFrom, "?GLL:AccountTo", GLL.AccountTo, "@s10",
           "?AccountFromLookup", "?AccountToLookup");
    w.button("?EditAccountList", "Edit Account List", {x + 4, y + 20, 80, 14}).in(g);
    w.check("?GLL:SKIPINACTIVE", "Skip Inactive Accounts", {x + 4, y + 46, 100, 10}, GLL.SKIPINACTIVE).in(g);
    w.prompt("?Department:Prompt", "Department", {x + 4, y + 60, 44, 10}).in(g).hide();
    w.dropList("?Department", {x + 50, y + 60, 130, 10}, locals.department).in(g).hide();
}

void addAccountCheck(Window& w, const Control& parent, int x, int y) {
    const Control& g = w.group("?AccountsGroup", "General Ledger Accounts", {x, y, 190, 44}).in(parent);
    w.check("?GLL:SELECTEDACCOUNTS", "Select Accounts:", {x + 4, y + 8, 90, 10}, GLL.SELECTEDACCOUNTS).in(g);
    fromTo(w, g, x + 4, y + 20, "?GLL:AccountFrom", GLL.AccountFrom, "?GLL:AccountTo", GLL.AccountTo, "@s10",
           "?AccountFromLookup", "?AccountToLookup");
}

void addJobRanges(Window& w, const Control& parent, int x, int y, const char* noJobsCaption) {
    const Control& g = w.group("?JobsGroup", "Jobs", {x, y, 190, 96}).in(parent);
    w.check("?GLL:SELECTEDJOBS", "Select Jobs:", {x + 4, y + 8, 60, 10}, GLL.SELECTEDJOBS).in(g);
    w.check("?GLL:NOJOBS", noJobsCaption, {x + 100, y + 8, 60, 10}, GLL.NOJOBS).in(g);
    fromTo(w, g, x + 4, y + 20, "?GLL:JobFrom", GLL.JobFrom, "?GLL:JobTo", GLL.JobTo, "@s10", "?JobFromLookup",
           "?JobToLookup", 60, "From Job", "To Job");
    fromTo(w, g, x + 4, y + 44, "?GLL:CostCodeFrom", GLL.CostCodeFrom, "?GLL:CostCodeTo", GLL.CostCodeTo, "@s10",
           "?CostCodeFromLookup", "?CostCodeToLookup", 60, "From Cost Code", "To Cost Code");
    const std::pair<const char*, uint8_t GLLIMITSRecord::*> types[] = {
        {"Labor", &GLLIMITSRecord::TYPEL},   {"Material", &GLLIMITSRecord::TYPEM}, {"Subcontract", &GLLIMITSRecord::TYPES},
        {"Equipment", &GLLIMITSRecord::TYPEE}, {"Burden", &GLLIMITSRecord::TYPEB}, {"General", &GLLIMITSRecord::TYPEG},
        {"Income", &GLLIMITSRecord::TYPEINCOME}};
    const char* equates[] = {"?GLL:TYPEL", "?GLL:TYPEM", "?GLL:TYPES", "?GLL:TYPEE", "?GLL:TYPEB", "?GLL:TYPEG", "?GLL:TYPEINCOME"};
    for (int i = 0; i < 7; ++i)
        w.check(equates[i], types[i].first, {x + 4 + (i % 4) * 46, y + 70 + (i / 4) * 12, 44, 10}, GLL.*types[i].second).in(g);
}

void addEquipmentRanges(Window& w, const Control& parent, int x, int y, const char* noEquipmentCaption,
                        const char* selectCaption) {
    const Control& g = w.group("?EquipmentGroup", "Equipment", {x, y, 190, 70}).in(parent);
    w.check("?GLL:NOEQUIPMENT", noEquipmentCaption, {x + 100, y + 8, 60, 10}, GLL.NOEQUIPMENT).in(g);
    w.check("?GLL:SELECTEDEQUIPMENT", selectCaption, {x + 4, y + 8, 80, 10}, GLL.SELECTEDEQUIPMENT).in(g);
    fromTo(w, g, x + 4, y + 20, "?GLL:EQFrom", GLL.EQFrom, "?GLL:EQTo", GLL.EQTo, "@s10", "?EQFromLookup", "?EQToLookup",
           60, "From Equipment", "To Equipment");
    fromTo(w, g, x + 4, y + 44, "?GLL:CategoryFrom", GLL.CategoryFrom, "?GLL:CategoryTo", GLL.CategoryTo, "@s10",
           "?CategoryFromLookup", "?CategoryToLookup", 60, "From Category", "To Category");
}

void addJournalRanges(Window& w, const Control& parent, int x, int y, bool adjustingEntries) {
    const Control& g = w.group("?JournalGroup", "Journal Information", {x, y, 190, 58}).in(parent);
    w.prompt("?GLL:JournalType:Prompt", "Types", {x + 4, y + 8, 30, 10}).in(g);
    w.entry("?GLL:JournalType", {x + 36, y + 8, 70, 10}, GLL.JournalType, "@s15").upper().in(g);
    w.check("?GLL:SELECTEDJOURNALS", "Select Journal Numbers:", {x + 4, y + 20, 100, 10}, GLL.SELECTEDJOURNALS).in(g);
    fromTo(w, g, x + 4, y + 32, "?GLL:JOURNALFROM", GLL.JOURNALFROM, "?GLL:JOURNALTO", GLL.JOURNALTO, "@n_7b", nullptr,
           nullptr);
    if (adjustingEntries)
        w.check("?GLL:ADJUSTINGENTRIES", "Adjusting Entries Only", {x + 110, y + 8, 76, 10}, GLL.ADJUSTINGENTRIES).in(g);
}

void addBarColour(Window& w, const Control& parent, int x, int y) {
    w.check("?GLL:COLORBARS", "Readability Bars", {x, y, 70, 10}, GLL.COLORBARS).in(parent);
    w.box("?BarColor", {x + 72, y, 20, 10}).in(parent);
    w.button("?BarColorButton", "Color...", {x + 94, y, 30, 10}).in(parent);
}

void addOrientation(Window& w, const Control& parent, int x, int y) {
    const Control& o = w.option("?GLL:ORIENTATION", "Orientation", {x, y, 90, 24}, GLL.ORIENTATION).in(parent);
    w.radio(o, "?GLL:ORIENTATION:Portrait", "Portrait", {x + 4, y + 10, 40, 10}, "P");
    w.radio(o, "?GLL:ORIENTATION:Landscape", "Landscape", {x + 46, y + 10, 44, 10}, "L");
}

void addFormButtons(Window& w, int x, int y) {
    w.button("?OK", "&OK", {x, y, 45, 14}).makeDefault();
    w.button("?Cancel", "&Cancel", {x + 49, y, 45, 14});
    w.button("?Help", "&Help", {x + 98, y, 45, 14});
    w.button("?SaveAndPrint", "Save and &Print", {x + 147, y, 60, 14});
}

}  // namespace qrv
