/*
 * Tells whether an account number stands in one of a fixed set of text fields of the company
 * set-up record. The fields are found by byte offset through the record's descriptor, so the
 * offset table must change whenever the record's layout does.
 */
#include "accounts/account_form_control_accounts.h"

#include <algorithm>
#include <array>

#include "data/systems.h"
#include "runtime/values/text.h"

namespace qrv {
namespace {

// Byte offsets in the set-up record of the account fields that count as control accounts: 12
// characters each, and (the last nine) 14 characters each.
constexpr std::array kControlAccountOffsets{
    574,  639,  651,  695,  707,  737,  760,  772,  784,  796,  808,  820,  832,  844,  986,  1040, 1052, 1064, 1149,
    1173, 1185, 1197, 1209, 1259, 1271, 1283, 1295, 1307, 1319, 1331, 1343, 1355, 1367, 1379, 1391, 1403, 1506, 1518,
    1530, 1542, 1558, 1570, 1582, 1629, 1641, 1653, 1665, 1677, 1689, 1701, 1713, 1725, 1737, 1749, 1761, 1773, 1785,
    1797, 1809, 1821, 1833, 1930, 1942, 1954, 1966, 1978, 2092, 2114, 5346, 5359, 5371, 5408, 5449, 5461, 5473, 5491,
    5562, 5575, 5686, 5842, 5854, 5866, 856,  870,  884,  898,  1026, 1860, 1874, 1888, 1916};

}  // namespace

bool isSetupControlAccount(std::string_view accountNumber) {
    const std::string number = clip(accountNumber);
    if (number.empty()) return false;
    const std::optional<SYSTEMSRecord> setup = readSetupRecord();
    // Without a set-up record no account counts as a control account.
    if (!setup) return false;
    for (const FieldDesc& f : SYSTEMSRecord::descriptor().fields()) {
        if (f.type != FieldType::String) continue;
        // An offset must equal the start of a field: 574 selects the text field beginning there,
        // not one that merely covers that byte.
        if (std::find(kControlAccountOffsets.begin(), kControlAccountOffsets.end(), f.offset) ==
            kControlAccountOffsets.end())
            continue;
        // Both sides are clipped, so padding does not matter; blank fields cannot match because
        // number is not empty.
        if (clip(valueToString(f.get(&*setup))) == number) return true;
    }
    return false;
}

}  // namespace qrv
