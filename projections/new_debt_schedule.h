#pragma once
// New long-term debt of a projection: the loan engine's level payment, one a month from the month
// after the debt is taken, each paying the month's interest on the balance and the rest off it; the
// month whose balance is not above the payment pays that balance off with no interest.

#include "projections/projection_plan.h"

namespace qrv {

// The repayments of each "New Long Term Debt" item with a term, numbered by projection month (those
// past the 36th month included; the projection leaves them out).
DebtSchedule newDebtSchedule(const ProjectionPlan& plan);

}  // namespace qrv
