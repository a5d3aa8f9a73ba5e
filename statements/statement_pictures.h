#pragma once
// The number pictures of the statements' amounts and percents, as the print format asks: negative
// figures in brackets, thousands separated by commas, or the statements' own pictures (a leading
// minus and no separators) when it asks for neither.

#include <string>

namespace qrv {

struct StatementPictures {
    std::string amount;  // line amounts, totals, department columns
    std::string wideAmount;  // the balance-sheet total's amount and the period budget
    std::string percent;  // percents of the plain and compare layouts
    std::string budgetPercent;  // percents of the budget layout (blank when zero)
};

StatementPictures statementPictures(bool brackets, bool commas);

// The pictures of a trend statement's whole-number columns.
std::string trendPicture(bool brackets, bool commas);

}  // namespace qrv
