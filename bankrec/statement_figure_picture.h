#pragma once
// The picture of a reconciliation's statement figures and statement lines wherever they are shown
// or typed: wide enough for every figure a statement holds, -9,999,999,999,999.99 to
// 9,999,999,999,999.99, so none shows as "###" or is refused as too long.

namespace qrv {

inline constexpr const char* kStatementFigurePicture = "@n-21.2";

}  // namespace qrv
