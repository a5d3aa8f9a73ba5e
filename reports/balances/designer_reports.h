#pragma once
// The ledger's designer reports (PRINTGLTRANSSC, PRINTTRIALBALANCESC, PRINTACCOUNTLISTSC,
// PRINTGLDETAILSC, PRINTCHECKREGISTERSC): each hands the designer-report engine its type, its data
// dictionary and its data.

#include <string_view>

#include "frame/designer/designer_report.h"

namespace qrv {

// The designer report of a type ("PrintGLTransSC"); throws std::invalid_argument for another.
const DesignerMember& designerMember(std::string_view type);

}  // namespace qrv
