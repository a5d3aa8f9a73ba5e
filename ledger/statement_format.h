#pragma once
// A statement format as the statements walk it: its line items in their sort order (GLGROUP by
// KeySortID), each with its account members and line-item members (GLGRPMEM, in key order) and,
// for a consolidation item or a consolidated total, the department line items it gathers
// (GLDEPMEM, each distinct one once). Read once per run; the walks then work in memory.
//
// Members whose line item is gone are kept apart (danglingMembers) and count nowhere; the statements
// remove them once their reading has ended (removeDanglingMembers).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ledger/kinds.h"
#include "runtime/values/result.h"

namespace qrv {

struct StatementLineItem {
    uint16_t id = 0;
    std::string description;  // GLG:Description, trailing blanks dropped
    std::optional<LineItemKind> kind;  // none: a type the statements pass over
    bool credit = false;  // printed with its sign turned
    uint16_t sortId = 0;
    int indent = 0;
    bool statementStart = false;  // the income statement's first line item
    std::optional<HeadingKind> heading;
    std::string accountNumber;  // the item's own account
    bool largeFont = false;
    std::string department;  // GLG:DepartmentID, trailing blanks dropped
    bool allDepartments = false;
    bool consolidatedTotal = false;
    uint16_t format = 0;
    uint32_t cashFlowCategory = 0;  // 0: none
    std::vector<std::string> accounts;  // 'A' members
    std::vector<uint16_t> items;  // 'I' members
    std::vector<uint16_t> gathered;  // GLDEPMEM members, each distinct (type, item) once

    bool accountLine() const { return kind == LineItemKind::SingleAccount || kind == LineItemKind::Master; }
};

// A member other than a line item's whose line item is not on file.
struct DanglingMember {
    uint32_t recordId = 0;  // GLGM:RECORDID
    std::string account;
    uint16_t lineItem = 0;
};

// Removes the members, each only while its line item is still not on file, as one unit of work that
// never waits for another station: std::nullopt, with nothing removed or shown, while another
// station holds the write lock (UnitOfWork's attemptNow); failures are only returned.
std::optional<Result> removeDanglingMembers(const std::vector<DanglingMember>& members);

// Removes consolidation rows (GLDEPMEM) that repeat another (same item, type and member), each only
// while the row it repeats is still on file, as one unit of work that never waits for another
// station: std::nullopt, with nothing removed or shown, while another station holds the write lock;
// failures are only returned.
std::optional<Result> removeRepeatedConsolidationRows(const std::vector<uint32_t>& recordIds);

struct StatementDepartment {
    std::string id, description;
};
// The departments (GLDEP) in identifier order; "CON" is the consolidation.
std::vector<StatementDepartment> statementDepartments();

// An account of one company of a group, as a multi-company format's members name it: "OPS:1000".
std::string companyAccountKey(std::string_view company, std::string_view account);

class StatementFormat {
public:
    // The line items of `format` in sort order; of every format when none is given.
    static StatementFormat read(std::optional<int> format);
    // The line items of a multi-company format (GLCGROUP, GLCGMEM) in sort order, each account member
    // named by companyAccountKey; a single account's own account is its member's key.
    static StatementFormat readMultiCompany(uint16_t format);

    const std::vector<StatementLineItem>& items() const { return items_; }
    const StatementLineItem* find(uint16_t id) const;
    // The members other than line items' (of any format) whose line item is not on file.
    const std::vector<DanglingMember>& danglingMembers() const { return dangling_; }
    // The consolidation rows that repeat an earlier one (same item, type and member), of every
    // format: they count once, and a consolidated statement removes them (removeRepeatedConsolidationRows).
    const std::vector<uint32_t>& repeatedConsolidationRows() const { return repeated_; }
    // How many line items GLGROUP holds, of every format (the walks' progress counts against it).
    long long itemsOnFile() const { return onFile_; }
    // For each account, the line items of this format it is an account member of, in sort order.
    const std::unordered_map<std::string, std::vector<uint16_t>>& membershipsByAccount() const { return memberships_; }
    // A multi-company format's: the accounts a member of any multi-company format names (by
    // companyAccountKey, in capitals).
    bool memberOfAnyFormat(const std::string& accountKey) const { return membersOfAnyFormat_.count(accountKey) > 0; }

private:
    std::vector<StatementLineItem> items_;
    std::unordered_map<uint16_t, size_t> index_;
    std::vector<DanglingMember> dangling_;
    std::vector<uint32_t> repeated_;
    std::unordered_map<std::string, std::vector<uint16_t>> memberships_;
    std::unordered_set<std::string> membersOfAnyFormat_;
    long long onFile_ = 0;
};

}  // namespace qrv
