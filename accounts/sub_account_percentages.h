#pragma once
// The percentages of a distribution account's sub-accounts: sharing 100 percent equally over them,
// their total, and the checks of that total when the account is saved.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/values/decimal.h"
#include "runtime/windows/message_box.h"

namespace qrv {

// "Apportion Percentages Equally": the shares of n sub-accounts in key order. Each share but the last
// is what is left of 100 divided by the sub-accounts still to share it, rounded to one decimal (half
// away from zero); the last takes what is left, so the shares total exactly 100.
// Three sub-accounts get 33.3, 33.4 and 33.3. No sub-accounts: no shares.
std::vector<Decimal> apportionPercentagesEqually(size_t subAccounts);

inline constexpr std::string_view kApportionQuestion =
    "This program will evenly distribute 100 percent among the listed sub accounts.  Any current percentages "
    "will be overwritten.  Are you sure you wish to continue?";
inline constexpr std::string_view kApportionTitle = "Distribute?";

// The total of the sub-accounts' percentages, exact, with two decimals.
Decimal percentageTotal(const std::vector<Decimal>& percentages);

// What saving a distribution account finds in its sub-accounts' percentages.
enum class PercentageFinding {
    NoSubAccounts,  // question: proceed without distribution?
    NoPercentages,  // question: proceed without distribution?
    BelowHundred,  // question: proceed with a partial distribution?
    Hundred,  // passes silently
    AboveHundred,  // refused
};
PercentageFinding checkPercentageTotal(size_t subAccounts, const Decimal& total);

// The message for a finding: a question with the buttons "&No|&Yes" (No keeps the form open; only
// the question on no sub-accounts carries the question icon), or for AboveHundred a notice with the
// information icon and an OK button that always keeps the form open. No message for Hundred.
struct PercentageMessage {
    std::string title;
    std::string text;
    bool isQuestion = false;
    Icon icon = Icon::None;
};
std::optional<PercentageMessage> percentageMessage(PercentageFinding finding, const Decimal& total);

// A percentage as the messages write it: two decimals and a "%", right-aligned in seven characters
// (" 99.99%"); a wider figure keeps all of its digits.
std::string percentInMessage(const Decimal& percent);

}  // namespace qrv
