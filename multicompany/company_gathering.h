#pragma once
// The gathering of a multi-company format's companies: for each company in the order the format
// takes them in, its chart of accounts and, when asked, its period balances for the printing
// company's chosen periods, read through a read-only connection of its own (company_database.h).
//
// Periods are mapped by their dates: a company's "from" and "to" periods are the ones with exactly
// the begin and end dates of the printing company's, and every balance row of the company is
// renumbered by the one offset of the "to" periods. The period before the "from" period is read
// too (the sales of the chosen periods need its closing balance). A company lacking the "from" or
// "to" period contributes its chart and no balances.
//
// A company that cannot be read is left out (Gathering::unread), with why. A gathering that is
// cancelled answers nothing: what it read is dropped whole.

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "multicompany/gathered_data.h"

namespace qrv {

// A company to gather, as the format and the installation's company list name it.
struct CompanyToGather {
    std::string id;
    std::string name;
    std::string dataPath;  // blank: not in the installation's company list
};

struct GatheringRequest {
    uint16_t format = 0;
    bool withBalances = false;
    GatheringPeriods periods;
    std::vector<CompanyToGather> companies;
};

// Told after each company of each pass: the steps done and the steps in all.
using GatheringProgress = std::function<void(int done, int steps)>;

// The gathering; none when `cancel` was set before it ended.
std::optional<Gathering> gatherCompanies(const GatheringRequest& request, const std::atomic<bool>& cancel,
                                         const GatheringProgress& progress = {});

// The message that names the companies a gathering left out without a word (not in the company list,
// or their folder not there); blank when there is none.
std::string unreadCompaniesMessage(const Gathering& gathering);
// Tells, company by company, that the files of a company whose folder is there could not be opened:
// its set-up ("... Opening Systems") and its chart ("... Opening GLMaster"), each in a box of its own.
void tellCompaniesNotOpened(const Gathering& gathering);

}  // namespace qrv
