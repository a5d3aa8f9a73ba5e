#pragma once
// A projection as stored: its header (a GLLIMITS row of the "Projections" family), month rows,
// sales items, expense lines and discretionary items, read into the engine's plan.

#include "data/glprojection.h"
#include "projections/projection_plan.h"
#include "suite/records/limits.h"

namespace qrv {

inline constexpr const char* kProjectionsFamily = "Projections";

ProjectionPlan readProjectionPlan(const GLLIMITSRecord& header);
ProjectedSale projectedSaleOf(const GLPSALESRecord& row);

}  // namespace qrv
