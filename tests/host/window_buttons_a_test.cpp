// The buttons of the chart of accounts, statement design and line form windows, with their texts,
// stand in the order each window is built with, as `show` lists them (the order a user tabs through
// them and the browser lays them out in).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/scripted_installation.h"

namespace {

using namespace qrv;

// Adds an order check over the transcript that the scripted runs leave behind; it only reads the
// transcript, so it can be called after a run without changing what a failure message prints.
class WindowButtonOrder : public test::ScriptedInstallation {
protected:
    // Each line in turn, each after the one before it; the first one missing or out of place, or
    // empty when all stand in order.
    std::string firstOutOfOrder(const std::vector<const char*>& lines) const {
        size_t at = 0;
        for (const char* line : lines) {
            // Searching from the end of the last match's first character, not from the top, is
            // what makes this a test of order: a line that stands only before its predecessor is
            // not found and counts as missing.
            const size_t found = transcript.find(line, at);
            if (found == std::string::npos) return line;
            // Moves one character past the start of the match, so a match at 40 sends the next
            // search to 41. The same text listed twice therefore needs two places in the
            // transcript. Other lines may stand between two listed ones without failing.
            at = found + 1;
        }
        return {};
    }
};

TEST_F(WindowButtonOrder, EachWindowShowsItsButtonsInItsOwnOrder) {
    struct Case {
        const char* window;
        // Acts separated by line breaks, run from top to bottom. Each script closes the windows it
        // opened before its final wait.
        const char* script;
        // A line break right after a control's name demands that no caption or state follows it,
        // as for ?Training. A blank at the end, as in "?OK ", demands that something follows but
        // leaves open what it is.
        std::vector<const char*> inOrder;  // the lines `show` prints, in this order
    };
    // The last two rows depend on their order. Both add a batch on the same fixture, and the
    // titles expect batch (1) for the first and batch (2) for the second, so a row that adds a
    // batch before them would change the numbers.
    const Case cases[] = {
        {"account form: the wizard's check box, legend and step buttons before training, OK, Cancel and Help",
         "start UPDATEGLMASTER insert\ncheck ?Wizard on\nshow\ncheck ?Wizard off\npress ?Cancel\nwait\n",
         {"  check ?Wizard \"Wizard\" [x]", "  string ?RequiredLegend \"* Required Entry\"",
          "  button ?WizardBack \"< &Back\"", "  button ?WizardNext \"&Next >>\"", "  button ?Training\n",
          "  button ?OK ", "  button ?Cancel \"&Cancel\"", "  button ?Help \"&Help\""}},
        {"account form's statement tab: the remove button before the two move buttons",
         "start BROWSEGLMASTER\npick ?BROWSE:1 1\npress ?CHANGE:2\ntab ?Sheet Financial Statement\nshow\n"
         "press ?Cancel\npress ?Close\nwait\n",
         {"  list ?FinancialList", "  button ?RemoveFromStatement \"Remove Account from Financial Statement\"",
          "  button ?MoveAccountUp\n", "  button ?MoveAccountDown\n", "  string ?PlacementPrompt"}},
        {"plain line-item designer: send-to, list, insert/change/delete, Help, Find, Close, the moves, training, "
         "Test Print",
         "start BROWSEGLGROUP\nshow\npress ?Close\nwait\n",
         {"  button ?SendTo\n", "  list ?Browse:1 focus", "  button ?Insert \"&Insert\"",
          "  button ?Change \"&Change\"", "  button ?Delete \"&Delete\"", "  button ?Help \"Help\"",
          "  button ?Find \"&Find\"", "  button ?Close \"Close\"", "  button ?MoveUp\n", "  button ?MoveTop\n",
          "  button ?MoveDown\n", "  button ?MoveBottom\n", "  button ?Training\n",
          "  button ?TestPrint \"Test Print\""}},
        {"cash-flow categories: insert/change/delete, Close, Help, Select, then the two moves",
         "start BROWSEGLCFLOW select\nshow\npress ?CLOSE\nwait\n",
         {"  list ?Browse:1", "  button ?INSERT:3 \"&Insert\"", "  button ?CHANGE:3 \"&Change\"",
          "  button ?DELETE:3 \"&Delete\"", "  button ?CLOSE \"&Close\"", "  button ?HELP \"&Help\"",
          "  button ?SELECT \"&Select\"", "  button ?MOVEUP\n", "  button ?MOVEDOWN\n"}},
        {"instant check's distribution line: OK, Cancel, Help and Notes... without access keys",
         "start BROWSEGLBATCH\npress ?INSERT:3\ntype ?GLB:DESCRIPTION Checks\npress ?OK\npress ?CHECK\npress ?INSERT\n"
         "show\npress ?CANCEL\npress ?CANCEL\npress ?CLOSE\nwait\n",
         {"window \"Adding a Transaction in Batch (1) Checks\"", "  button ?OK \"OK\"", "  button ?CANCEL \"Cancel\"",
          "  button ?HELP \"Help\"", "  button ?NOTES \"Notes...\""}},
        {"journal line form: &OK, &Cancel and &Help with their access keys, then Notes...",
         "start BROWSEGLBATCH\npress ?INSERT:3\ntype ?GLB:DESCRIPTION Journal\npress ?OK\n"
         "press ?INSERT\npress ?INSERT\nshow\npress ?CANCEL\npress ?CANCEL\npress ?CLOSE\nwait\n",
         {"window \"Adding a Transaction in Batch (2) Journal\"", "  button ?OK \"&OK\"",
          "  button ?CANCEL \"&Cancel\"", "  button ?HELP \"&Help\"", "  button ?NOTES \"Notes...\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        EXPECT_EQ(run(c.script), 0) << transcript;
        // Comparing with an empty text makes a failure print the first line that is missing or
        // misplaced, next to the whole transcript.
        EXPECT_EQ(firstOutOfOrder(c.inOrder), "") << transcript;
    }
}

}  // namespace
