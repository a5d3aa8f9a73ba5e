// What every window gets from the frame: the procedure's name on the error manager, placement and
// font, help, the spelling check (F7), the calculator key and the letter-case menu.
#include "frame/procedure_frame.h"

#include <gtest/gtest.h>

#include "suite/services/call_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/window_globals.h"
#include "frame/frame_error_manager.h"
#include "frame/module_lifecycle.h"
#include "runtime/windows/error_manager.h"
#include "runtime/windows/window_manager.h"
#include "suite/services/letter_case.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"

namespace {

using namespace qrv;

// What SampleForm saw and left behind, copied out because its window and variables are gone once
// the procedure has returned.
struct Seen {
    std::string nameWhileOpen;
    std::string description;
    Decimal amount;
    std::string calculated;
    Rect at;
    Font font;
};
Seen seen;

// The form shared by the tests below: a text field with letter case and remembered entries, an
// amount, a read-only total and two buttons.
void SampleForm() {
    Str<40> description;
    Dec<11, 2> amount, total;
    total = Decimal::fromString("12.50");
    Window w("Sample Entry", {0, 0, 220, 120});
    w.entry("?Description", {10, 10, 150, 10}, description);
    w.entry("?Amount", {10, 24, 60, 10}, amount, "@n-12.2");
    // Read-only but not empty, so it can show that the spelling check and the calculator pass over
    // a field that cannot be edited.
    w.entry("?Total", {10, 38, 60, 10}, total, "@n-12.2").readOnly();
    w.button("?OK", "OK", {10, 100, 40, 14});
    w.button("?Cancel", "Cancel", {60, 100, 40, 14});
    struct M : WindowManager {
        using WindowManager::WindowManager;
        int Init() override {
            // Set before the base Init, so that the name is in place when the error manager is
            // asked for it further down.
            ProcedureName = "SampleForm";
            if (int level = WindowManager::Init()) return level;
            AddItem(window().id("?OK"), RequestCompleted);
            AddItem(window().id("?Cancel"), RequestCancelled);
            // The second argument identifies the field in the stored settings; the choice is kept
            // under it, not under the control's name.
            ProcedureFrame::of(*this)->useLetterCase(window().id("?Description"), "SMP:Description");
            ProcedureFrame::of(*this)->rememberEntries(window().id("?Description"), "SMP:Description");
            // Read before Open: by now the name, the placement and the font must already have been
            // applied.
            seen.nameWhileOpen = errorManagerInForce().procedureName();
            seen.at = window().at();
            seen.font = window().font();
            Open();
            return Level::GoOn;
        }
    } m(w);
    globalResponse() = m.Run();
    // Copied however the form was closed, so after ?Cancel this holds what the variable had and
    // does not mean that it was saved.
    seen.description = description.str();
    seen.amount = amount;
    seen.calculated = GCALCReturnField.str();
}

class FrameOfAWindow : public ::testing::Test {
protected:
    // Points the settings at a scratch folder, so that a letter case chosen in one test is not
    // found by the next.
    void SetUp() override {
        seen = Seen{};
        INIPATH.set(Str<255>(settings_.path().string()));
    }
    // These globals outlive a test; a height or font left behind would change the windows of the
    // tests that follow.
    void TearDown() override {
        INIPATH.set(Str<255>());
        HELPNAME.set(Str<255>());
        STARTX = 0;
        STARTY = 0;
        OPENMAX = 0;
        MAXHEIGHT = 0;
        AnyFont_Disable = 0;
        AnyFont_FontName.set(Str<40>());
        AnyFont_FontSize = 0;
    }
    test::ScratchFolder settings_;
};

TEST_F(FrameOfAWindow, TheProcedureNameIsOnTheErrorManagerWhileTheWindowRuns) {
    auto ui = TestDriver::start(SampleForm);
    ui.press("?Cancel");
    EXPECT_EQ(seen.nameWhileOpen, "SampleForm");
    EXPECT_EQ(errorManagerInForce().procedureName(), "");  // withdrawn at close
}

// A form opened from another window withdraws the name when it closes: the caller's window goes on
// without one.
TEST_F(FrameOfAWindow, AClosingFormWithdrawsTheNameFromItsCaller) {
    static std::string nameAfterForm;
    // Different from blank, so that the final check cannot pass without the assignment having run.
    nameAfterForm = "unset";
    auto ui = TestDriver::start([] {
        Window w("Outer", {0, 0, 200, 80});
        w.button("?Form", "Form", {10, 10, 40, 14});
        w.button("?Close", "Close", {60, 10, 40, 14});
        struct M : WindowManager {
            using WindowManager::WindowManager;
            int Init() override {
                // The outer window has a name of its own, so a blank afterwards means that the
                // closing form did not bring it back.
                ProcedureName = "OuterList";
                if (int level = WindowManager::Init()) return level;
                AddItem(window().id("?Close"), RequestCompleted);
                Open();
                return Level::GoOn;
            }
            int TakeAccepted() override {
                if (window().field() == window().id("?Form")) {
                    // Runs the inner window's whole loop and returns only when that form has
                    // closed, so the next line sees what it left behind.
                    SampleForm();
                    nameAfterForm = errorManagerInForce().procedureName();
                }
                return WindowManager::TakeAccepted();
            }
        } m(w);
        m.Run();
    });
    ui.press("?Form");
    EXPECT_EQ(seen.nameWhileOpen, "SampleForm");
    ui.press("?Cancel");
    EXPECT_EQ(nameAfterForm, "");
    ui.press("?Close");
}

TEST_F(FrameOfAWindow, TheWindowOpensWhereTheUserPlacedWindowsInTheUsersFont) {
    STARTX = 30;
    STARTY = 40;
    OPENMAX = 1;
    MAXHEIGHT = 300;
    AnyFont_FontName.set(Str<40>("Tahoma"));
    AnyFont_FontSize = 10;
    TestDriver::start(SampleForm).press("?Cancel");
    EXPECT_EQ(seen.at.x, 30);
    EXPECT_EQ(seen.at.y, 40);
    // Only the height is replaced, 120 by 300; the width stays as designed.
    EXPECT_EQ(seen.at.w, 220);
    EXPECT_EQ(seen.at.h, 300);
    EXPECT_EQ(seen.font.name, "Tahoma");
    EXPECT_EQ(seen.font.size, 10);

    AnyFont_Disable = 1;  // the user's font setting is off: the designed font
    // MAXHEIGHT is still 300 but has no effect without OPENMAX, so the height is the designed 120
    // again.
    OPENMAX = 0;
    TestDriver::start(SampleForm).press("?Cancel");
    EXPECT_EQ(seen.font.name, "");
    EXPECT_EQ(seen.at.h, 120);
}

TEST_F(FrameOfAWindow, F1ShowsTheProceduresHelpTopic) {
    HELPNAME.set(Str<255>("help/QRVGL.htm"));
    auto ui = TestDriver::start(SampleForm);
    ui.key(Key::F1);
    ASSERT_EQ(ui.helpShown().size(), 1u);
    EXPECT_EQ(ui.helpShown()[0].file, "help/QRVGL.htm");
    // The topic is the procedure's name, while the file comes from HELPNAME.
    EXPECT_EQ(ui.helpShown()[0].topic, "SampleForm");
}

TEST_F(FrameOfAWindow, F7ChecksTheSpellingOfTheFocusedField) {
    auto ui = TestDriver::start(SampleForm);
    ui.type("?Description", "Recieved payment").key(Key::F7);
    ASSERT_EQ(ui.title(), "Spelling");
    EXPECT_EQ(ui.text("?NotInDictionary"), "Recieved");
    EXPECT_EQ(ui.text("?ChangeTo"), "Received");
    // Replaces the one misspelt word and goes on. Nothing else is wrong in the text, so the
    // completion message follows at once.
    ui.press("?Change");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "The spelling check is complete.");
    EXPECT_EQ(ui.message().title, "Spelling");
    EXPECT_EQ(ui.message().icon, Icon::Information);
    ui.answer("&OK");
    EXPECT_EQ(ui.title(), "Sample Entry");
    EXPECT_EQ(ui.text("?Description"), "Received payment");
    ui.press("?OK");
    // The correction has to reach the variable behind the field, not just the screen.
    EXPECT_EQ(seen.description, "Received payment");
}

TEST_F(FrameOfAWindow, AFieldSpelledRightOnlyHearsThatTheCheckIsComplete) {
    auto ui = TestDriver::start(SampleForm);
    ui.type("?Description", "Office rent").key(Key::F7);
    // The message comes straight away: the Spelling window opens only when there is a word to ask
    // about.
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "The spelling check is complete.");
}

// F7 checks the focused control and no other: on a button the misspelt field waits for its own F7.
TEST_F(FrameOfAWindow, F7OnAControlWithoutTextChecksNothing) {
    auto ui = TestDriver::start(SampleForm);
    ui.type("?Description", "Recieved payment").focus("?OK").key(Key::F7);
    EXPECT_FALSE(ui.showsMessage());
    EXPECT_EQ(ui.title(), "Sample Entry");
    // Nothing is expected from F7 here either, although this control does hold a value.
    ui.focus("?Total").key(Key::F7);  // read-only
    EXPECT_EQ(ui.title(), "Sample Entry");
    ui.press("?Cancel");
}

TEST_F(FrameOfAWindow, TheCalculatorKeyPutsItsResultIntoTheFocusedField) {
    auto ui = TestDriver::start(SampleForm);
    ui.type("?Amount", "10").key(ProcedureFrame::kCalculatorKey);
    ASSERT_EQ(ui.title(), "Calculator");
    EXPECT_EQ(ui.text("?Display"), "10");  // seeded with the field
    // The keys work out 10 * 3 = 30 and then 30 + 2.5 = 32.5; ?OK hands back the result without a
    // press of an equals key.
    ui.press("?Multiply").press("?3").press("?Add").press("?2").press("?Point").press("?5").press("?OK");
    EXPECT_EQ(ui.title(), "Sample Entry");
    // The field shows the result through its picture with two decimals, while the returned value
    // checked below is the plain "32.5".
    EXPECT_EQ(ui.text("?Amount"), "32.50");
    ui.focus("?Total").key(ProcedureFrame::kCalculatorKey);  // read-only: nothing happens
    EXPECT_EQ(ui.title(), "Sample Entry");
    ui.press("?OK");
    EXPECT_EQ(seen.amount, Decimal::fromString("32.5"));
    EXPECT_EQ(seen.calculated, "32.5");
}

// A calculator closed without a result leaves the field alone and a blank last result.
TEST_F(FrameOfAWindow, ACancelledCalculatorLeavesABlankResult) {
    auto ui = TestDriver::start(SampleForm);
    ui.type("?Amount", "10").key(ProcedureFrame::kCalculatorKey);
    // A first, completed calculation, 10 + 5 = 15, leaves a result behind for the cancelled one to
    // blank out.
    ui.press("?Add").press("?5").press("?OK");
    ui.focus("?Amount").key(ProcedureFrame::kCalculatorKey);
    ASSERT_EQ(ui.title(), "Calculator");
    ui.press("?Cancel");
    ui.press("?OK");
    // Still the 15 of the first calculation: cancelling changes the returned result but not the
    // field.
    EXPECT_EQ(seen.amount, Decimal::fromString("15"));
    EXPECT_EQ(seen.calculated, "");
}

TEST_F(FrameOfAWindow, CtrlClickChoosesTheLetterCaseOfAFieldAndItIsKept) {
    auto ui = TestDriver::start(SampleForm);
    ui.click("?Description", ProcedureFrame::kLetterCaseKey);
    ASSERT_TRUE(ui.showsPopup());
    // The first item carries the mark of the choice in force, and the others have three blanks in
    // its place. Those blanks are part of the item text, so they are repeated when an item is
    // chosen.
    EXPECT_EQ(ui.popupItems(),
              (std::vector<std::string>{"\xE2\x80\xA2 small text", "   Capitalized Text", "   ALL CAPS"}));
    ui.choosePopup("   ALL CAPS");
    ui.type("?Description", "office rent");
    EXPECT_EQ(ui.text("?Description"), "OFFICE RENT");  // applied as the user types
    ui.press("?OK");
    EXPECT_EQ(seen.description, "OFFICE RENT");
    // The stored key is the field's name with "000" in front.
    EXPECT_EQ(GETCASE("000SMP:Description"), "UPR");

    // A second run of the form within the same test, and so with the same settings folder.
    auto again = TestDriver::start(SampleForm);  // the choice is kept for the field
    EXPECT_TRUE(again.control("?Description").isUpper());
    again.click("?Description", ProcedureFrame::kLetterCaseKey).choosePopup("   Capitalized Text");
    again.type("?Description", "office rent");
    EXPECT_EQ(again.text("?Description"), "Office Rent");
    again.press("?Cancel");
    // Stored although the form was cancelled: the choice takes effect when it is made and does not
    // wait for ?OK.
    EXPECT_EQ(GETCASE("000SMP:Description"), "CAP");
}

TEST_F(FrameOfAWindow, ARememberedFieldOffersWhatWasTypedThereBefore) {
    test::ScratchFolder moduleFolder;
    // The remembered entries live in the module's auto-entry store, so the module has to be loaded
    // for this test.
    qrvgl::ModuleLoad("", moduleFolder.path());
    TestDriver::start(SampleForm).type("?Description", "Office rent").press("?OK");
    TestDriver::start(SampleForm).type("?Description", "Office supplies").press("?Cancel");  // not saved: not kept

    auto ui = TestDriver::start(SampleForm);
    // The lower-case "off" finds "Office rent", so the match ignores case and needs only the
    // beginning of the entry.
    ui.type("?Description", "off").key("?Description", Key::Alt + Key::Down);
    ASSERT_TRUE(ui.showsPopup());
    EXPECT_EQ(ui.popupItems(), std::vector<std::string>{"Office rent"});
    ui.choosePopup("Office rent");
    EXPECT_EQ(ui.text("?Description"), "Office rent");
    ui.press("?Cancel");
    // Done while moduleFolder still exists; the folder object goes at the end of the test.
    qrvgl::ModuleUnload();
}

TEST_F(FrameOfAWindow, TheModulesErrorManagerShowsFileErrorsAsMessages) {
    FrameErrorManager errors;
    setErrorManagerInForce(&errors);
    // Thrown inside a driven procedure, so that the message appears on the driver's display, where
    // the test can answer it.
    auto ui = TestDriver::start([] {
        FileError e;
        e.code = FileErrorCode::RecordNotFound;
        e.text = "Record Not Found";
        e.file = "GLFISCAL";
        errorManagerInForce().throwFile(Msg::OpenFailed, e);
    });
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_NE(ui.message().text.find("GLFISCAL"), std::string::npos);
    EXPECT_EQ(ui.message().icon, Icon::Exclamation);
    ui.answer(1);
    // The manager is a local of this test, so it must be withdrawn before it is destroyed.
    setErrorManagerInForce(nullptr);
    // Showing the message does not replace the record: the error is also kept as a report.
    EXPECT_EQ(errors.reports().size(), 1u);
}

}  // namespace
