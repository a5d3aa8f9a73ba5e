// Windows of the batches and the ledger listings as a user meets them on the demo installation:
// each listing's limit-set form keeps its switches in its own order, and a script's Tab passes over
// the detail form's report format as a user's does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/scripted_installation.h"

namespace {

using namespace qrv;

class ListingWindows : public test::ScriptedInstallation {};

// Each group of the detail listing's form, as `show` prints it: the controls in window order.
TEST_F(ListingWindows, TheDetailFormKeepsEachGroupsControlsInItsOrder) {
    ASSERT_EQ(run("start UPDATEGLDETAILLIMITS insert\nshow\ntab ?Sheet Jobs / Equipment\nshow\npress ?Cancel\nwait\n"),
              0)
        << transcript;
    struct Case {
        const char* group;
        const char* lines;  // a run of lines `show` prints
    };
    const Case cases[] = {
        {"journal information: the adjusting entries after the journal numbers",
         "  group ?JournalGroup \"Journal Information\"\n"
         "  prompt ?GLL:JournalType:Prompt \"Types\"\n"
         "  entry ?GLL:JournalType\n"
         "  check ?GLL:SELECTEDJOURNALS \"Select Journal Numbers:\" [ ]\n"
         "  prompt ?GLL:JOURNALFROM:Prompt \"From\" disabled\n"
         "  entry ?GLL:JOURNALFROM disabled\n"
         "  prompt ?GLL:JOURNALTO:Prompt \"To\" disabled\n"
         "  entry ?GLL:JOURNALTO disabled\n"
         "  check ?GLL:ADJUSTINGENTRIES \"Adjusting Entries Only\" [ ]\n"},
        {"jobs: \"No Jobs\" before \"Select Jobs:\"",
         "  group ?JobsGroup \"Jobs\"\n"
         "  check ?GLL:NOJOBS \"No Jobs\" [ ]\n"
         "  check ?GLL:SELECTEDJOBS \"Select Jobs:\" [ ]\n"
         "  prompt ?GLL:JobFrom:Prompt \"From Job\" disabled\n"},
        {"equipment: \"No Equip.\" before \"Select Equip.:\"",
         "  group ?EquipmentGroup \"Equipment\"\n"
         "  check ?GLL:NOEQUIPMENT \"No Equip.\" [ ]\n"
         "  check ?GLL:SELECTEDEQUIPMENT \"Select Equip.:\" [ ]\n"
         "  prompt ?GLL:EQFrom:Prompt \"From Eq ID\" disabled\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_TRUE(says(c.lines)) << c.lines << "\n" << transcript;
    }
}

// The transaction and proof listings' forms: "No Jobs" is the last of its group, "No Equipment" comes
// before "Select Equipment:", and the transaction form's "Adjusting Entries Only" follows the
// journal numbers.
TEST_F(ListingWindows, TheTransactionAndProofFormsKeepEachGroupsControlsInTheirOrder) {
    struct Case {
        const char* form;
        std::vector<const char*> lines;  // runs of lines `show` prints
    };
    const Case cases[] = {
        {"UPDATEGLTRANSLIMITS",
         {"  check ?GLL:TYPEINCOME \"Income\" [x] disabled\n"
          "  check ?GLL:NOJOBS \"No Jobs\" [ ]\n"
          "  group ?EquipmentGroup \"Equipment\"\n"
          "  check ?GLL:NOEQUIPMENT \"No Equipment\" [ ]\n"
          "  check ?GLL:SELECTEDEQUIPMENT \"Select Equipment:\" [ ]\n",
          "  entry ?GLL:JOURNALTO disabled\n"
          "  check ?GLL:ADJUSTINGENTRIES \"Adjusting Entries Only\" [ ]\n"}},
        {"UPDATEGLPROOFLIMITS",
         {"  check ?GLL:TYPEINCOME \"Income\" [x] disabled\n"
          "  check ?GLL:NOJOBS \"No Jobs\" [ ]\n"
          "  group ?EquipmentGroup \"Equipment\"\n"
          "  check ?GLL:NOEQUIPMENT \"No Equip.\" [ ]\n"
          "  check ?GLL:SELECTEDEQUIPMENT \"Select Equip.:\" [ ]\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        ASSERT_EQ(run(std::string("start ") + c.form + " insert\nshow\npress ?Cancel\nwait\n"), 0) << transcript;
        for (const char* lines : c.lines) EXPECT_TRUE(says(lines)) << lines << "\n" << transcript;
    }
}

// A script's `key Tab` stops once on the report format of a set saved as Summary, on "Summary", and
// leaves it at Summary; Shift+Tab lands on it again.
TEST_F(ListingWindows, AScriptsTabLandsOnTheDetailSetsFormatAndKeepsIt) {
    ASSERT_EQ(run("start BROWSEGLDETAILLIMITS\n"
                  "press ?Insert\n"
                  "type ?GLL:ReportTitle Tabbed Summary\n"
                  "choose ?GLL:PRINTACCOUNTNUMBERS Summary\n"
                  "press ?OK\n"
                  "press ?Change\n"
                  "focus ?GLL:ADJUSTINGENTRIES\n"
                  "key Tab\n"
                  "show\n"
                  "key Tab\n"
                  "key Shift+Tab\n"
                  "show\n"
                  "press ?OK\n"
                  "press ?Close\n"
                  "wait\n"),
              0)
        << transcript;
    EXPECT_TRUE(says("(Tabbed Summary)")) << transcript;
    const std::string onSummary =
        "  radio ?GLL:PRINTACCOUNTNUMBERS:1 \"Detail\" [ ]\n"
        "  radio ?GLL:PRINTACCOUNTNUMBERS:2 \"Abbreviated\" [ ]\n"
        "  radio ?GLL:PRINTACCOUNTNUMBERS:3 \"Summary\" [x] focus\n";
    const size_t first = transcript.find(onSummary);
    ASSERT_NE(first, std::string::npos) << transcript;
    EXPECT_NE(transcript.find(onSummary, first + onSummary.size()), std::string::npos) << transcript;
}

}  // namespace
