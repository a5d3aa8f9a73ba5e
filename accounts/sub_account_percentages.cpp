/*
 * Splits 100 percent among a distribution account's sub accounts, adds up entered percentages and
 * turns the total into a message for the user. The total from percentageTotal() goes to
 * checkPercentageTotal(), and percentageMessage() words the finding with the same total. The
 * functions share no state.
 */
#include "accounts/sub_account_percentages.h"

#include "runtime/values/text.h"

namespace qrv {

namespace {
constexpr int kShareDecimals = 1;
constexpr int kTotalDecimals = 2;
constexpr size_t kMessageFieldWidth = 7;
constexpr std::string_view kNoDistributionTitle = "No Percentages Entered";
}  // namespace

// Each share is the rest divided by the accounts still to be served, and the last takes what is
// left, so the sum is exactly 100.0. For three accounts the first gets 33.3, leaving 66.7, and the
// other two get 33.3 and 33.4 between them. No sub accounts give an empty list.
std::vector<Decimal> apportionPercentagesEqually(size_t subAccounts) {
    std::vector<Decimal> shares;
    shares.reserve(subAccounts);
    Decimal remaining = Decimal::fromParts(1000, kShareDecimals);
    for (size_t j = 1; j <= subAccounts; ++j) {
        Decimal share =
            j == subAccounts
                ? remaining
                : Decimal::divide(remaining, Decimal(static_cast<long long>(subAccounts - j + 1)), kShareDecimals);
        remaining -= share;
        shares.push_back(share);
    }
    return shares;
}

// Starts with two decimals, so an empty list gives a zero total.
Decimal percentageTotal(const std::vector<Decimal>& percentages) {
    Decimal total = Decimal::fromParts(0, kTotalDecimals);
    for (const Decimal& p : percentages) total += p;
    return total.rounded(kTotalDecimals);
}

PercentageFinding checkPercentageTotal(size_t subAccounts, const Decimal& total) {
    // Tested before the zero total, since without sub accounts the total is zero as well and the
    // wrong message would appear. The comparisons are exact: 99.99 is below and 100.01 above.
    if (subAccounts == 0) return PercentageFinding::NoSubAccounts;
    if (total.isZero()) return PercentageFinding::NoPercentages;
    if (total < Decimal(100)) return PercentageFinding::BelowHundred;
    if (total > Decimal(100)) return PercentageFinding::AboveHundred;
    return PercentageFinding::Hundred;
}

std::string percentInMessage(const Decimal& percent) {
    std::string figure = percent.toString(kTotalDecimals) + "%";
    size_t width = charCount(figure);
    // "50.00%" has six characters and gets one blank, "100.00%" fills the field. The width is
    // tested first because the unsigned subtraction would wrap around for longer figures.
    return width >= kMessageFieldWidth ? figure : std::string(kMessageFieldWidth - width, ' ') + figure;
}

// The flag is true for the findings whose text asks whether to proceed and false for a total above
// 100, which has to be corrected. A total of exactly 100 needs no message and gives an empty
// result.
std::optional<PercentageMessage> percentageMessage(PercentageFinding finding, const Decimal& total) {
    switch (finding) {
        case PercentageFinding::NoSubAccounts:
            return PercentageMessage{
                std::string(kNoDistributionTitle),
                "It has been determined that no sub accounts have been entered for this distribution account.  If "
                "you continue and save this account, no distribution will occur, and all amounts will be posted to "
                "this account.  Do you wish to proceed anyway?",
                true, Icon::Question};
        case PercentageFinding::NoPercentages:
            return PercentageMessage{
                std::string(kNoDistributionTitle),
                "It has been determined that no percentages have been entered for this distribution account's sub "
                "accounts.  If you continue and save this account, no distribution will occur, and all amounts will "
                "be posted to this account.  Do you wish to proceed anyway?",
                true};
        case PercentageFinding::BelowHundred: {
            // For a total of 62.5 the text names 62.50% as distributed and 37.50% as staying in
            // this account.
            std::string t = percentInMessage(total);
            return PercentageMessage{
                "Percentages Do Not Equal 100",
                "It has been determined that the percentages for this distribution account's sub accounts total "
                "only " +
                    t + ".  If you continue and save this account, " + t +
                    " of all amounts posted to this account will be distributed, the remaining " +
                    percentInMessage(Decimal(100) - total) +
                    " will be posted to this account.  Do you wish to proceed anyway?",
                true};
        }
        case PercentageFinding::AboveHundred:
            return PercentageMessage{
                "Percentages Greater Than 100",
                "It has been determined that the percentages for this distribution account's sub accounts total " +
                    percentInMessage(total) +
                    ".  This total must not be more than 100%.  Please modify the percentages of the sub accounts.",
                false, Icon::Information};
        case PercentageFinding::Hundred: break;
    }
    return std::nullopt;
}

}  // namespace qrv
