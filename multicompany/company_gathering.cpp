/*
 * Reads the requested companies one after another into a single Gathering. gatherCompanies opens
 * each database, lets readBalances map the periods and collect balances when they are asked for,
 * then lets readChart collect the accounts. Rows go first into lists of that company alone and
 * join the result only when its reads have succeeded; otherwise the company goes to `unread` with
 * its reason. folderReached then decides which of the two functions at the end reports it.
 */
#include "multicompany/company_gathering.h"

#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/systems.h"
#include "multicompany/company_database.h"
#include "runtime/values/text.h"
#include "runtime/windows/message_box.h"

#include <exception>
#include <filesystem>

namespace qrv {

namespace {

struct PeriodMatch {
    // 0 means that no matching period was found.
    int start = 0, end = 0;
};

Result matchPeriods(CompanyDatabase& db, const GatheringPeriods& wanted, PeriodMatch& match) {
    return db.readEach<GLFISCALRecord>("", "", [&](const GLFISCALRecord& f) {
        if (f.BeginDate == wanted.fromStart && f.EndDate == wanted.fromEnd) match.start = f.FiscalPeriod;
        if (f.BeginDate == wanted.toStart && f.EndDate == wanted.toEnd) match.end = f.FiscalPeriod;
        // One row may set both ends, as when "from" and "to" are the same period; reading stops
        // once both are known.
        return match.start == 0 || match.end == 0;
    });
}

GatheredBalance gatheredBalance(const GLBALRecord& b, int period, const std::string& company) {
    return {clip(b.AccountNumber.str()),
            period,
            b.Balance.value(),
            b.RunningBalance.value(),
            b.Budget.value(),
            b.BudgetPercent,
            company};
}

Result readBalances(CompanyDatabase& db, GatheredCompany& company, const GatheringPeriods& wanted,
                    std::vector<GatheredBalance>& out) {
    PeriodMatch match;
    // A start date of 0 stands for a period the printing company lacks; it must not be matched
    // against fiscal rows whose dates are blank too.
    if (wanted.fromStart != 0 && wanted.toStart != 0)
        if (Result r = matchPeriods(db, wanted, match); r.failed()) return r;
    company.startPeriod = match.start;
    company.endPeriod = match.end;
    // With toPeriod 24 and the company's matching period 12 the offset is 12, so its period 11 is
    // stored as 23. Without a match no balance is renumbered by it, as the function returns first.
    company.offset = wanted.toPeriod - match.end;
    if (match.start == 0 || match.end == 0) return {};
    // Matches 10 and 12 read periods 9 to 12, both ends included.
    const std::string range =
        "\"FiscalPeriod\" BETWEEN " + std::to_string(match.start - 1) + " AND " + std::to_string(match.end);
    return db.readEach<GLBALRecord>(range, "\"FiscalPeriod\"", [&](const GLBALRecord& b) {
        out.push_back(gatheredBalance(b, b.FiscalPeriod + company.offset, company.id));
        return true;
    });
}

Result readChart(CompanyDatabase& db, const std::string& company, std::vector<GatheredAccount>& out) {
    std::string currentEarnings;
    if (Result r = db.readEach<SYSTEMSRecord>("", "",
                                              [&](const SYSTEMSRecord& s) {
                                                  currentEarnings = clip(s.CurrentEarningsAccount.str());
                                                  return false;  // the first set-up row
                                              });
        r.failed())
        return r;
    const std::string earningsKey = gatheredKey(currentEarnings);
    return db.readEach<GLMASTERRecord>("", "\"AccountNumber\" COLLATE NOCASE", [&](const GLMASTERRecord& m) {
        const std::string number = clip(m.AccountNumber.str());
        // A blank set-up account must flag nothing; without the first test an account with a blank
        // number would count as current earnings.
        out.push_back(GatheredAccount{number, clip(m.Description.str()), company, clip(m.AccountType.str()),
                                      !earningsKey.empty() && gatheredKey(number) == earningsKey});
        return true;
    });
}

}  // namespace

std::optional<Gathering> gatherCompanies(const GatheringRequest& request, const std::atomic<bool>& cancel,
                                         const GatheringProgress& progress) {
    Gathering g;
    g.format = request.format;
    g.withBalances = request.withBalances;
    g.periods = request.periods;
    const int steps = static_cast<int>(request.companies.size());
    int done = 0;
    for (const CompanyToGather& c : request.companies) {
        // Cancelling is looked at between companies, so a read already under way runs to its end
        // first.
        if (cancel.load()) return std::nullopt;
        const std::string id = clip(c.id);
        if (clip(c.dataPath).empty()) {
            g.unread.push_back({id, "it is not in the installation's company list"});
        } else {
            std::unique_ptr<CompanyDatabase> db;
            GatheredCompany company{id, clip(c.name), clip(c.dataPath)};
            std::vector<GatheredBalance> balances;
            std::vector<GatheredAccount> accounts;
            Result read;
            // An exception becomes this company's failure, so the remaining companies are still
            // read.
            try {
                read = CompanyDatabase::open(company.dataPath, db);
                if (read.ok() && request.withBalances) read = readBalances(*db, company, request.periods, balances);
                if (read.ok()) read = readChart(*db, company.id, accounts);
            } catch (const std::exception& e) { read = Result::failed(e.what()); }
            if (read.failed()) {
                std::error_code ec;
                // This call stands outside the try, so it uses the error_code form, which answers
                // false where the other form would throw.
                g.unread.push_back({id, read.message(), std::filesystem::is_directory(company.dataPath, ec)});
            } else {
                g.companies.push_back(std::move(company));
                g.balances.insert(g.balances.end(), balances.begin(), balances.end());
                g.accounts.insert(g.accounts.end(), accounts.begin(), accounts.end());
            }
        }
        // Unread companies count as steps too, so three companies report 1, 2 and 3 of 3 whatever
        // became of them.
        if (progress) progress(++done, steps);
    }
    // Catches a cancel that came during the last company.
    if (cancel.load()) return std::nullopt;
    g.index();
    return g;
}

std::string unreadCompaniesMessage(const Gathering& gathering) {
    std::string text;
    for (const UnreadCompany& u : gathering.unread) {
        if (u.folderReached) continue;  // told as its files failed to open
        // Parts are joined by "|", as in "Company OPS could not be read: it is not in the
        // installation's company list.|Its accounts and balances ...".
        text += (text.empty() ? "" : "|") + std::string("Company ") + u.id + " could not be read: " + u.reason + ".";
    }
    if (!text.empty()) text += "|Its accounts and balances are left out until it can be read.";
    return text;
}

void tellCompaniesNotOpened(const Gathering& gathering) {
    for (const UnreadCompany& u : gathering.unread) {
        if (!u.folderReached) continue;
        for (const char* step : {" Opening Systems", " Accessing Systems", " Opening GLMaster", " Accessing GLMaster"})
            message(u.reason + step, {}, Icon::None);
    }
}

}  // namespace qrv
