#pragma once
// The monthly depreciation of the fixed assets as a journal entry: a month's unposted depreciation
// lines (GLDEPR) become one entry group "G/J" in an unposted batch, one expense line per
// depreciation line (to the asset's G/L account, or to its equipment cost category) and one
// balancing line per accumulated-depreciation account; each depreciation line is linked to the
// batch line that carries it. Posting the batch marks the lines posted (ledger/posted_links.h).
//
// A line is offered while it is neither posted nor carried by a line of an unposted batch, is due
// within 100 days, and belongs to an asset that is charged somewhere and depreciates by a known
// method (1 straight line, 2 sum of the years' digits, 3 double-rate declining balance, 4 and 5
// the user's own): a month batched twice is never posted twice. The accounts are written as the
// assets name them, checked by nothing here (posting puts a line whose account the ledger lacks on
// the suspense account). The entry, its lines and the links are one unit of work.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assets_loans/due_months.h"
#include "data/gldepr.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"

namespace qrv {

// The amount the method posts, none for a method outside 1 to 5.
std::optional<Decimal> depreciationOf(const GLDEPRRecord& line, int method);

struct DepreciationLine {
    std::string assetId;
    std::string description;  // the asset's
    Decimal amount;
    Date month;  // the first day of the line's month
    std::string assetAccount;  // the accumulated-depreciation account
    std::string chargeType;  // "G/L Account" or "Category"
    std::string chargeAccount;
    std::string chargeCategory;
    uint32_t pointer = 0;  // GLDP:RecordID
};

struct DepreciationLists {
    std::vector<DueMonth> months;  // in date order
    std::vector<DepreciationLine> lines;  // in file order
};

DepreciationLists offeredDepreciation(Date today);
// The lines of one month, in asset order.
std::vector<DepreciationLine> depreciationOfMonth(const DepreciationLists& lists, Date month);

// The expense account a line is charged to: the asset's G/L account, or its cost category's.
std::string expenseAccountOf(const DepreciationLine& line);

struct DepreciationRequest {
    uint16_t period = 0;
    std::string periodLabel;
    uint16_t batch = 0;
    Date date;
    std::string user;
};

// Writes the entry; its group number, or none when nothing was written (the failure was shown).
std::optional<uint16_t> writeDepreciationBatch(const DepreciationRequest& request,
                                               const std::vector<DepreciationLine>& lines);

}  // namespace qrv
