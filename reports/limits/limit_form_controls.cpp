// The controls that every limit-set form builds alike (reports/limits/limit_set_form.h). Each group
// is kLimitColumnWidth wide, its controls inside it; (x, y) is the group's top-left corner.
#include "reports/limits/limit_set_form.h"

#include "suite/records/limits.h"

namespace qrv {

namespace {

// A control is 10 high, which leaves 2 between rows.
constexpr int kRow = 12;  // from one row of controls to the next

// "From" and "To" rows: a prompt, an entry and, when asked, a "..." button each.
struct FromTo {
    const char* from;
    Binding fromVar;
    const char* to;
    Binding toVar;
    const char* picture;
    // Left at nullptr, the row gets no button, as with reference and journal numbers.
    const char* fromLookup = nullptr;
    const char* toLookup = nullptr;
    const char* fromCaption = "From";
    const char* toCaption = "To";
    int promptWidth = 26;
    int entryWidth = 56;
};

// Places both rows from the widths in the record. With the defaults the entry starts at x + 28 and
// the button at x + 86, ending at x + 98; with a prompt width of 60 they start at x + 62 and x +
// 120. Each prompt is named after its entry with ":Prompt" added.
void fromTo(Window& w, const Control& parent, int x, int y, const FromTo& r) {
    const int entryX = x + r.promptWidth + 2, lookupX = entryX + r.entryWidth + 2;
    w.prompt(std::string(r.from) + ":Prompt", r.fromCaption, {x, y, r.promptWidth, 10}).in(parent);
    w.entry(r.from, {entryX, y, r.entryWidth, 10}, r.fromVar, r.picture).in(parent);
    if (r.fromLookup) w.button(r.fromLookup, "...", {lookupX, y, 12, 10}).in(parent);
    w.prompt(std::string(r.to) + ":Prompt", r.toCaption, {x, y + kRow, r.promptWidth, 10}).in(parent);
    w.entry(r.to, {entryX, y + kRow, r.entryWidth, 10}, r.toVar, r.picture).in(parent);
    if (r.toLookup) w.button(r.toLookup, "...", {lookupX, y + kRow, 12, 10}).in(parent);
}

// A group of a "Select ...:" switch over its From and To rows.
const Control& rangeGroup(Window& w, const Control& parent, int x, int y, const char* group, const char* caption,
                          const char* switchEquate, const char* switchCaption, Binding on, const FromTo& range) {
    // The height of 44 just holds the switch at y + 8 and the rows at y + 20 and y + 32, the last
    // ending at y + 42. A third row would need a higher group.
    const Control& g = w.group(group, caption, {x, y, kLimitColumnWidth, 44}).in(parent);
    w.check(switchEquate, switchCaption, {x + 4, y + 8, 120, 10}, on).in(g);
    fromTo(w, g, x + 4, y + 20, range);
    return g;
}

}  // namespace

// The row is 338 wide, from x to the end of the "Lock" check, so the parent has to be at least
// that wide.
void addFormTop(Window& w, const Control& parent, int x, int y) {
    w.prompt("?GLL:ReportTitle:Prompt", "Report Title", {x, y, 50, 10}).in(parent);
    w.entry("?GLL:ReportTitle", {x + 52, y, 170, 10}, GLL.ReportTitle, "@s40").in(parent);
    w.prompt("?GLL:USERID:Prompt", "User", {x + 230, y, 22, 10}).in(parent);
    w.dropList("?GLL:USERID", {x + 254, y, 40, 10}, GLL.USERID).in(parent);
    w.check("?GLL:LOCKED", "Lock", {x + 302, y, 36, 10}, GLL.LOCKED).in(parent);
}

// Returns the y just below the group, so that a caller can stack the next one. The height is 56
// with switch and totals, 44 with either one left out and 32 with neither.
int addPeriodRange(Window& w, const Control& parent, LimitFormLocals& locals, bool descriptions, bool totalsByPeriod,
                   int x, int y, bool withSwitch, const char* caption) {
    // Without the switch the rows move up by its 12, the same amount the height loses.
    const int top = withSwitch ? 20 : 8;
    const int height = (totalsByPeriod ? 56 : 44) - (withSwitch ? 0 : 12);
    const Control& g = w.group("?PeriodsGroup", caption, {x, y, kLimitColumnWidth, height}).in(parent);
    if (withSwitch) w.check("?GLL:SELECTEDFP", "Select Fiscal Periods:", {x + 4, y + 8, 120, 10}, GLL.SELECTEDFP).in(g);
    for (int row = 0; row < 2; ++row) {
        const bool from = row == 0;
        const int ry = y + top + row * kRow;
        w.prompt(from ? "?GLL:FPFROM:Prompt" : "?GLL:FPTO:Prompt", from ? "From" : "To", {x + 4, ry, 26, 10}).in(g);
        w.spin(from ? "?GLL:FPFROM" : "?GLL:FPTO", {x + 32, ry, 34, 10}, from ? Binding(GLL.FPFROM) : Binding(GLL.FPTO),
               "@n4b")
            .in(g);
        w.button(from ? "?FPFromLookup" : "?FPToLookup", "...", {x + 68, ry, 12, 10}).in(g);
        // The descriptions are bound to the form's locals and not to GLL, so they are not part of
        // the saved set.
        if (descriptions)
            w.string(from ? "?FPFromDescription" : "?FPToDescription", "", {x + 84, ry, 104, 10})
                .use(from ? locals.fpFromDescription : locals.fpToDescription)
                .in(g);
    }
    // 24 is two rows of kRow, which puts the check right under "To".
    if (totalsByPeriod)
        w.check("?GLL:BUDGETARYANALYSIS", "Print Totals by Period", {x + 4, y + top + 24, 120, 10},
                GLL.BUDGETARYANALYSIS)
            .in(g);
    return y + height;
}

// The calendar buttons take the place of the lookup buttons in fromTo.
void addDateRange(Window& w, const Control& parent, int x, int y, const char* caption) {
    rangeGroup(
        w, parent, x, y, "?DatesGroup", caption, "?GLL:SELECTEDDATES", "Select Dates:", GLL.SELECTEDDATES,
        {"?GLL:DATEFROM", GLL.DATEFROM, "?GLL:DATETO", GLL.DATETO, "@d1b", "?DateFromCalendar", "?DateToCalendar"});
}

void addReferenceRange(Window& w, const Control& parent, int x, int y) {
    rangeGroup(w, parent, x, y, "?ReferencesGroup", "Reference Numbers", "?GLL:SELECTEDREF",
               "Select Ref Numbers:", GLL.SELECTEDREF, {"?GLL:REFFROM", GLL.REFFROM, "?GLL:REFTO", GLL.REFTO, "@n_9b"});
}

void addAmountRange(Window& w, const Control& parent, int x, int y, const char* picture, const char* caption) {
    FromTo r{"?GLL:AMOUNTFROM", GLL.AMOUNTFROM, "?GLL:AMOUNTTO", GLL.AMOUNTTO, picture};
    // Amounts need more room than the default 56; there are no lookup buttons to the right that
    // this would push out.
    r.entryWidth = 70;
    rangeGroup(w, parent, x, y, "?AmountsGroup", caption, "?GLL:SELECTEDAMOUNTS",
               "Select Amounts:", GLL.SELECTEDAMOUNTS, r);
}

// GLL.CheckFrom is also where selectedDepartment finds a set's department, so a family that
// selects by department cannot keep check numbers in this field.
void addCheckNumberRange(Window& w, const Control& parent, int x, int y, const char* picture, const char* caption) {
    rangeGroup(w, parent, x, y, "?ChecksGroup", caption, "?GLL:SELECTEDCHECKS",
               "Select Check Numbers:", GLL.SELECTEDCHECKS,
               {"?GLL:CheckFrom", GLL.CheckFrom, "?GLL:CheckTo", GLL.CheckTo, picture});
}

// Returns the y below the group. The height is 74, plus 24 for the two empty-account checks and 16
// for a separate list button: 98 with the checks alone, 114 with both.
int addAccountChoice(Window& w, const Control& parent, LimitFormLocals& locals, bool skipEmptyAccounts, int x, int y,
                     bool listButtonApart, bool department) {
    constexpr int kButtonRow = 16;
    const int extra = (skipEmptyAccounts ? 2 * kRow : 0) + (listButtonApart ? kButtonRow : 0);
    const int height = 74 + extra;
    const Control& g =
        w.group("?AccountsGroup", "General Ledger Accounts", {x, y, kLimitColumnWidth, height}).in(parent);
    const Control& choice = w.option("?GLL:SELECTEDACCOUNTS", "", {x + 4, y + 8, 120, 10}, GLL.SELECTEDACCOUNTS).in(g);
    // The radio values 0, 1 and 2 are what the saved set stores for all, range and list.
    w.radio(choice, "?GLL:SELECTEDACCOUNTS:All", "All", {x + 4, y + 8, 30, 10}, "0");
    w.radio(choice, "?GLL:SELECTEDACCOUNTS:Range", "Range", {x + 38, y + 8, 40, 10}, "1");
    w.radio(choice, "?GLL:SELECTEDACCOUNTS:List", "List", {x + 82, y + 8, 36, 10}, "2");
    fromTo(w, g, x + 4, y + 20,
           {"?GLL:AccountFrom", GLL.AccountFrom, "?GLL:AccountTo", GLL.AccountTo, "@s10", "?AccountFromLookup",
            "?AccountToLookup"});
    // When not apart, the button lies on top of the "From" row, so the range entries and the
    // button cannot usefully show at the same time. Apart, it stands below "To" and the checks
    // start 16 lower.
    w.button("?EditAccountList", "Edit Account List", {x + 4, listButtonApart ? y + 46 : y + 20, 80, 14}).in(g);
    int row = y + 46 + (listButtonApart ? kButtonRow : 0);
    if (skipEmptyAccounts) {
        w.check("?GLL:SKIPZEROBALANCE", "Skip Accts. w/ No Trans.", {x + 4, row, 120, 10}, GLL.SKIPZEROBALANCE).in(g);
        w.check("?GLL:INCLUDENOBUDGETACCOUNTS", "Include Non-Zero Balances", {x + 4, row + kRow, 120, 10},
                GLL.INCLUDENOBUDGETACCOUNTS)
            .in(g);
        // Moves the inactive check, and the department with it, below the two checks just added.
        row += 2 * kRow;
    }
    w.check("?GLL:SKIPINACTIVE", "Skip Inactive Accounts", {x + 4, row, 120, 10}, GLL.SKIPINACTIVE).in(g);
    // Both controls start hidden and are bound to the form's locals, not directly to GLL. Their
    // row counts in the 74 even when no department is asked for: it ends at y + 68, the inactive
    // check at y + 56.
    if (department) {
        w.prompt("?Department:Prompt", "Department", {x + 4, row + kRow, 46, 10}).in(g).hide();
        w.dropList("?Department", {x + 52, row + kRow, 130, 10}, locals.department).in(g).hide();
    }
    return y + height;
}

// The plain form of addAccountChoice, with a switch in place of the three radios and no account
// list. Both use the same control names and the same field, so a form takes one or the other.
void addAccountCheck(Window& w, const Control& parent, int x, int y) {
    rangeGroup(w, parent, x, y, "?AccountsGroup", "General Ledger Accounts", "?GLL:SELECTEDACCOUNTS",
               "Select Accounts:", GLL.SELECTEDACCOUNTS,
               {"?GLL:AccountFrom", GLL.AccountFrom, "?GLL:AccountTo", GLL.AccountTo, "@s10", "?AccountFromLookup",
                "?AccountToLookup"});
}

// noJobsFirst swaps the places of the two switches and also decides when "No Jobs" is created:
// first, or after all other controls of the group.
void addJobRanges(Window& w, const Control& parent, int x, int y, bool noJobsFirst) {
    const Control& g = w.group("?JobsGroup", "Jobs", {x, y, kLimitColumnWidth, 96}).in(parent);
    if (noJobsFirst) w.check("?GLL:NOJOBS", "No Jobs", {x + 4, y + 8, 60, 10}, GLL.NOJOBS).in(g);
    w.check("?GLL:SELECTEDJOBS", "Select Jobs:", {noJobsFirst ? x + 100 : x + 4, y + 8, 70, 10}, GLL.SELECTEDJOBS)
        .in(g);
    FromTo jobs{"?GLL:JobFrom",   GLL.JobFrom,    "?GLL:JobTo", GLL.JobTo, "@s10",
                "?JobFromLookup", "?JobToLookup", "From Job",   "To Job"};
    FromTo codes{"?GLL:CostCodeFrom",   GLL.CostCodeFrom,    "?GLL:CostCodeTo", GLL.CostCodeTo, "@s10",
                 "?CostCodeFromLookup", "?CostCodeToLookup", "From Cost Code",  "To Cost Code"};
    // Captions such as "From Cost Code" do not fit the default prompt width of 26. Both ranges get
    // the same width so that their entries line up.
    jobs.promptWidth = codes.promptWidth = 60;
    fromTo(w, g, x + 4, y + 20, jobs);
    fromTo(w, g, x + 4, y + 20 + 2 * kRow, codes);
    // Pointers to members let one loop bind seven fields of the record. The order must match the
    // captions below, as the two arrays are joined by index alone.
    const std::pair<const char*, uint8_t GLLIMITSRecord::*> types[] = {
        {"?GLL:TYPEL", &GLLIMITSRecord::TYPEL},          {"?GLL:TYPEM", &GLLIMITSRecord::TYPEM},
        {"?GLL:TYPES", &GLLIMITSRecord::TYPES},          {"?GLL:TYPEE", &GLLIMITSRecord::TYPEE},
        {"?GLL:TYPEB", &GLLIMITSRecord::TYPEB},          {"?GLL:TYPEG", &GLLIMITSRecord::TYPEG},
        {"?GLL:TYPEINCOME", &GLLIMITSRecord::TYPEINCOME}};
    const char* captions[] = {"Labor", "Material", "Subcontract", "Equipment", "Burden", "General", "Income"};
    // Four checks to a row: i = 5, "General", falls in column 1 of the second row, at x + 50 and y
    // + 82. That row ends at y + 92, inside the group's 96.
    for (int i = 0; i < 7; ++i)
        w.check(types[i].first, captions[i], {x + 4 + (i % 4) * 46, y + 70 + (i / 4) * kRow, 44, 10},
                GLL.*types[i].second)
            .in(g);
    if (!noJobsFirst)
        w.check("?GLL:NOJOBS", "No Jobs", {x + 100, y + 8, 60, 10}, GLL.NOJOBS).in(g);  // last of the group
}

void addEquipmentRanges(Window& w, const Control& parent, int x, int y, const char* noEquipmentCaption,
                        const char* selectCaption, const char* equipmentCaption) {
    const Control& g = w.group("?EquipmentGroup", "Equipment", {x, y, kLimitColumnWidth, 72}).in(parent);
    w.check("?GLL:NOEQUIPMENT", noEquipmentCaption, {x + 4, y + 8, 70, 10}, GLL.NOEQUIPMENT).in(g);
    w.check("?GLL:SELECTEDEQUIPMENT", selectCaption, {x + 96, y + 8, 90, 10}, GLL.SELECTEDEQUIPMENT).in(g);
    // FromTo holds bare character pointers, so these strings must be named variables that live
    // until fromTo has run; a temporary's c_str() would dangle.
    const std::string fromCaption = std::string("From ") + equipmentCaption,
                      toCaption = std::string("To ") + equipmentCaption;
    FromTo equipment{"?GLL:EQFrom",   GLL.EQFrom,    "?GLL:EQTo",         GLL.EQTo,         "@s10",
                     "?EQFromLookup", "?EQToLookup", fromCaption.c_str(), toCaption.c_str()};
    FromTo categories{"?GLL:CategoryFrom",   GLL.CategoryFrom,    "?GLL:CategoryTo", GLL.CategoryTo, "@s10",
                      "?CategoryFromLookup", "?CategoryToLookup", "From Category",   "To Category"};
    equipment.promptWidth = categories.promptWidth = 60;
    fromTo(w, g, x + 4, y + 20, equipment);
    // Two rows below the equipment, at y + 44; its "To" row ends at y + 66 of the 72.
    fromTo(w, g, x + 4, y + 20 + 2 * kRow, categories);
}

// Returns the group so that a caller can put more controls into it; extraHeight makes the room for
// them at the bottom.
const Control& addJournalRanges(Window& w, const Control& parent, int x, int y, bool adjustingEntries,
                                int extraHeight) {
    const Control& g =
        w.group("?JournalGroup", "Journal Information", {x, y, kLimitColumnWidth, 58 + extraHeight}).in(parent);
    w.prompt("?GLL:JournalType:Prompt", "Types", {x + 4, y + 8, 26, 10}).in(g);
    w.entry("?GLL:JournalType", {x + 32, y + 8, 60, 10}, GLL.JournalType, "@s15").upper().in(g);
    w.check("?GLL:SELECTEDJOURNALS", "Select Journal Numbers:", {x + 4, y + 20, 120, 10}, GLL.SELECTEDJOURNALS).in(g);
    fromTo(w, g, x + 4, y + 32, {"?GLL:JOURNALFROM", GLL.JOURNALFROM, "?GLL:JOURNALTO", GLL.JOURNALTO, "@n_7b"});
    // This range has no lookup buttons, so its "To" entry ends at x + 88 and the space from x + 98
    // is free.
    if (adjustingEntries)  // beside the "To" row
        w.check("?GLL:ADJUSTINGENTRIES", "Adjusting Entries Only", {x + 98, y + 44, 90, 10}, GLL.ADJUSTINGENTRIES)
            .in(g);
    return g;
}

void addBarColour(Window& w, const Control& parent, int x, int y) {
    w.check("?GLL:COLORBARS", "Readability Bars", {x, y, 80, 10}, GLL.COLORBARS).in(parent);
    w.button("?BarColor", "", {x + 84, y, 20, 10})
        .handCursor()
        .in(parent);  // the colour's sample, clicked to change it
}

// Lays the radios in one row, each 4 after the end of the last: from x 206 with widths 40, 56 and
// 50 they start at 206, 250 and 310. The stored value is also the end of the control's name, as in
// "?GLL:ORIENTATION:P", so changing a value renames its radio.
void addRadios(Window& w, const Control& option, const char* base, std::initializer_list<Choice> choices, int x,
               int y) {
    for (const Choice& c : choices) {
        w.radio(option, std::string(base) + ":" + c.value, c.caption, {x, y, c.width, 10}, c.value);
        x += c.width + 4;
    }
}

void addOrientation(Window& w, const Control& parent, int x, int y) {
    const Control& o = w.option("?GLL:ORIENTATION", "Orientation", {x, y, 140, 24}, GLL.ORIENTATION).in(parent);
    // Landscape ends at x + 118, within the box of 140.
    addRadios(w, o, "?GLL:ORIENTATION", {{"Portrait", "P", 50}, {"Landscape", "L", 60}}, x + 4, y + 10);
}

// These buttons get no parent, unlike the other controls built here, so they stand outside the
// forms' data group. The row is 211 wide.
void addFormButtons(Window& w, int x, int y, const char* saveAndPrintCaption) {
    w.button("?OK", "&OK", {x, y, 45, 14}).makeDefault();
    w.button("?Cancel", "&Cancel", {x + 49, y, 45, 14});
    w.button("?Help", "&Help", {x + 98, y, 45, 14});
    w.button("?SaveAndPrint", saveAndPrintCaption, {x + 147, y, 64, 14});
}

}  // namespace qrv
