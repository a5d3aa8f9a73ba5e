#pragma once
// What the line-item forms offer and write besides the item itself. Members are written the moment
// they are added or removed, whatever the form's OK or Cancel; each add or remove, with the account's
// link to its line item (GLM:GroupID), is one unit of work. Writers answer "" or the failure.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/glstmt.h"
#include "runtime/values/result.h"

namespace qrv {

struct OfferedAccount {
    std::string number, description;
};

// The accounts a line item of the format may take: every account that is no account member of a line
// item of that format, nor of the item `self` (a new item is not stored under its format until it is
// saved), by number. (An account is a member of one line item per format at most.)
std::vector<OfferedAccount> accountsOffered(uint16_t format, uint16_t self);
// The line items a total of the format may take: its items in sort order that are no heading, not the
// total itself and no line-item member of any item. (A line item counts in one total at most.)
std::vector<GLGROUPRecord> itemsOfferedToTotal(uint16_t format, uint16_t self);

// The line items a consolidation item of "CON" may gather: the format's items from its first
// income-statement item on, in sort order, but headings and the item itself; for a consolidation item
// no item of "CON" (an item gathered already, by it or another, is offered again), for a total of
// "CON" no item a consolidation row gathers already.
std::vector<GLGROUPRecord> itemsOfferedToConsolidation(uint16_t format, uint16_t self, bool total);
// The first account behind a line item: a single account's, a master's first member, a total's
// first member followed down (at most 100 levels); none when there is none.
std::optional<std::string> firstAccountBehind(const GLGROUPRecord& item);

// "1000 - Cash in Bank"; the number alone when the account does not exist.
std::string accountText(std::string_view account);
std::string accountDescription(std::string_view account);
// How the forms name a line item's kind among members: "Master", "Total", "Account".
std::string memberKindText(const GLGROUPRecord& item);

// Members of the item whose account or line item no longer exists go.
Result dropDanglingMembers(uint16_t groupId);

Result addAccountMember(uint16_t groupId, std::string_view account);
Result addLineItemMember(uint16_t groupId, uint16_t member);
// An account member's account is linked to no line item afterwards.
Result removeMember(const GLGRPMEMRecord& member);
Result removeAllMembers(uint16_t groupId);
// Every consolidation row of the item goes, as one unit of work.
Result removeAllConsolidationRows(uint16_t groupId);
// Each existing member account of the item takes its department, a blank one too; inside the caller's
// unit.
Result giveMemberAccountsDepartment(uint16_t groupId, std::string_view department);

// A new line item's number starts clean: the members, consolidation rows and accounts' links an item
// never saved left under it go, and so do the rows that name its number (left by a deleted item of
// that number).
Result dropWhatANewItemGathered(uint16_t groupId);

}  // namespace qrv
