#pragma once
// New long-term debt of a projection, repaid as the loans are: the level payment and the schedule of
// the loan engine, one payment a month from the month after the debt is taken.

#include "projections/projection_plan.h"

namespace qrv {

// The repayments of each "New Long Term Debt" item with a term, numbered by projection month (those
// past the 36th month included; the projection leaves them out). The plan's month dates give the
// payment dates.
DebtSchedule newDebtSchedule(const ProjectionPlan& plan);

}  // namespace qrv
