// The lists that take F1 for their Help button show their help page once for each press of the
// button or of F1, and wait for the user again: the button pressed F1 and F1 pressed the button, each
// round showing the page again, without end.
#include <gtest/gtest.h>

#include "runtime/windows/event.h"
#include "support/test_driver.h"
#include "tests/host/signed_in_installation.h"

namespace {

using namespace qrv;

class HelpKeys : public test::SignedInInstallation {};

TEST_F(HelpKeys, TheHelpButtonAndF1ShowTheListsPageOnce) {
    const struct {
        const char* procedure;
        const char* topic;
    } lists[] = {
        {"BROWSEGLFISCAL", "html/GL_Fiscal_Period_Maintenance.htm"},
        {"BROWSEGLLOAN", "html/GL_Loans.htm"},
        {"BROWSEFIXEDASSETS", "html/GL_Fixed_Assets.htm"},
        {"BROWSEGLREC", "html/GL_Bank_Statement_Reconciliation.htm"},
        {"BROWSEGLTRANSLIMITS", "html/GL_Posted_Transaction_Listing.htm"},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.procedure);
        auto ui = TestDriver::start(list.procedure);
        ASSERT_FALSE(ui.showsMessage()) << ui.message().text;
        ui.press("?Help");
        ASSERT_EQ(ui.helpShown().size(), 1u);
        EXPECT_EQ(ui.helpShown()[0].topic, list.topic);
        ui.key(Key::F1);
        ASSERT_EQ(ui.helpShown().size(), 2u);
        EXPECT_EQ(ui.helpShown()[1].topic, list.topic);
        ui.press("?Close");
        EXPECT_TRUE(ui.finished());
    }
}

}  // namespace
