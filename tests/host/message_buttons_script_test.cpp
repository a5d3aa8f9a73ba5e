// Questions and notices of several subsystems as a user meets them on the demo installation: each
// shows its buttons in the order they are written, the default among them, and its icon, as the
// transcript prints them.
#include <gtest/gtest.h>

#include <string>

#include "host/installation/demo_group.h"
#include "host/installation/host_session.h"
#include "host/installation/installation.h"
#include "runtime/values/date.h"
#include "tests/host/scripted_installation.h"

namespace {

using namespace qrv;

class MessageButtons : public test::ScriptedInstallation {
protected:
    static void SetUpTestSuite() {
        ScriptedInstallation::SetUpTestSuite();
        addDemoGroup(*folders_, makeDate(3, 9, 2025));  // the consolidated format over three companies
    }
    // With three companies the user signs in to the contractor's.
    void SetUp() override {
        OpenedSession opened = openSignedInSession(*folders_, "ADM", kAdminPassword, kDemoCompanyId, nullptr);
        ASSERT_TRUE(opened.session) << opened.refusal;
        session_ = *opened.session;
    }
};

TEST_F(MessageButtons, EachMessageShowsItsButtonsInTheOrderWrittenAndItsIcon) {
    struct Case {
        const char* subsystem;
        const char* script;
        const char* message;  // the transcript's line of the message, from its title on
        const char* shown;  // what `show` prints of the message under its text; blank: the script shows none
    };
    const Case cases[] = {
        {"multi-company designer: No before Yes",
         "start DESIGNMULTICOMPANYFINANCIALS\npick ?IncludedList 1\npress ?RemoveCompany\nshow\nanswer &No\n",
         "message \"Confirm Company Removal\": The current financial statement design includes accounts  / from this "
         "company you are attempting to remove.  Removing  / this company will also remove all associated line items  "
         "/ from the financial statement.  Are you sure you want to  / remove this company? [No] [Yes] (question "
         "icon)\n",
         "    remove this company?\n    buttons: [No] [Yes]\n    icon: question\n    default: [No]\n"},
        {"budgets: a balance sheet account, No before Yes and the warning icon",
         "start BROWSEGLBUDGETS\npick ?Browse:1 1\npress ?Change\nanswer &No\n",
         "message \"Balance Sheet Account\": The selected account is a Balance Sheet account. Normally,  / Balance "
         "Sheet accounts are not assigned a budget. / Are you certain you wish to proceed? [No] [Yes] (warning "
         "icon)\n",
         ""},
        {"loan billing: every payment billed, the tick icon",
         "start UPDATEGLLOAN insert\ntype ?GLLO:Description Loader note\ntype ?GLLO:VENDORID 1001\n"
         "type ?GLLO:LoanAccount 25000000\ntype ?GLLO:InterestAccount 68000000\ntype ?GLLO:LOANAMOUNT 12000\n"
         "type ?GLLO:INTERESTRATE 6\ntype ?GLLO:TERMINMONTHS 12\nfocus ?GLLO:MONTHLYPAYMENT\n"
         "type ?GLLO:DUEDATE 1/15/25\ntab ?Sheet Payment Schedule\npress ?CreateSchedule\npress ?OK\nwait\n"
         "start CREATELOANBATCH\npress ?Proceed\npress ?Proceed\nanswer OK\nwait\n",
         "message \"Process Complete\": A batch of Accounts Payable Invoices has been created  / and is ready for "
         "Proof Listing and Posting through  / the Accounts Payable Invoices menu option. [OK] (tick icon)\n",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subsystem);
        EXPECT_EQ(run(c.script), 0) << transcript;
        EXPECT_TRUE(says(c.message)) << transcript;
        EXPECT_TRUE(says(c.shown)) << transcript;
    }
}

}  // namespace
