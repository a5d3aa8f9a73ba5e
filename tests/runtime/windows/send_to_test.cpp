// The name of the text file Send To offers: the list's heading as a file name can hold it.
#include "runtime/windows/send_to.h"

#include <gtest/gtest.h>

namespace {

// A character that a file name cannot hold counts as a blank, a run of blanks shrinks to one, and
// blanks at either end and dots at the end are dropped before ".txt" is added. "Projections /
// Modeling" thus becomes "Projections Modeling", and " / : " leaves nothing, which gives
// "List.txt".
TEST(SendToFileName, IsTheHeadingWithoutWhatAFileNameCannotHold) {
    const struct {
        const char* heading;
        const char* name;
    } cases[] = {
        {"Fiscal Periods", "Fiscal Periods.txt"},
        {"Notes for Projection: Bonding 2028", "Notes for Projection Bonding 2028.txt"},
        {"General Ledger Projections / Modeling - Record will be Added",
         "General Ledger Projections Modeling - Record will be Added.txt"},
        {"Fiscal Period Balances for Account (1010) Cash", "Fiscal Period Balances for Account (1010) Cash.txt"},
        {"  Leading blanks", "Leading blanks.txt"},
        {"a\\b/c:d*e?f\"g<h>i|j", "a b c d e f g h i j.txt"},
        {"Line\tand\nbreak", "Line and break.txt"},
        {"Ends in dots...", "Ends in dots.txt"},
        {"Notes for Loan: ", "Notes for Loan.txt"},
        {"", "List.txt"},
        {" / : ", "List.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(qrv::sendToFileName(c.heading), c.name) << c.heading;
}

}  // namespace
