// Headings, labels and kinds of control of the multi-company, budget, loan and asset windows as a user
// meets them on the demo installation: a list's heading stands over its columns (no frame around
// the list), the loan calculator's name is a label by its two buttons, each period's description
// comes before its "..." button, and the class codes are drop combos.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/scripted_installation.h"

namespace {

using namespace qrv;

class WindowLeads : public test::ScriptedInstallation {
protected:
    // Each text is said, each after the one before it.
    ::testing::AssertionResult saysInOrder(const std::vector<const char*>& texts) const {
        size_t from = 0;
        for (const char* text : texts) {
            const size_t at = transcript.find(text, from);
            if (at == std::string::npos)
                return ::testing::AssertionFailure() << "\"" << text << "\" is not said after what comes before it";
            from = at + 1;
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(WindowLeads, EachWindowShowsItsHeadingsLabelsAndControlsAsItsListGivesThem) {
    struct Case {
        const char* window;
        const char* script;
        std::vector<const char*> inOrder;  // lines, or runs of lines, of the transcript in this order
        std::vector<const char*> absent;
    };
    const Case cases[] = {
        {"multi-company format: each company list stands under its heading",
         "start DESIGNMULTICOMPANYFINANCIALS\nshow\n",
         {"  list ?AvailableList ", "\n    group \"Available Companies\" over ID | Company Name | Data Rev.\n",
          "  list ?IncludedList ", "\n    group \"Companies to Include\" over ID | Company Name | Data Rev.\n"},
         {"prompt ?AvailableCompanies:Prompt", "prompt ?IncludedCompanies:Prompt"}},
        {"loan billing into payables: both lists stand under their headings, the total outside them",
         "start CREATELOANBATCH\nshow\n",
         {"  list ?MonthList ", "\n    group \"Transaction Month\" over Month | Description\n", "  list ?PaymentList ",
          "\n    group \"Loan Amounts to be Posted\" over Description | Due Date | Interest | Principal | Extra | "
          "Total\n",
          "  button ?ChangePrincipal \"Change Principal Amount\"\n  prompt ?TOTALAMOUNT:Prompt \"Total:\"\n"},
         {"group ?MonthGroup", "group ?PaymentGroup"}},
        {"loan billing into receivables: the same headings, no \"Extra\" column",
         "start CREATEARBATCH\nshow\n",
         {"\n    group \"Transaction Month\" over Month | Description\n",
          "\n    group \"Loan Amounts to be Posted\" over Description | Due Date | Interest | Principal | Total\n",
          "  prompt ?TOTALAMOUNT:Prompt \"Total:\"\n"},
         {"group ?MonthGroup", "group ?PaymentGroup"}},
        {"depreciation batch: both lists stand under their headings",
         "start CREATEDEPRECIATIONBATCH\nshow\n",
         {"\n    group \"Transaction Month\" over Month | Description\n",
          "\n    group \"Fixed Asset Depreciation Amounts to be Posted\" over Asset ID | Description | Depreciation "
          "Amount\n",
          "  prompt ?Total:Prompt \"Total:\"\n"},
         {"group ?MonthGroup", "group ?LineGroup"}},
        {"employee loan: \"Loan Calculator\" is a label by the two recalculate buttons",
         "start UPDATEGLLOANPR insert\nshow\n",
         {"  button ?RecalculateAmount", "  entry ?GLLO:MONTHLYPAYMENT",
          "  button ?RecalculatePayment\n  string ?LoanCalculator \"Loan Calculator\"\n"},
         {"group ?LoanCalculator"}},
        {"budgets: each period's description, then its \"...\" button",
         "start BROWSEGLBUDGETS\nshow\n",
         {"  spin ?FIRSTFP", "  string ?FIRSTFPDESCRIPTION", "  button ?FirstLookup \"...\"\n", "  spin ?LASTFP",
          "  string ?LASTFPDESCRIPTION", "  button ?LastLookup \"...\"\n"},
         {}},
        {"fixed asset format: the class codes are drop combos",
         "start BROWSEGLASSETREPORTLIMITS\npress ?Insert\nshow\n",
         {"  dropcombo ?EQLM:ClassFrom", "  dropcombo ?EQLM:ClassTo"},
         {"  combo ?EQLM:ClassFrom", "  combo ?EQLM:ClassTo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        EXPECT_EQ(run(c.script), 0) << transcript;
        EXPECT_TRUE(saysInOrder(c.inOrder)) << transcript;
        for (const char* text : c.absent) EXPECT_FALSE(says(text)) << text << "\n" << transcript;
    }
}

}  // namespace
