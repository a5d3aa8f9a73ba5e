// The exported procedures of the bank reconciliation start from a script, as `qrvhost script`
// starts them, on the demo company.
#include <gtest/gtest.h>

#include <sstream>

#include "host/installation/script_runner.h"
#include "tests/host/scripted_installation.h"
#include "tests/host/signed_in_installation.h"

namespace {

using namespace qrv;

class BankReconciliationScript : public test::SignedInInstallation {
protected:
    // Returns the runner's result code and leaves all the script printed in transcript. Each run
    // replaces the text of the one before, so a check sees only the output of the latest script.
    // The text is stored after the runner returns: should parsing or running throw, transcript
    // still holds the earlier text.
    int run(std::string_view script) {
        std::ostringstream out;
        const int rc = runUserScript(parseUserScript(script), out, test::testScriptOptions());
        transcript = out.str();
        return rc;
    }
    std::string transcript;
};

TEST_F(BankReconciliationScript, EachExportedProcedureStarts) {
    // Each pair is the name to start and a text that has to appear somewhere in what that start
    // prints.
    const std::pair<const char*, const char*> procedures[] = {
        {"BROWSEGLREC", "Bank Statement Reconciliation"},
        {"SETMARKRANGE", "Set Check Number Range"},
        {"UNBALANCEDBANKRECWARNING", "Figures Do Not Match!"},
        {"VIEWTRANSINFO", "Checking Account Transaction Detail"},
        {"DISPLAYUNRECONCILED", "Missing Transactions"},
        {"BROWSEPRIOR", "Prior Reconciliations"},
        {"UPDATEPRIOR", "Viewing a Prior Reconciliation"},
        {"PRINTAUTOGLMISSING", "There are no Missing Transactions to print!"},
        {"PRINTGLOUTSTANDING", "There are no outstanding transactions for this account."},
        {"PRINTRECANALYSIS", "Bank Statement Reconciliation Analysis"},
    };
    for (const auto& [name, seen] : procedures) {
        SCOPED_TRACE(name);
        // A name beginning with PRINT is only started, as its text is expected without a show. The
        // others need one: BROWSEPRIOR runs as "start BROWSEPRIOR", then "show".
        const bool report = std::string_view(name).starts_with("PRINT");
        EXPECT_EQ(run(std::string("start ") + name + (report ? "\n" : "\nshow\n")), 0) << transcript;
        EXPECT_NE(transcript.find(seen), std::string::npos) << transcript;
    }
}

TEST_F(BankReconciliationScript, TheAccountsListShowsTheDemoCashAccounts) {
    // The box is set before show, so the printed window is the one that stands after the change.
    EXPECT_EQ(run("start BROWSEGLREC\ncheck ?IncludeInactive on\nshow\npress ?Close\nwait\n"), 0) << transcript;
    EXPECT_NE(transcript.find("Reconcile Highlighted Account"), std::string::npos) << transcript;
}

}  // namespace
