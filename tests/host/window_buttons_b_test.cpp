// The buttons of windows of the loans, fixed assets, projections and import subsystems as a user meets
// them on the demo installation: each window's set of buttons, their captions and their order, as
// `show` prints them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/scripted_installation.h"

namespace {

using namespace qrv;

// Adds nothing to the scripted installation; it gives these tests a suite name of their own.
class WindowButtonsB : public test::ScriptedInstallation {};

// All the windows are visited in one test, so the scripts run one after another on a single
// fixture. The scripts stop at show and leave their windows open, and each run must still end with
// 0.
TEST_F(WindowButtonsB, EachWindowShowsItsButtonsInTheirOrder) {
    struct Case {
        const char* window;
        const char* script;
        // One text holds the whole run, line breaks included, so a button put between two others,
        // a changed caption or an added "disabled" breaks the match.
        const char* buttons;  // a run of the transcript's lines
    };
    // Many runs take in a neighbour of the buttons under test, such as the list heading above them
    // or ?OK below, which pins where the group starts and ends. The two loan windows have the same
    // attachment and note buttons in different orders, so their texts cannot be shared: the
    // employee loan has Change, Delete, Insert for attachments and the lender's loan has Insert,
    // Change, Delete. The import item's run begins with the window's title, because the import
    // source behind it has an OK and a Cancel too, with other captions.
    const Case cases[] = {
        {"fixed asset list: the depreciation batch after Help", "start BROWSEFIXEDASSETS\nshow\n",
         "  button ?Insert \"&Insert\"\n  button ?Change \"&Change\"\n  button ?Delete \"&Delete\"\n"
         "  button ?Training\n  button ?Close \"Close\"\n  button ?Help \"Help\"\n"
         "  button ?Depreciation \"Create Depreciation Transaction Batch\"\n"},
        {"employee loan: the attachments' Change, Delete, then Insert",
         "start UPDATEGLLOANPR insert\ntab ?Sheet Attachments\nshow\n",
         "    Description | Type\n  button ?AttachChange \"&Change\"\n  button ?AttachDelete \"&Delete\"\n"
         "  button ?AttachInsert \"&Insert\"\n  button ?OK \"&OK\"\n"},
        {"employee loan: the notes' send-to before Insert, Change, Delete",
         "start UPDATEGLLOANPR insert\ntab ?Sheet Notes\nshow\n",
         "    Date | Heading | Note\n  button ?NoteSendTo disabled\n  button ?NoteInsert \"&Insert\"\n"
         "  button ?NoteChange \"&Change\"\n  button ?NoteDelete \"&Delete\"\n  button ?OK \"&OK\"\n"},
        {"lender's loan: the attachments' Insert, Change, Delete",
         "start UPDATEGLLOAN insert\ntab ?Sheet Attachments\nshow\n",
         "    Description | Type\n  button ?AttachInsert \"&Insert\"\n  button ?AttachChange \"&Change\"\n"
         "  button ?AttachDelete \"&Delete\"\n  button ?OK \"&OK\"\n"},
        {"lender's loan: the notes' send-to after Insert, Change, Delete",
         "start UPDATEGLLOAN insert\ntab ?Sheet Notes\nshow\n",
         "    Date | Heading | Note\n  button ?NoteInsert \"&Insert\"\n  button ?NoteChange \"&Change\"\n"
         "  button ?NoteDelete \"&Delete\"\n  button ?NoteSendTo disabled\n  button ?OK \"&OK\"\n"},
        {"projection: the notes' send-to before Insert, Change, Delete",
         "start BROWSEGLPROJECTIONS\npress ?Insert\ntab ?Sheet Notes\nshow\n",
         "    Date | Heading | Note\n  button ?NoteSendTo disabled\n  button ?NoteInsert \"&Insert\"\n"
         "  button ?NoteChange \"&Change\"\n  button ?NoteDelete \"&Delete\"\n  button ?OK \"&OK\"\n"},
        {"budget list: Change Budget after the period fields", "start BROWSEGLBUDGETS\nshow\n",
         "  button ?LastLookup \"...\"\n  button ?Change \"&Change Budget\"\n  button ?Close \"Close\"\n"},
        {"consolidated formats: Gather Information before Print", "start BROWSEMCGLFINANCIALLIMITS\nshow\n",
         "  button ?Prepare \"&Gather Information\"\n  button ?Print \"&Print\""},
        {"loans: Create AP Invoices before Insert", "start BROWSEGLLOAN\nshow\n",
         "  button ?CreateAPInvoices \"Create AP Invoices\"\n  button ?LenderInsert \"&Insert\"\n"},
        {"import source: OK and Cancel without access keys, its items' buttons with them",
         "start IMPORTGLTRANS\npress ?Insert\nshow\n",
         "  button ?ItemInsert \"&Insert\"\n  button ?ItemChange \"&Change\"\n  button ?ItemDelete \"&Delete\"\n"
         "  button ?MoveTop\n  button ?MoveUp\n  button ?MoveDown\n  button ?MoveBottom\n"
         "  button ?OK \"OK\"\n  button ?Cancel \"Cancel\"\n"},
        {"import item: its OK and Cancel keep their access keys",
         "start IMPORTGLTRANS\npress ?Insert\npress ?ItemInsert\nshow\n",
         "window \"Changing an Import Item\"\n  prompt ?FQFIELD:Prompt \"Contents of Field\"\n"
         "  droplist ?FQFIELD \"Not Used\" focus\n  button ?OK \"&OK\"\n  button ?Cancel \"&Cancel\"\n"},
    };
    for (const Case& c : cases) {
        // Names the window in each failure below, which would otherwise point at the same two
        // lines for every row.
        SCOPED_TRACE(c.window);
        // Does not stop the test, so the buttons are still looked for after a run that ends with
        // another result, and the later windows are still visited.
        EXPECT_EQ(run(c.script), 0) << transcript;
        EXPECT_TRUE(says(c.buttons)) << transcript;
    }
}

}  // namespace
