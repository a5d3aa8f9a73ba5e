#pragma once
// Where an account stands on a financial statement, as the account form's "Financial Statement" tab
// shows and changes it: a working copy of one format's line items and their member accounts (the
// rows of the tab's list), on which the account is dropped, moved up and down or removed; save()
// writes the account's place back to the line items (GLGROUP) and their members (GLGRPMEM). Loading
// again discards what was not saved.
//
// An account is an account member of at most one line item per format: save() takes the account off
// every line item of the format before it writes its new place.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/kinds.h"
#include "runtime/values/result.h"

namespace qrv {

struct GLGROUPRecord;

// What a row of the placement list shows.
enum class PlacementRowKind { CenteredHeading, LeftHeading, PageHeading, SingleAccount, Master, MasterMember, Total };
// The row kind's text in the list's "Type" column ("Centered Heading", "Member of Master Item" ...).
std::string_view placementRowKindText(PlacementRowKind kind);

struct PlacementRow {
    std::string text;  // "Line Item"
    PlacementRowKind kind = PlacementRowKind::SingleAccount;
    uint16_t groupId = 0;  // the line item the row comes from (0 for a dropped row)
    std::string account;  // member account of single-account and member rows
    std::string department;  // the line's department, "BAL" in the balance sheet, "0" for a dropped row
    uint16_t sortId = 0;  // the line's sort position (0 for a dropped row)
    bool edited = false;  // the edited account's row (shown in red)
};

enum class StatementPart { BalanceSheet, IncomeStatement };

struct PlacementScope {
    uint16_t format = 1;  // the format shown (CurrentFormat)
    bool multipleFormats = false;  // off: line items of every format are shown
    bool departments = false;
    std::string department;  // the current department
    StatementPart part = StatementPart::BalanceSheet;
    std::string periodEnd;  // "[Date]": the selected period's end as mm/dd/yy
    std::string companyName;  // "[Company]"
};

inline constexpr std::string_view kPlacementUnassignedPrompt =
    "The account has yet to be assigned to this financial statement. Drag the account to the desired location "
    "in the list box.";
inline constexpr std::string_view kPlacementAssignedPrompt =
    "The account has already been assigned to this financial statement. Use the buttons to reposition the "
    "account or remove using the button.";
inline constexpr std::string_view kMasterOrSingleQuestion =
    "Would you like to add the account to this Master Line Item |or create a Single Account Line Item?";
inline constexpr std::string_view kMasterOrSingleTitle = "Master or Single?";
inline constexpr std::string_view kMasterOrSingleButtons = "&Add to Master|&Create Single";
inline constexpr std::string_view kRemoveQuestion =
    "Are you sure you want to remove the account from |this Financial Statement?";
inline constexpr std::string_view kRemoveTitle = "Confirm Remove";

// A heading's text with "[Date]", "[Company]", "[Today]" and "[Heading]" handled, in 50 characters.
std::string placementHeadingText(std::string_view description, const PlacementScope& scope, std::string_view today);

class StatementPlacement {
public:
    StatementPlacement(std::string account, std::string description, std::optional<DebitCredit> debitCredit);

    // Reads the rows of the scope's format and part; changed() is false afterwards.
    void load(const PlacementScope& scope);

    const std::vector<PlacementRow>& rows() const { return rows_; }
    int accountRow() const;  // the edited account's position (1-based), 0 when it has no row
    bool assigned() const { return accountRow() != 0; }
    bool changed() const { return changed_; }
    std::string dragAreaText() const;  // account, a blank and the description, in 52 characters
    // The account's description and debit/credit as the form holds them now (a new account is
    // placed before or after its description is typed).
    void describe(std::string_view description, std::optional<DebitCredit> debitCredit);
    std::string_view prompt() const { return assigned() ? kPlacementAssignedPrompt : kPlacementUnassignedPrompt; }

    // Dropping the account from the drag area on row `a`: whether the user must say "Add to Master"
    // or "Create Single" (the last member of a master).
    bool dropAsks(int a) const;
    // Drops it below row `a` (a member of the master when asked and `addToMaster`); the row to
    // highlight, 0 when nothing happened.
    int dropFromDragArea(int a, bool addToMaster = false);
    // Drags row `s` (only the account's own row moves) below row `a`; the row to highlight or 0.
    int dragWithin(int s, int a);
    int moveUp();  // the row to highlight, 0 when nothing moved
    int moveDown();
    void remove();  // takes the account's row off the list

    // Writes the account's place to the line items of the scope's format (only when changed) as one
    // unit of work, and gives the account's single-account lines of the format its description and
    // debit/credit. A failure (shown) writes nothing, and the list is still to be saved.
    Result save();

    // The account is an account member of a line item of the format (the stored statement).
    static bool isPlaced(std::string_view account, uint16_t format);

private:
    Result writePlace();
    Result leaveLineItem(const GLGROUPRecord& line, uint16_t newMaster);
    Result placeSingle(int row);
    Result describeSingleLines() const;
    PlacementRow accountRowOf(bool member) const;
    void makeMember(PlacementRow& r) const;
    void makeSingle(PlacementRow& r) const;

    std::string account_, description_;
    std::optional<DebitCredit> debitCredit_;
    PlacementScope scope_;
    std::vector<PlacementRow> rows_;
    bool changed_ = false;
};

}  // namespace qrv
