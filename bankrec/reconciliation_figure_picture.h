#pragma once
// The pictures of a reconciliation's statement figures and ledger amounts wherever the wizard and a
// prior reconciliation's view show or take them, and of the two reports' text exports: a sign and
// two decimals in fifteen places.

namespace qrv {

inline constexpr const char* kReconciliationFigurePicture = "@n-15.2";
// The same, blank when zero.
inline constexpr const char* kReconciliationFigureOrBlankPicture = "@n-15.2b";

}  // namespace qrv
