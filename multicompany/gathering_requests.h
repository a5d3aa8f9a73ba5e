#pragma once
// What the designer and the print formats ask to be gathered: the charts of a format's companies
// (the design tab), or their charts and balances for a print format's periods, mapped onto this
// company's calendar (Gather Information) — and which finished gathering serves a print. A print
// format's periods are its From to To range with the period before it; a compare period or a
// year-to-date budget range outside them is not gathered and adds nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "multicompany/company_gathering.h"
#include "statements/statement_options.h"
#include "suite/records/limits.h"

namespace qrv {

GatheringRequest chartGathering(uint16_t format);
GatheringRequest printGathering(const GLLIMITSRecord& set);

// Whether a gathering was made for the format and periods the print of `options` reads.
bool servesPrint(const Gathering* gathering, const StatementOptions& options);
// The newest finished gathering that serves the print of `options`, once the running gatherings of
// balances have ended; else the newest gathering of balances (for gatheringRefusal), nullptr when none.
std::shared_ptr<const Gathering> printGatheringServing(const StatementOptions& options);
// Why a gathering cannot serve the print of `options` ("The information gathered is for another
// format or other periods..."); nothing when it serves.
std::optional<std::string> gatheringRefusal(const Gathering* gathering, const StatementOptions& options);

}  // namespace qrv
