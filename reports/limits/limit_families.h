#pragma once
// The report families whose saved limit sets share GLLIMITS (and the fixed asset report's, in EQLIMITS): each family's key in GLL:REPORT,
// the procedures of its list, form and report, and the name its favourites carry in MEMLIMIT.

#include <string_view>

namespace qrv {

struct LimitFamily {
    const char* key;  // GLL:REPORT
    const char* listProcedure;  // exported names
    const char* formProcedure;  // nullptr: a form of this floor, which its list opens directly
    const char* reportProcedure;
    const char* favourite;  // ML:Description; nullptr: the family has no favourites
};

inline constexpr std::string_view kTransactionListingFamily = "Transaction File Listing";
inline constexpr std::string_view kProofListingFamily = "Transaction Edit Listing";
inline constexpr std::string_view kDetailListingFamily = "General Ledger Detail";
// The fixed asset report keeps its formats in the equipment module's limit file (EQLIMITS).
inline constexpr std::string_view kFixedAssetFamily = "Fixed Assets";

// The family of a key (blank padding and letter case ignored); nullptr for an unknown key.
const LimitFamily* familyOf(std::string_view key);
// Whether a set's GLL:REPORT names the family.
bool sameFamily(std::string_view storedKey, std::string_view familyKey);

}  // namespace qrv
