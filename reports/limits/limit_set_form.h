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
//   - the readability bars' colour (a click on the sample changes it), "Load Defaults", the
//     department list, OK (dated today), and "Save and Print" (writes the set as it stands and
//     prints it);
//   - a job typed that is not a job's id finds the open jobs whose name begins with it.
//
// Equates: ?GLL:<Field> for each field's control ("?GLL:FPFROM"), ?GLL:<Field>:Prompt for its
// prompt, lookup buttons ?FPFromLookup, ?FPToLookup (and the period lists ?RefFromLookup,
// ?RefToLookup, ?JournalFromLookup, ?JournalToLookup where those hold periods), ?DateFromCalendar, ?DateToCalendar,
// ?AccountFromLookup, ?AccountToLookup, ?JobFromLookup, ?JobToLookup, ?CostCodeFromLookup,
// ?CostCodeToLookup, ?EQFromLookup, ?EQToLookup, ?CategoryFromLookup, ?CategoryToLookup; the
// period descriptions ?FPFromDescription and ?FPToDescription; ?EditAccountList, ?Department
// (with ?Department:Prompt), ?BarColor (the sample, which changes it when clicked),
// ?JobsGroup, ?EquipmentGroup, ?LoadDefaults, ?OK, ?Cancel, ?Help, ?SaveAndPrint.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/windows/message_box.h"
#include "runtime/windows/window.h"
#include "suite/records/limits.h"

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

// "Select Accounts:" as a check over the account range, for a family without an account list.
SwitchRule accountRangeSwitch();

// What a family adds to the form beyond the common design; every step is optional.
class LimitFormHooks {
public:
    virtual ~LimitFormHooks() = default;
    // The window is built and the set is in the buffer, before the window shows.
    virtual void opened(Window&, int /*request*/) {}
    // After the form's own work on an accepted field (`okPass`: OK's pass over every field); false
    // stops the event (the focus went back).
    virtual bool accepted(Window&, const std::string& /*equate*/, bool /*okPass*/) { return true; }
    // A button or an F2 of the family's own; true when it was the family's.
    virtual bool pressed(Window&, const std::string& /*equate*/) { return false; }
    // A field that gets the focus (an empty To taking its From).
    virtual void selected(Window&, const std::string& /*equate*/) {}
    // A lookup's list put its pick into the entry.
    virtual void picked(Window&, const std::string& /*entry*/) {}
    // The family's enabling, after the switch rules.
    virtual void applyRules(Window&) {}
    // OK of a form that saves: false keeps the form open (the family told the user why).
    virtual bool completing(Window&) { return true; }
    // "Load Defaults" on the cleared set (owner and family primed); false: as a new set.
    virtual bool loadDefaults(GLLIMITSRecord&) { return false; }
    // After "Load Defaults" and after "Save and Print", the window shown again; as when it opened.
    virtual void reshown(Window& w, int request) { opened(w, request); }
    // Prints the set in REPORTFILTER ("Save and Print"); false: the family's own report procedure prints it.
    virtual bool print() { return false; }
    // The window's caption instead of the one made of captionWords; none: that one.
    virtual std::optional<std::string> caption(int /*request*/) { return std::nullopt; }
};

// Which period descriptions a form shows as it opens (they follow every period accepted later).
enum class OpeningDescriptions {
    Always,
    ChangeOnly,  // only a set opened to change; viewed or deleted, blank until a period is accepted
    NewSetPlain,  // a new set's without " (LOCKED)" or " (CLOSED)"
};

// The entries whose typed values are remembered, when a family names no others.
const std::vector<const char*>& commonRememberedEntries();

struct LimitFormSpec {
    const char* procedureName;  // "UpdateGLTransLimits"
    std::string_view family;  // GLL:REPORT of a new set
    const char* captionWords;  // "Transaction Listing": "Adding a Transaction Listing  (New)"
    const char* helpTopic;
    const char* reportProcedure;  // what Save and Print runs
    std::function<void(Window& w, LimitFormLocals& locals)> buildWindow;
    void (*primeDefaults)(GLLIMITSRecord& set);  // after the set was cleared; owner and family are primed
    std::vector<SwitchRule> familyRules;  // beside the common ones
    bool noJobsClearsJobs = true;  // "No Jobs" clears "Select Jobs:" (else it only disables it)
    bool noEquipmentClearsEquipment = false;
    bool toNeverBelowFrom = false;  // a To accepted below its From becomes the From
    bool accountToNeverBelowFrom = false;  // the same for the account range alone
    bool periodToFollowsFrom = false;  // an accepted From period becomes the To, whatever it held
    bool accountFromFillsTo = true;  // an accepted From account fills an empty To
    bool journalToTakesFrom = true;  // the journal range's empty To takes its From (off: they hold periods apart)
    // A From account's "..." accepts the From again also when nothing was picked.
    bool fromLookupAcceptsUnpicked = false;
    bool viewingOpensNoList = false;  // opened for viewing, a lookup opens no list and counts as cancelled
    const char* accountFilterWord = "";  // the account list's filter word for the account lookups
    // The account choice disables the range's controls and "Edit Account List" it does not use (else
    // it hides them).
    bool accountChoiceDisables = false;
    bool commonRules = true;  // the switches every family shares ("Select ...:" over its range)
    LimitFormHooks* hooks = nullptr;
    OpeningDescriptions openingDescriptions = OpeningDescriptions::Always;
    std::vector<const char*> rememberedEntries = commonRememberedEntries();  // equates "?GLL:<Field>"
    // Options whose radios choose themselves as they get the focus ("?GLL:PRINTACCOUNTNUMBERS").
    std::vector<const char*> radiosChooseOnFocus{};
    Icon loadDefaultsIcon = Icon::Question;  // of the question "Confirm Loading Default Limits"
};

// The defaults the transaction listing's and the detail's sets share: every cost type ticked but
// the user-defined one, the current period as both bounds of a selected period range, light green
// readability bars.
void primeListingDefaults(GLLIMITSRecord& set);

// "January 2024 (LOCKED)": a period's description with " (LOCKED)" or " (CLOSED)" after it, cut to
// `width` characters; blank for a period not on file.
std::string describePeriod(long long period, size_t width = 20);

// Runs the form with the request in GLOBALREQUEST and the set in the GLL buffer; the response
// goes to GLOBALRESPONSE.
void runLimitSetForm(const LimitFormSpec& spec);

// The controls every form builds the same way, inside `parent`, a group's top-left corner at
// (x, y) in dialog units; groups are kLimitColumnWidth wide, each with the caption its family gives
// it (blank where the family's form names none). Those that answer a number answer the y just below
// what they added.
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
                   int x, int y, bool withSwitch = true, const char* caption = "Fiscal Periods");
void addDateRange(Window& w, const Control& parent, int x, int y, const char* caption = "Transaction Dates");
void addReferenceRange(Window& w, const Control& parent, int x, int y);
void addAmountRange(Window& w, const Control& parent, int x, int y, const char* picture = "@n-15.2b",
                    const char* caption = "Amounts");
void addCheckNumberRange(Window& w, const Control& parent, int x, int y, const char* picture,
                         const char* caption = "Check Numbers");
// `listButtonApart`: "Edit Account List" on a row of its own below the range (for a form that shows
// both, disabling the one not chosen); `department`: the "Department" list (shown for a company
// that keeps departments).
int addAccountChoice(Window& w, const Control& parent, LimitFormLocals& locals, bool skipEmptyAccounts, int x, int y,
                     bool listButtonApart = false, bool department = true);
void addAccountCheck(Window& w, const Control& parent, int x, int y);
// "No Jobs" is the last control of the group, beside "Select Jobs:"; with `noJobsFirst` it comes
// first, before "Select Jobs:", as the detail form has it.
void addJobRanges(Window& w, const Control& parent, int x, int y, bool noJobsFirst = false);
// `equipmentCaption`: the word of the equipment rows' prompts ("From Equipment", "From Eq ID").
void addEquipmentRanges(Window& w, const Control& parent, int x, int y, const char* noEquipmentCaption,
                        const char* selectCaption, const char* equipmentCaption = "Equipment");
// The "Journal Information" group, `extraHeight` taller than its own rows for controls of the
// family's below them; "Adjusting Entries Only" after the journal numbers' From and To.
const Control& addJournalRanges(Window& w, const Control& parent, int x, int y, bool adjustingEntries,
                                int extraHeight = 0);
void addBarColour(Window& w, const Control& parent, int x, int y);
void addOrientation(Window& w, const Control& parent, int x, int y);
void addFormButtons(Window& w, int x, int y, const char* saveAndPrintCaption = "Save and &Print");

}  // namespace qrv
