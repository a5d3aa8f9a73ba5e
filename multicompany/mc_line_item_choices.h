#pragma once
// What the multi-company line-item form offers and shows, read from the records and from the last
// finished gathering of the format's charts: the accounts an item may still take (none that an item
// of this format holds already), the line items a total may take, the item's members with their
// texts, and the clean-up of members that point nowhere when the form opens.

#include <cstdint>
#include <string>
#include <vector>

#include "data/glcgroup.h"
#include "multicompany/gathered_data.h"
#include "runtime/values/result.h"

namespace qrv {

// A row of "Available G/L Accounts".
struct OfferedCompanyAccount {
    std::string number;  // AQNUMBER
    std::string description;  // AQDESCRIPTION: "number - description"
    std::string company;  // AQCOMPANYID
};

// The gathered accounts that neither an item of the format nor the item being edited (`self`, which
// may not be stored yet) holds, by account number.
std::vector<OfferedCompanyAccount> accountsOfferedToFormat(const Gathering& charts, uint16_t format, uint16_t self);

// The format's line items a total may take, in print order: no heading, not the item itself, none
// that is already a member of a total.
std::vector<GLCGROUPRecord> multiCompanyItemsOffered(uint16_t format, uint16_t self);
// "(M 1000)", "(Total)", "(A 1000)": the kind of an offered item, as its second column shows it.
std::string offeredItemLabel(const GLCGROUPRecord& item);

// The item's members in key order.
std::vector<GLCGMEMRecord> multiCompanyMembersOf(uint16_t groupId);
// The text of a member in "Included Accounts/Items": "account - description" or the item's description.
std::string multiCompanyMemberText(const GLCGMEMRecord& member, const Gathering& charts);

// Members of the item that point nowhere go, as one unit of work: line-item members whose item is
// gone, and account members whose account the gathering did not find in its company's chart. The
// accounts of a company the gathering could not read are kept: they are missing for that reason alone.
Result dropStaleMultiCompanyMembers(uint16_t groupId, const Gathering& charts);

}  // namespace qrv
