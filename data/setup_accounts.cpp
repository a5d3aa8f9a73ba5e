/*
 * Picks the control and special accounts out of the SYSTEMS descriptor by byte offset, once, and
 * hands out the same list on later calls.
 */
#include "data/setup_accounts.h"

#include <algorithm>
#include <array>

namespace qrv {

namespace {
// Where the suite keeps them in the set-up record.
constexpr std::array kAccountOffsets = {
    574,  639,  651,  695,  707,  737,  760,  772,  784,  796,  808,  820,  832,  844,  856,  870,  884,  898,  986,
    1026, 1040, 1052, 1064, 1149, 1173, 1185, 1197, 1209, 1259, 1271, 1283, 1295, 1307, 1319, 1331, 1343, 1355, 1367,
    1379, 1391, 1403, 1506, 1518, 1530, 1542, 1558, 1570, 1582, 1629, 1641, 1653, 1665, 1677, 1689, 1701, 1713, 1725,
    1737, 1749, 1761, 1773, 1785, 1797, 1809, 1821, 1833, 1860, 1874, 1888, 1916, 1930, 1942, 1954, 1966, 1978, 2092,
    2114, 5346, 5359, 5371, 5408, 5449, 5461, 5473, 5491, 5562, 5575, 5686, 5842, 5854, 5866};
}  // namespace

const std::vector<const FieldDesc*>& setupAccountFields() {
    static const std::vector<const FieldDesc*> fields = [] {
        std::vector<const FieldDesc*> out;
        // Walking the descriptor rather than the table gives record order. An account moved to
        // another offset drops out silently unless the table follows, and fields with offset -1,
        // such as SalesAccount, never match.
        for (const auto& f : SYSTEMSRecord::descriptor().fields())
            if (std::find(kAccountOffsets.begin(), kAccountOffsets.end(), f.offset) != kAccountOffsets.end())
                out.push_back(&f);
        return out;
    }();
    return fields;
}

}  // namespace qrv
