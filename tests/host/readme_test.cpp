// The README tells a newcomer what they meet: the first start's build, what the demo company holds
// (its counts as the demo is made), how to stop and start afresh, which browsers work, where the
// files written for them go and the backup before posting.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/installation/demo_company.h"
#include "host/installation/demo_job_cost.h"

namespace {

std::string readme() {
    std::ifstream in(QRV_SOURCE_DIR "/README.md");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    for (char& c : text)
        if (c == '\n') c = ' ';
    std::string joined;  // one line, blanks run together, as a reader takes the paragraphs
    for (char c : text)
        if (!(c == ' ' && !joined.empty() && joined.back() == ' ')) joined += c;
    return joined;
}

TEST(Readme, AnswersWhatANewcomerAsks) {
    const std::string text = readme();
    ASSERT_FALSE(text.empty()) << "no README.md";
    for (const char* said :
         {"takes several minutes", "### The demo company", "### Stopping, and starting afresh", "Ctrl+C",
          "rm -rf ~/.local/share/qrvgl", "### Browsers", "### Files the ledger writes for you", "arrives as a download",
          "### Backups before posting", "backups/<company>/", "whose current period is the month"})
        EXPECT_NE(text.find(said), std::string::npos) << "the README does not say: " << said;
}

TEST(Readme, CountsTheDemoCompanyAsItIsMade) {
    const std::string text = readme();
    const std::string counts[] = {
        "a chart of " + std::to_string(qrv::demoChartOfAccounts().size()) + " accounts",
        std::to_string(qrv::demoJobs().size()) + " jobs",
        std::to_string(qrv::demoCostCodes().size()) + " cost codes",
        std::to_string(qrv::demoEquipment().size()) + " pieces of equipment",
        qrv::kDemoCompanyName,
    };
    for (const std::string& said : counts) EXPECT_NE(text.find(said), std::string::npos) << said;
}

}  // namespace
