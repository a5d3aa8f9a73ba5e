#pragma once
// The one design of the limit-set forms ("Update the GLLimits File"): each family builds its own
// window from the controls below and primes its own defaults; the form does the rest by the
// controls it finds:
//
//   - title, owner (a drop list of the users) and lock; a set locked by another user opens with
//     its data area (?DataGroup) disabled, its buttons still usable;
//   - "Select ...:" switches that enable their ranges, "No Jobs" / "No Equip." that switch off
//     the job or equipment selection, the account choice that shows the range or "Edit Account
//     List";
//   - From and To: an accepted From fills an empty To, an empty To that gets the focus takes the
//     From; the periods show their descriptions; typed accounts, jobs, cost codes, equipment and
//     categories must be on file (their lists open otherwise), and "..." opens each list;
//   - the readability bars' colour ("Color..." beside the sample), "Load Defaults", the department list,
//     OK (dated today), and "Save and Print" (writes the set as it stands and prints it).
//
// Equates: ?GLL:<Field> for each field's control ("?GLL:FPFROM"), ?GLL:<Field>:Prompt for its
// prompt, lookup buttons ?FPFromLookup, ?FPToLookup, ?DateFromCalendar, ?DateToCalendar,
// ?AccountFromLookup, ?AccountToLookup, ?JobFromLookup, ?JobToLookup, ?CostCodeFromLookup,
// ?CostCodeToLookup, ?EQFromLookup, ?EQToLookup, ?CategoryFromLookup, ?CategoryToLookup; the
// period descriptions ?FPFromDescription and ?FPToDescription; ?EditAccountList, ?Department
// (with ?Department:Prompt), ?BarColor (the sample) and ?BarColorButton (which changes it),
// ?JobsGroup, ?EquipmentGroup, ?LoadDefaults, ?OK, ?Cancel, ?Help, ?SaveAndPrint.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/window.h"
#include "suite/data/limits.h"

namespace qrv {

// What the window shows besides the set's own fields.
struct LimitFormLocals {
    std::string fpFromDescription;
    std::string fpToDescription;
    std::string department = "All";
};

// A switch and the controls it enables: while its field is on (not 0 or blank), or holds `onValue`
// when one is given. With `clearWhenOff` the fields of those controls are cleared as it goes off.
struct SwitchRule {
    const char* control;
    std::vector<const char*> enables;
    const char* onValue = nullptr;
    bool clearWhenOff = false;
};

struct LimitFormSpec {
    const char* procedureName;         // "UpdateGLTransLimits"
    std::string_view family;           // GLL:REPORT of a new set
    const char* captionWords;          // "Transaction Listing": "Adding a Transaction Listing  (New)"
    const char* helpTopic;
    const char* reportProcedure;       // what Save and Print runs
    void (*buildWindow)(Window& w, LimitFormLocals& locals);
    void (*primeDefaults)(GLLIMITSRecord& set);   // after the set was cleared; owner and family are primed
    std::vector<SwitchRule> familyRules;          // beside the common ones
    bool noJobsClearsJobs = true;      // "No Jobs" clears "Select Jobs:" (else it only disables it)
    bool noEquipmentClearsEquipment = false;
    bool toNeverBelowFrom = false;     // a To accepted below its From becomes the From
    bool periodToFollowsFrom = false;  // an accepted From period becomes the To, whatever it held
    bool accountFromFillsTo = true;    // an accepted From account fills an empty To
    const char* accountFilterWord = "";   // the account list's filter word for the account lookups

    // A family's own rules beside the common ones; each may be left out. They work on the GLL
    // buffer and the window:
    std::string (*caption)(int request) = nullptr;          // the window's caption instead of the words above
    void (*opened)(Window& w, int request) = nullptr;       // after the common opening, before the first display
    bool (*pressed)(Window& w, std::string_view equate) = nullptr;   // a button of its own; true: dealt with
    void (*accepted)(Window& w, std::string_view equate) = nullptr;  // after a field of the set was accepted
    // OK refused: the equate of the control to select instead of closing; nullptr lets it close.
    const char* (*refusesCompletion)(Window& w) = nullptr;
};

// The defaults the transaction listing's and the detail's sets share: every cost type ticked but
// the user-defined one, the current period as both bounds of a selected period range, light green
// readability bars.
void primeListingDefaults(GLLIMITSRecord& set);

// Runs the form with the request in GLOBALREQUEST and the set in the GLL buffer; the response
// goes to GLOBALRESPONSE.
void runLimitSetForm(const LimitFormSpec& spec);

// The controls every form builds the same way, inside `parent`, a group's top-left corner at
// (x, y) in dialog units; groups are kLimitColumnWidth wide. Those that answer a number answer the
// y just below what they added.
inline constexpr int kLimitColumnWidth = 192;

struct Choice {
    const char* caption;
    const char* value;
    int width;
};
// Radios of an option side by side from (x, y), equates "<base>:<value>".
void addRadios(Window& w, const Control& option, const char* base, std::initializer_list<Choice> choices, int x, int y);

void addFormTop(Window& w, const Control& parent, int x, int y);
int addPeriodRange(Window& w, const Control& parent, LimitFormLocals& locals, bool descriptions, bool totalsByPeriod,
                   int x, int y, bool withSwitch = true);
void addDateRange(Window& w, const Control& parent, int x, int y);
void addReferenceRange(Window& w, const Control& parent, int x, int y);
void addAmountRange(Window& w, const Control& parent, int x, int y);
void addCheckNumberRange(Window& w, const Control& parent, int x, int y, const char* picture);
int addAccountChoice(Window& w, const Control& parent, LimitFormLocals& locals, bool skipEmptyAccounts, int x, int y);
void addAccountCheck(Window& w, const Control& parent, int x, int y);
void addJobRanges(Window& w, const Control& parent, int x, int y);
void addEquipmentRanges(Window& w, const Control& parent, int x, int y, const char* noEquipmentCaption,
                        const char* selectCaption);
void addJournalRanges(Window& w, const Control& parent, int x, int y, bool adjustingEntries);
void addBarColour(Window& w, const Control& parent, int x, int y);
void addOrientation(Window& w, const Control& parent, int x, int y);
void addFormButtons(Window& w, int x, int y);

}  // namespace qrv
