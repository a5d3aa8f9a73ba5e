#pragma once
// The members of line items: accounts and other line items (GLGRPMEM), and the line items a
// consolidation item of "CON" gathers (GLDEPMEM). Each writer's failure carries the file's error and
// the step ("Inserting GLGrpMem" ...). Inside a unit of work a failure marks the unit failed, so the
// caller's commit writes nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/glstmt.h"
#include "ledger/kinds.h"
#include "runtime/values/result.h"

namespace qrv {

// The members of a line item in key order (GLGM:KEYGROUPID).
std::vector<GLGRPMEMRecord> membersOf(uint16_t groupId);
// The members that name the line item as a member (GLGM:KEYMEMBERGROUP), of any kind.
std::vector<GLGRPMEMRecord> membersNaming(uint16_t memberGroup);
// The members that name the account (GLGM:KEYMEMBERACCOUNT).
std::vector<GLGRPMEMRecord> membersHoldingAccount(std::string_view account);
// The consolidation rows of a consolidation item in key order (GLDM:KEYGROUPID).
std::vector<GLDEPMEMRecord> consolidationRowsOf(uint16_t groupId);

std::optional<MemberKind> memberKind(const GLGRPMEMRecord& member);

// A new member: an account (kind Account) or a line item (kind LineItem).
Result insertMember(uint16_t groupId, MemberKind kind, std::string_view account, uint16_t memberGroup);
Result deleteMember(uint32_t recordId, std::string_view step = "Deleting GLGrpMem");
Result insertConsolidationRow(uint16_t groupId, uint16_t memberGroup);
Result deleteConsolidationRow(uint32_t recordId, std::string_view step = "Deleting GLDepMem");
// Every member and consolidation row the line item owns (a failure names the step of each kind). The
// members of totals and the consolidation rows that name it stay until those items' forms are opened.
Result deleteMembersOf(uint16_t groupId, std::string_view memberStep = "Deleting GLGrpMem",
                       std::string_view rowStep = "Deleting GLDepMem");
// A new line item takes a number no line item holds: the members of totals and the consolidation rows
// still naming a deleted item of that number go, or the new item would be counted in them unasked.
Result releaseLineItemNumber(uint16_t groupId);

// The line item goes with its members and consolidation rows, as one unit of work.
Result deleteLineItem(uint16_t groupId);

// GLM:GroupID of the account: the line item it was last added to through a line-item form (0: taken
// off). An account that does not exist is left alone.
Result linkAccountToLineItem(std::string_view account, uint16_t groupId);

}  // namespace qrv
