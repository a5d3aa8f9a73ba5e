/*
 * Builds the requests that the designer and the print formats hand to a gathering, and matches
 * finished gatherings against a print. A print request is a chart request with balances and dated
 * periods added. Its format and periods come from the same StatementOptions fields that
 * servesPrint later compares, so both sides must keep reading the same fields.
 */
#include "multicompany/gathering_requests.h"

#include "data/glfiscal.h"
#include "multicompany/companies_of_format.h"
#include "multicompany/gathering_state.h"
#include "multicompany/mc_statement_options.h"
#include "runtime/records/local_record.h"

namespace qrv {

namespace {

// This company's period with its dates; both dates 0 when it has none.
DatedPeriod datedPeriod(int period) {
    LocalRecord<GLFISCALRecord> f;
    f.rec.FiscalPeriod = static_cast<uint16_t>(period);
    // The period is tested before the fetch because the cast above wraps a negative number: -1
    // would look up 65535.
    if (period <= 0 || f.file().tryFetch("KEYFISCALPERIODUP") != 0) return {period, {}, {}};
    return {period, f.rec.BeginDate, f.rec.EndDate};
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
    const DatedPeriod from = datedPeriod(o.fpFrom), to = datedPeriod(o.fpTo);
    r.periods = {o.fpFrom, o.fpTo, from.begin, from.end, to.begin, to.end};
    return r;
}

bool servesPrint(const Gathering* g, const StatementOptions& o) {
    return g && g->withBalances && g->format == o.format && g->periods.fromPeriod == o.fpFrom &&
           g->periods.toPeriod == o.fpTo;
}

std::shared_ptr<const Gathering> printGatheringServing(const StatementOptions& o) {
    return GatheringState::instance().awaitWithBalances([&](const Gathering& g) { return servesPrint(&g, o); });
}

std::optional<std::string> gatheringRefusal(const Gathering* g, const StatementOptions& o) {
    // This test comes first because servesPrint is also false for a null gathering, which would
    // then be reported as one made for another format.
    if (!g || !g->withBalances)
        return "The companies' information has not been gathered.|Press \"Gather Information\" before printing.";
    if (!servesPrint(g, o))
        return "The information gathered is for another format or other periods.|Press \"Gather Information\" "
               "again before printing.";
    return std::nullopt;
}

}  // namespace qrv
