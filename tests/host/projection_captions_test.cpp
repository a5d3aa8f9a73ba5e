// The captions of the projection forms in each mode, read from the headless display as a user opens
// them: the frame's action text by itself, without the window's own name before it.
#include <gtest/gtest.h>

#include <string>

#include "tests/host/scripted_installation.h"

namespace {

using namespace qrv;

using ProjectionCaptions = test::ScriptedInstallation;

// The caption of the window in front at the transcript's last `show`: its last window line.
std::string frontCaption(const std::string& transcript) {
    const std::string mark = "\nwindow \"";
    const size_t at = transcript.rfind(mark);
    if (at == std::string::npos) return {};
    const size_t from = at + mark.size();
    return transcript.substr(from, transcript.find("\"\n", from) - from);
}

// A new projection stored through its form, then opened again from the list to be changed.
constexpr const char* kChangingAProjection =
    "start BROWSEGLPROJECTIONS\n"
    "press ?Insert\n"
    "type ?GLL:ReportTitle Bonding\n"
    "type ?GLL:DATEFROM 01/2027\n"
    "choose ?GLL:CheckFrom March\n"
    "choose ?CashItem \"     Cash\"\n"
    "press ?OK\n"
    "answer &No\n"
    "press ?Change\n";

TEST_F(ProjectionCaptions, EachFormShowsTheActionTextOfItsRequest) {
    const struct {
        const char* what;
        std::string script;
        const char* caption;
    } cases[] = {
        {"projection added", "start BROWSEGLPROJECTIONS\npress ?Insert\nshow\n", "Record will be Added"},
        {"projection changed", std::string(kChangingAProjection) + "show\n", "Record will be Changed"},
        {"month changed", std::string(kChangingAProjection) + "tab ?Sheet Cash / Credit\npress ?MonthChange\nshow\n",
         "Record will be Changed"},
        {"month viewed", "start UPDATEGLPMONTH view\nshow\n", "View Record"},
        {"expense added",
         std::string(kChangingAProjection) + "tab ?Sheet General Expenses\npress ?ExpenseInsert\nshow\n",
         "Record will be Added"},
        {"discretionary item added from the form",
         std::string(kChangingAProjection) + "tab ?Sheet Management Discretion\npress ?DiscretionInsert\nshow\n",
         "Record will be Added"},
        {"discretionary item added", "start UPDATEGLPDISC insert\nshow\n", "Record will be Added"},
        {"discretionary item viewed", "start UPDATEGLPDISC view\nshow\n", "View Record"},
        {"sales item added", std::string(kChangingAProjection) + "tab ?Sheet Sales && COGS\npress ?SalesInsert\nshow\n",
         "Adding a Sales Projection"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run(c.script), 0) << transcript;
        EXPECT_EQ(frontCaption(transcript), c.caption) << transcript;
    }
}

}  // namespace
