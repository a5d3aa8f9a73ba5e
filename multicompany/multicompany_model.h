#pragma once
// The changes the multi-company designer makes to a format's records, each one unit of work (all or
// nothing, whatever fails): the companies a format takes in (GLCCOMP), its line items (GLCGROUP) in
// their print order, and their members (GLCGMEM). The rules they keep are those
// ledger/multicompany_model_check.h checks.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/values/result.h"
#include "statement_design/sort_positions.h"

namespace qrv {

// Takes a company into the format; a company it takes in already is refused.
Result addCompanyToFormat(uint16_t format, const std::string& company);
// Whether any line item of the format has an account member of the company (removing the company
// then asks first).
bool formatUsesCompany(uint16_t format, const std::string& company);
// Removes the company from the format: its account members from the format's line items, each single
// or master account thereby left without members, and the company's row. The members of totals
// naming such an item stay until the total's form is opened.
Result removeCompanyFromFormat(uint16_t format, const std::string& company);

// Everything the format holds goes: its companies, its line items and their members (a format deleted,
// or a new one never stored). One unit of work, or a part of the caller's.
Result dropMultiCompanyFormatContents(uint16_t format);

// Deletes a line item with its members; the members of totals that name it stay until the total's
// form is opened.
Result deleteMultiCompanyItem(uint16_t groupId);

// The re-sequencing of a line item among all the multi-company line items (their positions are one
// sequence over every format): one step up or down exchanges it with its neighbour; to the top or
// bottom it takes the first or last position and the items between move one place.
// A failed re-ordering leaves every position as it was; `failure` (when given) then tells the
// position being written and the kind of write (an item no longer on file: its parking, at the
// position the caller gave).
enum class ItemMove { Up, Down, Top, Bottom };
struct ItemMoveFailure {
    uint16_t position = 0;
    PositionWrite write = PositionWrite::Shift;
};
Result moveMultiCompanyItem(uint16_t groupId, ItemMove move, ItemMoveFailure* failure = nullptr);
// A new item lands directly after the item at position `after` (0: it stays last).
Result placeMultiCompanyItemAfter(uint16_t groupId, uint16_t after, ItemMoveFailure* failure = nullptr);

// Members, each written at once: an account of a company, or another line item.
Result addMultiCompanyAccount(uint16_t groupId, const std::string& account, const std::string& company);
Result addMultiCompanyItemMember(uint16_t groupId, uint16_t memberItem);
Result removeMultiCompanyMember(uint32_t recordId);
Result removeAllMultiCompanyMembers(uint16_t groupId);
// A new item's number starts clean: the members left under it and the totals' members naming it (an
// item of that number deleted before) go, as one unit of work.
Result clearMultiCompanyItemNumber(uint16_t groupId);

}  // namespace qrv
