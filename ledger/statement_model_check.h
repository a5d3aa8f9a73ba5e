#pragma once
// The rules the statement design keeps over its records (GLSTMT formats, GLGROUP line items,
// GLGRPMEM members, GLDEPMEM consolidation rows), checked in one place:
//
// - an account is an account member of at most one line item per format;
// - a line item is a line-item member of at most one line item in the whole file;
// - no two line items hold the same sort position;
// - no member row (GLGRPMEM or GLDEPMEM) without its line item;
// - no line item without its format: a GLSTMT record, or format 1, the single format that needs none
//   (nor does format 0, which a designer started before any format was chosen designs).
//
// A total's member or a consolidation row may name a line item that was deleted: it stays until the
// total's form is opened or a statement is printed, which remove it. A line item may name a cash-flow
// category that was deleted. Readers of the model count neither.
//
// The statements, the cash-flow statement, the year-end close and the projections read the model
// trusting these.

#include <string>
#include <vector>

namespace qrv {

// Whether a member row whose line item is not (yet) on file counts as a breach. The designer saves
// a new line item's members before the item itself, each in a unit of its own, so between two
// units such a member stands by design; the whole-model check counts it.
enum class MemberWithoutItem { Breach, Pending };

// What breaks the rules, one text per breach ("account 1000 is a member of line items 3 and 7 of
// format 1"); empty when the model holds.
std::vector<std::string> statementModelBreaches(MemberWithoutItem members = MemberWithoutItem::Breach);

}  // namespace qrv
