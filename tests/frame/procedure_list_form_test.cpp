// A list and its form over one file, members of the list and form families, driven as a user
// drives them: the shape every list and form procedure of the module follows.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "frame/procedure_frame.h"
#include "frame/record_form.h"
#include "frame/record_list.h"
#include "runtime/windows/browse.h"
#include "runtime/records/database.h"
#include "runtime/records/file_manager.h"
#include "runtime/windows/form.h"
#include "runtime/windows/update_buttons.h"
#include "runtime/records/view.h"
#include "suite/services/session_globals.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"

namespace {

using namespace qrv;

// Drives a contact list and its update form through a scripted user, over a CONTACTS file kept in
// a scratch folder. Each test calls start(), which fills the procedure thread's record buffer CNT
// and runs the list or the form; the test then presses, types and picks by control name. The list
// receives the form as a function, and both work on CNT, so what one leaves there the other finds.
// The outcome goes back through globalResponse(), while stored() reads the file through the
// fixture's own record, mine_. The folders must be set before the file is first used, which SetUp
// does.
struct ContactRec {
    uint32_t RecordID = 0;
    Str<30> Name;
    Str<20> City;
    static const RecordDesc& descriptor() {
        // The field numbers 1, 2 and 3 are those the form passes to AddHistoryField. The last
        // number runs on from field to field: 0 for the id, 4 after its four bytes, 34 after the
        // thirty of Name. KEYNAME lacks the Unique flag that KEYRECORDID has.
        static const RecordDesc d(
            "CONTACTS", "CNT", Store::Company,
            {QRV_FIELD(ContactRec, RecordID, 1, 0), QRV_FIELD(ContactRec, Name, 2, 4),
             QRV_FIELD(ContactRec, City, 3, 34)},
            {{"KEYRECORDID", {"RecordID"}, Key::Unique | Key::AutoNumber}, {"KEYNAME", {"Name"}, Key::None}});
        return d;
    }
};
// Being thread_local, it gives a procedure started on its own thread a separate buffer, so the
// test thread cannot read it directly and start() has to copy the name out.
thread_local ContactRec CNT;

// The thread's copy of the contact the form saved last (for the history key).
ContactRec& savedContact() {
    thread_local ContactRec copy;
    return copy;
}

// The entries are tied to the fields of CNT, so the form edits the buffer itself and expects the
// caller to have put the right record there. The window is declared before the form object that
// refers to it, and so outlives it.
void UpdateContact() {
    Window w("Update a Contact", {0, 0, 200, 80});
    w.entry("?CNT:Name", {50, 10, 120, 10}, CNT.Name).required();
    w.entry("?CNT:City", {50, 24, 100, 10}, CNT.City);
    w.button("?OK", "OK", {50, 60, 40, 14});
    w.button("?Cancel", "Cancel", {100, 60, 40, 14});
    w.button("?Help", "Help", {150, 60, 40, 14});
    struct M : RecordForm {
        explicit M(Window& w)
            : RecordForm(w, access(CNT),
                         {.procedureName = "UpdateContact",
                          .helpTopic = "html/Contacts.htm#update",
                          .captions = {"Adding a Contact", "Changing a Contact", "View Record"},
                          .firstField = "?CNT:Name"}) {}
        // A non-zero level from openForm ends the setup at once and is passed on. The history
        // fields and alerts are set next, and primeRequest comes before Open, so a request it
        // turns down returns DealtWith without the window being opened.
        int Init() override {
            if (int level = openForm()) return level;
            HistoryKey = Key::CtrlQuote;
            // Pairs the live buffer with the copy of the last save. Only fields 2 and 3, the name
            // and the city, are registered; the record's number is not.
            AddHistoryFile(CNT, savedContact());
            AddHistoryField(window().id("?CNT:Name"), 2);
            AddHistoryField(window().id("?CNT:City"), 3);
            SetAlerts();
            if (!primeRequest()) return Level::DealtWith;
            Open();
            return Level::GoOn;
        }
    } m(w);
    globalResponse() = m.Run();
}

// Same pattern as the form: view and window first, then a local object that refers to both and is
// destroyed before them. UpdateContact is handed over as the form, and the tests reach it through
// the Insert and Change buttons.
void BrowseContacts() {
    View view(CNT);
    Window w("Contacts", {0, 0, 260, 200});
    w.list("?Browse", {8, 8, 240, 140}).columns({{"Name", 100}, {"City", 80}});
    addUpdateButtons(w, {8, 160, 40, 14}, {.step = {44, 0}});
    w.button("?Select", "&Select", {140, 160, 40, 14});
    w.button("?SendTo", "Send To", {184, 160, 40, 14});
    w.button("?Close", "Close", {208, 180, 40, 14});
    w.button("?Help", "Help", {164, 180, 40, 14});
    struct M : RecordList {
        M(Window& w, View& view)
            : RecordList(w,
                         {.procedureName = "BrowseContacts", .helpTopic = "html/Contacts.htm", .form = &UpdateContact}),
              list(*this, w.id("?Browse"), view, CNT) {}
        // Built after the RecordList base, so the *this passed to its constructor already has a
        // complete base.
        Browse list;
        int Init() override {
            if (int level = openList()) return level;
            Window& w = window();
            // Fields go in the order of the window's columns, Name in column 1 and City in column
            // 2; swapping them would put cities under the Name heading.
            list.addField(CNT.Name);
            list.addField(CNT.City);
            // This is the order the rows have on opening, and the one they return to after a third
            // click on a column header.
            list.addSortOrder("KEYNAME");
            // This function creates no Insert, Change or Delete button itself; they come from
            // addUpdateButtons, which therefore has to run before these ids are looked up.
            list.setButtons({.insert = w.id("?Insert"),
                             .change = w.id("?Change"),
                             .remove = w.id("?Delete"),
                             .select = w.id("?Select"),
                             .sendTo = w.id("?SendTo")});
            list.Init();
            Open();
            return Level::GoOn;
        }
    } m(w, view);
    globalResponse() = m.Run();
}

class ContactsListAndForm : public ::testing::Test {
protected:
    void SetUp() override {
        setDataFolder(folder_.path().string());
        setControlFolder(folder_.path().string());
    }
    void TearDown() override {
        // Ends the fixture's own use of the file. HELPNAME is blanked as well because the help
        // test sets it, and the value should not carry over into the next test.
        releaseAccess(&mine_);
        HELPNAME.set(Str<255>());
    }

    // Starting from a fresh record leaves RecordID at 0, and the auto-number key supplies the
    // number: on an empty file the first contact gets 1 and the second 2. The assertion is inside
    // a helper, so a failure leaves the helper but does not stop the calling test.
    void store(const char* name, const char* city) {
        mine_ = ContactRec{};
        mine_.Name = name;
        mine_.City = city;
        ASSERT_EQ(access(mine_).tryInsert(), 0);
    }
    // Walks the file in number order until tryNext returns non-zero, overwriting mine_ on the way.
    // The three parts are joined by single spaces, so a contact without a city ends in a space, as
    // in "2 Cole Welder ".
    std::vector<std::string> stored() {
        std::vector<std::string> out;
        FileManager& f = access(mine_);
        f.set("KEYRECORDID");
        while (f.tryNext() == 0)
            out.push_back(std::to_string(mine_.RecordID) + " " + mine_.Name.str() + " " + mine_.City.str());
        return out;
    }
    // Starts a procedure on its own thread with a contact's number in that thread's buffer; what
    // the buffer holds when it ends is kept in `left`.
    static TestDriver start(void (*procedure)(), int32_t request = NoRequest, uint32_t id = 0) {
        return TestDriver::start(
            [procedure, id] {
                // Clears the buffer before the id goes in. With id 0 nothing is fetched and the
                // procedure starts on an empty record.
                CNT = ContactRec{};
                CNT.RecordID = id;
                if (id) access(CNT).tryFetch("KEYRECORDID");  // as a list leaves the record
                procedure();
                // Copied on the procedure's thread, since CNT here is that thread's own, and
                // before its access to the file is released.
                left = CNT.Name.str();
                releaseAccess(&CNT);
            },
            request);
    }
    // Static because start() is static and its lambda has no fixture to write to. It keeps its
    // value until another procedure ends, so read it only after the run it belongs to.
    static inline std::string left;
    test::ScratchFolder folder_;
    ContactRec mine_;
};

// The user's steps, as the closing note of the frame quotes them.
TEST_F(ContactsListAndForm, AUserAddsChangesAndDeletesContactsFromTheList) {
    auto ui = start(BrowseContacts);
    EXPECT_EQ(ui.rowCount("?Browse"), 0);
    EXPECT_FALSE(ui.enabled("?SendTo"));  // nothing to send

    ui.press("?Insert");
    EXPECT_EQ(ui.title(), "Adding a Contact");
    ui.type("?CNT:Name", "Ada Fixer").type("?CNT:City", "London").press("?OK");
    // Insert can be pressed again straight away because saving the first contact closed the form
    // and brought the list back.
    ui.press("?Insert").type("?CNT:Name", "Brook Mason").type("?CNT:City", "Bristol").press("?OK");
    EXPECT_EQ(ui.title(), "Contacts");
    EXPECT_EQ(ui.row("?Browse", 1), (std::vector<std::string>{"Ada Fixer", "London"}));
    EXPECT_TRUE(ui.enabled("?SendTo"));

    ui.pick("?Browse", 1).press("?Change");
    EXPECT_EQ(ui.title(), "Changing a Contact");
    ui.type("?CNT:City", "Leeds").press("?OK");
    // Arguments are row then column, both from 1: the city of the first contact.
    EXPECT_EQ(ui.cell("?Browse", 1, 2), "Leeds");

    ui.pick("?Browse", 2).press("?Delete");
    EXPECT_EQ(ui.message().title, "Confirm Delete");
    // The row goes only after the question is answered; record 1 is then left alone in the file,
    // with its changed city.
    ui.answer("&OK");
    EXPECT_EQ(ui.rowCount("?Browse"), 1);

    ui.press("?Close");
    EXPECT_EQ(ui.response(), RequestCompleted);
    EXPECT_EQ(stored(), (std::vector<std::string>{"1 Ada Fixer Leeds"}));
}

TEST_F(ContactsListAndForm, ACancelledInsertGivesItsNumberBackAndOkWithoutANameIsRefused) {
    store("Ada Fixer", "London");
    auto ui = start(UpdateContact, InsertRecord);
    EXPECT_EQ(stored().size(), 1u);  // the new contact's number is held without a record
    ui.press("?OK");
    EXPECT_EQ(ui.focusedEquate(), "?CNT:Name");  // a name is required
    ui.press("?Cancel");
    EXPECT_EQ(ui.response(), RequestCancelled);
    EXPECT_EQ(stored(), (std::vector<std::string>{"1 Ada Fixer London"}));

    // A second run of the form on a new thread, after the cancelled one has ended.
    auto again = start(UpdateContact, InsertRecord);
    again.type("?CNT:Name", "Cole Welder").press("?OK");
    EXPECT_EQ(stored().back(), "2 Cole Welder ");  // the number given back is taken again
}

TEST_F(ContactsListAndForm, HelpOpensTheListsPageAndTheFormsPage) {
    HELPNAME.set(Str<255>("help/QRVGL.htm"));
    store("Ada Fixer", "London");
    auto ui = start(BrowseContacts);
    ui.press("?Help");
    // The second Help is pressed while the form is on top, so the topics are recorded in the order
    // list, then form.
    ui.pick("?Browse", 1).press("?Change").press("?Help");
    ui.press("?Cancel").press("?Close");
    ASSERT_EQ(ui.helpShown().size(), 2u);
    EXPECT_EQ(ui.helpShown()[0].file, "help/QRVGL.htm");
    EXPECT_EQ(ui.helpShown()[0].topic, "html/Contacts.htm");
    EXPECT_EQ(ui.helpShown()[1].topic, "html/Contacts.htm#update");
}

TEST_F(ContactsListAndForm, ViewShowsTheContactReadOnly) {
    store("Ada Fixer", "London");
    // Passing id 1 makes start() fetch the record, so the form can be run without a list in front
    // of it.
    auto ui = start(UpdateContact, ViewRecord, 1);
    EXPECT_EQ(ui.title(), "View Record");
    EXPECT_EQ(ui.text("?CNT:Name"), "Ada Fixer");
    EXPECT_TRUE(ui.control("?CNT:Name").isReadOnly());
    // The driver refuses to type into a read-only entry by throwing, so the attempt cannot pass
    // unnoticed.
    EXPECT_THROW(ui.type("?CNT:Name", "Other"), std::logic_error);
    ui.press("?OK");
    EXPECT_EQ(stored(), (std::vector<std::string>{"1 Ada Fixer London"}));
}

TEST_F(ContactsListAndForm, TheHistoryKeyPutsBackWhatTheFormSavedLast) {
    store("Ada Fixer", "London");
    auto ui = start(BrowseContacts);
    // This save puts Leeds in the thread's saved copy. The second form runs under the same list on
    // the same thread and so finds it: the typed York gives way to Leeds, not to the London first
    // stored.
    ui.pick("?Browse", 1).press("?Change").type("?CNT:City", "Leeds").press("?OK");
    ui.press("?Change").type("?CNT:City", "York").key("?CNT:City", Key::CtrlQuote);
    EXPECT_EQ(ui.text("?CNT:City"), "Leeds");
    ui.press("?Cancel").press("?Close");
}

TEST_F(ContactsListAndForm, InSelectModeTheChosenContactIsLeftInTheBuffer) {
    store("Ada Fixer", "London");
    store("Brook Mason", "Bristol");
    auto ui = start(BrowseContacts, SelectRecord);
    ASSERT_TRUE(ui.visible("?Select"));
    ui.pick("?Browse", 2).press("?Select");
    EXPECT_EQ(ui.response(), RequestCompleted);
    EXPECT_EQ(left, "Brook Mason");

    // Closing a list opened for selection without choosing counts as cancelled, whereas Close on
    // an ordinary list gives RequestCompleted.
    auto closed = start(BrowseContacts, SelectRecord);
    closed.press("?Close");
    EXPECT_EQ(closed.response(), RequestCancelled);
}

TEST_F(ContactsListAndForm, AListOpenedForViewingOpensNoForm) {
    store("Ada Fixer", "London");
    auto ui = start(BrowseContacts, ViewRecord);
    ui.pick("?Browse", 1).press("?Change");
    // The title is still the list's, which shows that Change did not bring up the form.
    EXPECT_EQ(ui.title(), "Contacts");
}

TEST_F(ContactsListAndForm, AColumnHeaderSortsUpThenDownThenGivesTheListsOwnOrderBack) {
    store("Ada Fixer", "London");
    store("Brook Mason", "Bristol");
    store("Cole Welder", "York");
    auto ui = start(BrowseContacts);
    auto names = [&] {
        std::vector<std::string> out;
        for (int r = 1; r <= ui.rowCount("?Browse"); ++r) out.push_back(ui.cell("?Browse", r, 1));
        return out;
    };
    // Column 2 is the city: Bristol, London, York puts the second contact first. The next click
    // reverses this, and the third drops the column sort.
    ui.clickHeader("?Browse", 2);
    EXPECT_EQ(names(), (std::vector<std::string>{"Brook Mason", "Ada Fixer", "Cole Welder"}));  // by city
    ui.clickHeader("?Browse", 2);
    EXPECT_EQ(names(), (std::vector<std::string>{"Cole Welder", "Ada Fixer", "Brook Mason"}));
    ui.clickHeader("?Browse", 2);
    EXPECT_EQ(names(), (std::vector<std::string>{"Ada Fixer", "Brook Mason", "Cole Welder"}));  // by name again
}

TEST_F(ContactsListAndForm, EverySecondRowIsStripedAndSendToCopiesTheRows) {
    store("Ada Fixer", "London");
    store("Brook Mason", "Bristol");
    auto ui = start(BrowseContacts);
    const ListModel& rows = *ui.control("?Browse").model();
    // Row 1 keeps its own colour and row 2 takes the button face colour; two columns of row 2 are
    // checked because the stripe has to span the row.
    EXPECT_EQ(rows.cellStyle(1, 1).background, kOwnColour);
    EXPECT_EQ(rows.cellStyle(2, 1).background, kButtonFaceColour);
    EXPECT_EQ(rows.cellStyle(2, 2).background, kButtonFaceColour);

    ui.press("?SendTo");
    ASSERT_TRUE(ui.showsPopup());
    ui.choosePopup("Clipboard");
    // Under the list's header, its window's title.
    EXPECT_EQ(ui.display().clipboard(), "Contacts\nName\tCity\nAda Fixer\tLondon\nBrook Mason\tBristol\n");

    test::ScratchFolder outside;  // a list is never written among the data files
    std::string file = (outside.path() / "contacts.txt").string();
    // The same rows by another way: the right-click menu, its SendTo entry, then a file name typed
    // as the answer. The text must match the clipboard's exactly.
    ui.click("?Browse", Key::MouseRight).choosePopup("SendTo").choosePopup("Text File...").answerFile(file);
    std::ifstream in(file);
    // The extra parentheses round the first argument keep this from being read as the declaration
    // of a function.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "Contacts\nName\tCity\nAda Fixer\tLondon\nBrook Mason\tBristol\n");
}

}  // namespace
