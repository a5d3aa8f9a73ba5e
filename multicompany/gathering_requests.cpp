#include "multicompany/gathering_requests.h"

#include "data/glfiscal.h"
#include "multicompany/companies_of_format.h"
#include "multicompany/mc_statement_options.h"
#include "runtime/local_record.h"

namespace qrv {

namespace {

struct PeriodDates {
    Date begin, end;
};

// This company's period; both dates 0 when it has none.
PeriodDates datesOf(int period) {
    LocalRecord<GLFISCALRecord> f;
    f.rec.FiscalPeriod = static_cast<uint16_t>(period);
    if (period <= 0 || f.file().tryFetch("KEYFISCALPERIODUP") != 0) return {};
    return {f.rec.BeginDate, f.rec.EndDate};
}

}  // namespace

GatheringRequest chartGathering(uint16_t format) {
    GatheringRequest r;
    r.format = format;
    r.companies = companiesOfFormat(format);
    return r;
}

GatheringRequest printGathering(const GLLIMITSRecord& set) {
    const StatementOptions o = multiCompanyStatementOptions(set);
    GatheringRequest r = chartGathering(static_cast<uint16_t>(o.format));
    r.withBalances = true;
    const PeriodDates from = datesOf(o.fpFrom), to = datesOf(o.fpTo);
    r.periods = {o.fpFrom, o.fpTo, from.begin, from.end, to.begin, to.end};
    return r;
}

std::string gatheringRefusal(const Gathering* g, const StatementOptions& o) {
    if (!g || !g->withBalances)
        return "The companies' information has not been gathered.|Press \"Gather Information\" before printing.";
    if (g->format != o.format || g->periods.fromPeriod != o.fpFrom || g->periods.toPeriod != o.fpTo)
        return "The information gathered is for another format or other periods.|Press \"Gather Information\" "
               "again before printing.";
    if (!g->unread.empty())
        return unreadCompaniesMessage(*g) + "|The consolidated statement is not printed without them.";
    return {};
}

}  // namespace qrv
