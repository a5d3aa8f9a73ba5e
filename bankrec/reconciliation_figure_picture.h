#pragma once
// The pictures of a reconciliation's amounts wherever they are shown or typed: a statement's figures
// and lines, the ledger lines' amounts and the totals kept of them are all DECIMAL(15,2), so the
// pictures are wide enough for -9,999,999,999,999.99 to 9,999,999,999,999.99; none shows as "###"
// or is refused as too long.

namespace qrv {

inline constexpr const char* kReconciliationFigurePicture = "@n-21.2";
// The same, blank when zero.
inline constexpr const char* kReconciliationFigureOrBlankPicture = "@n-21.2b";

}  // namespace qrv
