/*
 * Puts a saved limit set into words for a report's footer. The set's report name picks a bit mask
 * of criteria; FooterLines then goes through the criteria in a fixed order and adds a line where
 * the mask has the bit and the set's own switches or values call for one. Bounds come from the
 * range functions of limit_ranges, so a zero or blank bound reads as open here too.
 * BUILDLIMITFOOTER does this for GLL and replaces the request row in RPTLIMITQ with the lines.
 */
#include "suite/services/limit_footer.h"

#include <map>

#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "suite/services/limit_ranges.h"
#include "suite/services/queues.h"

namespace qrv {

namespace {

// What a family's reports select by.
enum Criterion : unsigned {
    // One bit for each criterion, so a family's criteria join with | into a single mask that
    // FooterLines::has tests.
    Periods = 1u << 0,
    Dates = 1u << 1,
    References = 1u << 2,
    Amounts = 1u << 3,
    AccountRanges = 1u << 4,
    AccountLists = 1u << 5,
    SkipInactive = 1u << 6,
    Jobs = 1u << 7,
    CostTypesWithJobs = 1u << 8,  // the cost types count only with "Select Jobs:"
    CostTypesAlways = 1u << 9,  // the cost types count whatever "Select Jobs:" says
    NoJobs = 1u << 10,
    Equipment = 1u << 11,
    NoEquipment = 1u << 12,
    JournalTypes = 1u << 13,
    JournalNumbers = 1u << 14,
    AdjustingOnly = 1u << 15,
    TypesToInclude = 1u << 16,
    CheckingAccount = 1u << 17,
    CheckNumbers = 1u << 18,
    SinglePeriod = 1u << 19,
};

// Holds both AccountRanges and AccountLists; the set's account choice decides which of the two
// gives a line.
constexpr unsigned kLedgerListing = Periods | Dates | References | Amounts | AccountRanges | AccountLists |
                                    SkipInactive | Jobs | CostTypesWithJobs | NoJobs | Equipment | NoEquipment |
                                    JournalTypes | JournalNumbers | AdjustingOnly | TypesToInclude;

// The name must match a table entry exactly, letter case included, apart from trailing blanks. An
// unknown family gets 0, no criteria at all, and so an empty footer.
unsigned criteriaOf(std::string_view family) {
    static const std::map<std::string, unsigned, std::less<>> table = {
        {"Transaction File Listing", kLedgerListing},
        {"General Ledger Detail", kLedgerListing},
        {"Transaction Edit Listing", Periods | Dates | References | Amounts | AccountRanges | Jobs | CostTypesAlways |
                                         NoJobs | Equipment | NoEquipment | JournalTypes | JournalNumbers},
        {"Trial Balance", Periods | AccountRanges | AccountLists | SkipInactive},
        {"Chart of Accounts Listing", AccountRanges | AccountLists | SkipInactive},
        {"Cash Disbursements", CheckingAccount | Periods | Dates | Amounts | CheckNumbers},
        {"Check Register", CheckingAccount | Periods | Dates},
        {"Subsidiary Schedule", SinglePeriod},
        {"Budget Proof Listing", Periods | AccountRanges},
    };
    auto it = table.find(clip(family));
    return it == table.end() ? 0 : it->second;
}

using Format = std::string (*)(const Value&);
std::string plain(const Value& v) { return clip(valueToString(v)); }
std::string whole(const Value& v) { return std::to_string(valueToLong(v)); }
std::string date(const Value& v) { return formatPicture(v, "@d17"); }
// clip takes blanks off the end only, so blanks the picture puts in front are first moved there by
// leftJustify.
std::string amount(const Value& v) { return clip(leftJustify(formatPicture(v, "@n-15.2"))); }

// "Fiscal Period: 3", "Fiscal Periods: 3 to 5", "... 3 and later", "... up to 5", "... all".
std::string rangeLine(const char* one, const char* many, const LimitRange& r, Format f) {
    // Equal bounds come first, or a range from 3 to 3 would read "3 to 3". single() is true only
    // when both bounds exist, so reading r.from here is sound.
    if (r.single()) return std::string(one) + ": " + f(*r.from);
    std::string line = std::string(many) + ": ";
    if (r.from && r.to) return line + f(*r.from) + " to " + f(*r.to);
    if (r.from) return line + f(*r.from) + " and later";
    if (r.to) return line + "up to " + f(*r.to);
    return line + "all";
}

// Lists as many accounts as fit. The count in front is the full number, even when the list is cut.
std::string listLine(const std::vector<std::string>& accounts) {
    if (accounts.empty()) return "Accounts: none listed";
    std::string line = "Accounts: " + std::to_string(accounts.size()) + " listed: ";
    for (size_t i = 0; i < accounts.size(); ++i) {
        std::string next = (i ? ", " : "") + accounts[i];
        // The 5 is the length of ", ...", kept free so the mark still fits after any account. With
        // 20 four-digit accounts the opening takes 21 characters and twelve accounts bring it to
        // 91; a thirteenth would need 91 + 6 + 5 = 102, so the line ends at 96 with the mark.
        if (line.size() + next.size() + 5 > kLimitFooterWidth) return line + ", ...";
        line += next;
    }
    return line;
}

std::string costTypesLine(const GLLIMITSRecord& s) {
    std::string names;
    // Each choice carries a pointer to its flag in the record, so the names follow the order of
    // costTypeChoices.
    for (const CostTypeChoice& c : costTypeChoices())
        if (s.*c.flag) names += (names.empty() ? "" : ", ") + costTypeCaption(c);
    return "Cost Types: " + (names.empty() ? std::string("none") : names);
}

// Builds the lines for one set. It keeps a reference to the record, which must outlive it;
// limitFooterLines uses it as a temporary within one expression.
class FooterLines {
public:
    FooterLines(const GLLIMITSRecord& s, unsigned criteria) : s_(s), c_(criteria) {}

    // The order of these statements is the order of the footer lines. The result is moved out of
    // the object, so build is meant for one call.
    std::vector<std::string> build() {
        // This line and the next depend on the mask alone, with no switch asked. The checking
        // account is read from AccountFrom, and a single period of 0 is printed as 0.
        if (has(CheckingAccount)) add("Checking Account: " + clip(s_.AccountFrom.str()));
        if (has(SinglePeriod)) add("Fiscal Period: " + std::to_string(s_.FPFROM.value().toLong()));
        // A criterion switched on with both bounds open still gives a line, "Fiscal Periods: all".
        if (has(Periods) && s_.SELECTEDFP) add(rangeLine("Fiscal Period", "Fiscal Periods", periodRange(s_), whole));
        if (has(Dates) && s_.SELECTEDDATES)
            add(rangeLine("Transaction Date", "Transaction Dates", dateRange(s_), date));
        if (has(References) && s_.SELECTEDREF)
            add(rangeLine("Reference Number", "Reference Numbers", referenceRange(s_), whole));
        if (has(Amounts) && s_.SELECTEDAMOUNTS) add(rangeLine("Amount", "Amounts", amountRange(s_), amount));
        if (has(CheckNumbers) && s_.SELECTEDCHECKS)
            add(rangeLine("Check Number", "Check Numbers", checkNumberRange(s_), plain));
        accounts();
        if (has(SkipInactive) && s_.SKIPINACTIVE) add("Skip Inactive Accounts");
        jobs();
        equipment();
        if (has(JournalTypes) && !clip(s_.JournalType.str()).empty())
            add("Journal Types: " + clip(s_.JournalType.str()));
        if (has(JournalNumbers) && s_.SELECTEDJOURNALS)
            add(rangeLine("Journal Number", "Journal Numbers", journalNumberRange(s_), whole));
        if (has(AdjustingOnly) && s_.ADJUSTINGENTRIES) add("Adjusting Entries Only");
        if (has(TypesToInclude) && s_.TRIALBALTYPE == "J") add("Types to Include: Jobs");
        if (has(TypesToInclude) && s_.TRIALBALTYPE == "E") add("Types to Include: Equipment");
        return std::move(lines_);
    }

private:
    bool has(Criterion c) const { return (c_ & c) != 0; }
    // Cuts every line to the footer width, so long captions or account texts cannot exceed it.
    void add(std::string line) { lines_.push_back(std::string(cutToChars(line, kLimitFooterWidth))); }

    // Nothing is added when all accounts are chosen, or when the set's choice is one the family
    // does not offer.
    void accounts() {
        const AccountChoice choice = accountChoice(s_);
        if (has(AccountRanges) && choice == AccountChoice::Range)
            add(rangeLine("Account", "Accounts", accountRange(s_), plain));
        if (has(AccountLists) && choice == AccountChoice::List) add(listLine(limitAccountList(s_.LimitID)));
    }

    // Cost codes count only with selected jobs. Open at both ends they give no line, whereas an
    // open job range reads "Jobs: all".
    void jobs() {
        if (has(NoJobs) && s_.NOJOBS) add("No Jobs");
        const bool selected = has(Jobs) && s_.SELECTEDJOBS;
        if (selected) {
            add(rangeLine("Job", "Jobs", jobRange(s_), plain));
            const LimitRange codes = costCodeRange(s_);
            if (codes.from || codes.to) add(rangeLine("Cost Code", "Cost Codes", codes, plain));
        }
        // With every cost type ticked nothing is left out, so there is nothing to tell.
        if ((has(CostTypesAlways) || (has(CostTypesWithJobs) && selected)) && !allCostTypesTicked(s_))
            add(costTypesLine(s_));
    }

    // "No Equipment" wins over the equipment range: where the family offers it and it is on,
    // neither range nor categories follow.
    void equipment() {
        if (has(NoEquipment) && s_.NOEQUIPMENT) add("No Equipment");
        if (!has(Equipment) || !s_.SELECTEDEQUIPMENT || (has(NoEquipment) && s_.NOEQUIPMENT)) return;
        add(rangeLine("Equipment", "Equipment", equipmentRange(s_), plain));
        const LimitRange categories = categoryRange(s_);
        if (categories.from || categories.to) add(rangeLine("Category", "Categories", categories, plain));
    }

    const GLLIMITSRecord& s_;
    unsigned c_;
    std::vector<std::string> lines_;
};

}  // namespace

std::vector<std::string> limitFooterLines(const GLLIMITSRecord& set) {
    return FooterLines(set, criteriaOf(set.REPORT.str())).build();
}

void BUILDLIMITFOOTER() {
    auto q = RPTLIMITQ.lock();
    // Read before the queue is emptied, as the name stands in its first row; rows count from 1.
    const bool named = q->records() >= 1 && sameTextNoCase(clip(q->at(1).Line.str()), "GLLimits");
    // Emptied even when the row names another record, so the caller then finds no lines instead of
    // its own request.
    q->free();
    if (!named) return;
    for (const std::string& line : limitFooterLines(GLL)) {
        q->row.Line = line;
        q->add();
    }
}

}  // namespace qrv
