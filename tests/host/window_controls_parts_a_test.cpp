// Windows of the chart of accounts, statement design and batches as a user meets them on the demo
// installation: the transcript's `show` lists each window's controls with their prompts, texts and
// list headings, in window order, as each window is built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/scripted_installation.h"

namespace {

using namespace qrv;

class WindowControlsPartsA : public test::ScriptedInstallation {};

TEST_F(WindowControlsPartsA, EachWindowShowsTheControlsItIsBuiltWith) {
    struct Case {
        const char* window;
        const char* script;
        std::vector<const char*> shown;  // lines (or runs of lines) that `show` prints
        std::vector<const char*> absent;  // what it never prints
    };
    const Case cases[] = {
        {"plain designer: the four move buttons show their icons alone",
         "start BROWSEGLGROUP\nshow\npress ?Close\nwait\n",
         {"  button ?MoveTop\n", "  button ?MoveBottom\n", "  button ?MoveUp\n", "  button ?MoveDown\n"},
         {"\"Top\"", "\"Bottom\""}},
        {"plain line-item form: each member list stands under its name",
         "start BROWSEGLGROUP\npress ?Insert\nchoose ?GLG:TYPE &Total\nshow\npress ?Cancel\npress ?Close\nwait\n",
         {"    group \"Available Line Items\" over Description | Type\n",
          "    group \"Included Accounts/Items\" over Description | Type\n"},
         {}},
        {"payee lookup: the search field goes without a prompt",
         "start LOOKUPENTITIES\nshow\npress ?Cancel\nwait\n",
         {"window \"Select A Person\"\n  entry ?SearchField"},
         {"?SearchField:Prompt"}},
        {"batch form: each interval followed by its unit, the radios that choose them without texts",
         "start UPDATEGLBATCH insert\nshow\npress ?CANCEL\nwait\n",
         {"  prompt ?GLB:FREQUENCY:Prompt \"Frequency\"\n  entry ?GLB:FREQUENCY\n"
          "  string ?GLB:FREQUENCY:Unit \"Days\"\n  entry ?GLB:FREQUENCY2\n  string ?GLB:FREQUENCY2:Unit \"Months\"\n"
          "  prompt ?GLB:DATELASTPOSTING:Prompt \"Date of Last Posting\"\n  entry ?GLB:DATELASTPOSTING\n"
          "  radio ?GLB:FREQUENCYTYPE:Radio1 [x]\n  radio ?GLB:FREQUENCYTYPE:Radio2 [ "
          "]\n"},
         {}},
        {"account wizard: the step's title stands above the sheet",
         "start UPDATEGLMASTER insert\ncheck ?Wizard on\nshow\npress ?Cancel\nwait\n",
         {"window \"Adding a GL Account  (New)\"\n  string ?WizardTitle \"Account Setup\"\n  sheet ?Sheet"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        EXPECT_EQ(run(c.script), 0) << transcript;
        for (const char* line : c.shown) EXPECT_TRUE(says(line)) << line << "\n" << transcript;
        for (const char* text : c.absent) EXPECT_FALSE(says(text)) << text << "\n" << transcript;
    }
}

}  // namespace
