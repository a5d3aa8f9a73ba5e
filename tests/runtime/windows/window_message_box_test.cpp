// Message boxes and the other dialogs, answered through the headless display.
#include <gtest/gtest.h>

#include <utility>

#include "runtime/windows/display.h"
#include "runtime/windows/message_box.h"
#include "runtime/windows/window_manager.h"
#include "support/test_driver.h"

namespace {

using namespace qrv;

// The procedures append what each message or popup call returns, so after several boxes the vector
// holds their answers in call order. It outlives a single test, so a test that uses it clears it
// before every start; otherwise the comparisons below, which look at the whole vector, would also
// see answers from an earlier run.
std::vector<long long> answers;  // what the procedure got back, in order

// A box takes one answer, so each button of each set gets a procedure of its own. The text picks
// the button on the driver's side, and the value at the same index must come back.
TEST(MessageBoxes, StandardSetsShowTheirButtonsInOrderAndAnswerWithTheButtonsValue) {
    struct Case {
        // A mask of Button bits. Yes | No | Cancel is 2 + 4 + 64 = 70, and choosing &No returns
        // its own bit, 4, not its position 2.
        unsigned buttons;
        std::vector<std::string> texts;
        std::vector<unsigned> values;
    };
    const Case cases[] = {
        {Button::Ok, {"&OK"}, {Button::Ok}},
        {Button::Yes | Button::No, {"&Yes", "&No"}, {Button::Yes, Button::No}},
        {Button::Yes | Button::No | Button::Cancel, {"&Yes", "&No", "&Cancel"}, {2, 4, 64}},
        {Button::Ok | Button::Cancel, {"&OK", "&Cancel"}, {1, 64}},
        {Button::Retry | Button::Cancel, {"&Retry", "&Cancel"}, {16, 64}},
        {Button::Abort | Button::Retry | Button::Ignore, {"&Abort", "&Retry", "&Ignore"}, {8, 16, 32}},
    };
    for (const Case& c : cases) {
        for (size_t pick = 0; pick < c.texts.size(); ++pick) {
            answers.clear();
            // A lambda captures variables, not members, so the mask goes through a local that the
            // procedure copies.
            unsigned buttons = c.buttons;
            auto ui = TestDriver::start(
                [buttons] { answers.push_back(message("Text", "Title", Icon::Exclamation, buttons)); });
            EXPECT_EQ(ui.message().buttons, c.texts);
            ui.answer(c.texts[pick]);
            // Stops the test if the procedure is still running, so answers is read only once its
            // push_back is done.
            ASSERT_TRUE(ui.finished());
            EXPECT_EQ(answers, (std::vector<long long>{c.values[pick]})) << c.texts[pick];
        }
    }
}

// Standard buttons given as a list show in the order written; the default and the closing answer
// follow the buttons, wherever the list puts them.
TEST(MessageBoxes, StandardButtonsInAListShowInTheOrderWritten) {
    struct Case {
        // One Button value per entry. Unlike a mask, a list can say which button comes first.
        std::vector<unsigned> order;
        // A Button value, not a position; 0 names no default.
        unsigned defaultButton;
        std::vector<std::string> texts;
        std::vector<unsigned> values;  // the answer of each button shown
        // Counts from 1 in the order shown: for {No, Yes}, a default of Yes gives 2, and a default
        // of 0 gives 1.
        int defaultPosition;
        // The answer when the box is closed without a button, as a Button value.
        long long closing;
    };
    const unsigned No = Button::No, Yes = Button::Yes, Ok = Button::Ok, Cancel = Button::Cancel;
    // In {No, Yes, No, 3} the second No is dropped, and so is 3, because it is 1 + 2, the bits of
    // two buttons; No and Yes remain. An empty list falls back to OK alone, which is then also the
    // closing answer.
    const Case cases[] = {
        {{No, Yes}, No, {"&No", "&Yes"}, {No, Yes}, 1, No},
        {{No, Yes}, Yes, {"&No", "&Yes"}, {No, Yes}, 2, No},
        {{Yes, No}, 0, {"&Yes", "&No"}, {Yes, No}, 1, No},
        {{Cancel, Ok}, Ok, {"&Cancel", "&OK"}, {Cancel, Ok}, 2, Cancel},
        {{No, Yes, No, 3}, 0, {"&No", "&Yes"}, {No, Yes}, 1, No},  // each button once; 3 names no one button
        {{}, 0, {"&OK"}, {Ok}, 1, Ok},
    };
    for (const Case& c : cases) {
        for (size_t pick = 0; pick <= c.texts.size(); ++pick) {  // each button, then closed without one
            answers.clear();
            // The case is captured by reference; it outlives ui, which is destroyed at the end of
            // each pass.
            auto ui = TestDriver::start(
                [&c] { answers.push_back(message("Text", "Title", Icon::Question, c.order, c.defaultButton)); });
            EXPECT_EQ(ui.message().buttons, c.texts);
            EXPECT_EQ(ui.message().defaultButton, c.defaultPosition);
            if (pick < c.texts.size()) ui.answer(c.texts[pick]);
            else ui.dismiss();
            ASSERT_TRUE(ui.finished());
            // On the extra pass pick equals values.size(), so the closing answer is expected. A
            // new row therefore needs as many values as texts.
            EXPECT_EQ(answers, (std::vector<long long>{pick < c.values.size() ? c.values[pick] : c.closing})) << pick;
        }
    }
}

// One procedure asks three questions in turn. Each dismiss lets it run on to the next message
// call, so the same ui.message() expression describes a different box after each one.
TEST(MessageBoxes, TheDefaultIsGivenAsAValueAndClosingWithoutAButtonCancels) {
    answers.clear();
    auto ui = TestDriver::start([] {
        answers.push_back(message("Save?", "Update Cancelled", Icon::Question,
                                  Button::Yes | Button::No | Button::Cancel, Button::No));
        answers.push_back(message("Sure?", "Update Cancelled", Icon::Question, Button::Yes | Button::No, Button::No));
        // With icon and buttons left out, the box has no icon and a single OK, and closing it
        // answers Button::Ok.
        answers.push_back(message("Done.", "Note"));
    });
    // No is the second of Yes, No, Cancel, so the display reports 2 although the value passed was
    // 4.
    EXPECT_EQ(ui.message().defaultButton, 2);
    ui.dismiss();
    ui.dismiss();  // no Cancel: No, the answer that changes nothing
    EXPECT_EQ(ui.message().buttons, (std::vector<std::string>{"&OK"}));
    EXPECT_EQ(ui.message().icon, Icon::None);
    ui.dismiss();
    EXPECT_EQ(answers, (std::vector<long long>{Button::Cancel, Button::No, Button::Ok}));
}

// When the buttons come as one text split at the bars, the answer is a position counted from 1 and
// not a Button value.
TEST(MessageBoxes, AButtonListAnswersWithThePositionChosen) {
    answers.clear();
    auto ui = TestDriver::start([] {
        answers.push_back(message("It has been determined that there are 19|future fiscal periods",
                                  "Delete All Unused?", Icon::Question, "&All|&Highlighted|&Cancel"));
        answers.push_back(message("Fix it?", "Check", Icon::Exclamation, "&Fix|&Proceed", 2));
        // A default of 7 with only two buttons falls back to the first, which the check for 1
        // below confirms.
        answers.push_back(message("Out of range default", "Check", Icon::None, "&No|&Yes", 7));
    });
    // A bar in the message text breaks the line, just as a bar in the button text separates
    // buttons.
    EXPECT_EQ(ui.message().lines(),
              (std::vector<std::string>{"It has been determined that there are 19", "future fiscal periods"}));
    // The driver finds a button without regard to letter case or the & mark, so this presses
    // &Highlighted, position 2.
    ui.answer("highlighted");
    EXPECT_EQ(ui.message().defaultButton, 2);
    ui.answer("&Proceed");
    EXPECT_EQ(ui.message().defaultButton, 1);
    // A text that matches no button throws and leaves the box open, so the dismiss that follows
    // still answers it.
    EXPECT_THROW(ui.answer("&Maybe"), std::logic_error);
    ui.dismiss();  // closed without a button: No, never the Yes at the end
    EXPECT_EQ(answers, (std::vector<long long>{2, 2, 1}));
    // Boxes already answered stay in messages(), oldest first, so index 1 is the second question.
    EXPECT_EQ(ui.messages().size(), 3u);
    EXPECT_EQ(ui.messages()[1].title, "Check");
}

// A user's Enter on a message box presses its default button, the first where none is named; Esc
// closes it without a button.
TEST(MessageBoxes, EnterPressesTheDefaultButtonAndEscClosesTheBox) {
    answers.clear();
    auto ui = TestDriver::start([] {
        answers.push_back(message("Delete?", "Confirm Delete", Icon::Question, "&Yes|&No"));
        answers.push_back(message("Post?", "Confirm", Icon::Question, "&No|&Yes"));
        // This box uses a mask among lists, so its answer is Button::No itself, while the others
        // give positions.
        answers.push_back(message("Cancel?", "Cancel PDF?", Icon::Exclamation, Button::Yes | Button::No, Button::No));
        answers.push_back(message("Delete?", "Confirm", Icon::Question, "&Transactions|&Batch|&Cancel"));
        answers.push_back(message("Keep?", "Confirm", Icon::Question, "&Yes|&No"));
    });
    // Each Enter answers one box and brings up the next. The third names No as its default, so
    // Enter gives Button::No there; the other three name none and give 1.
    for (int i = 0; i < 4; ++i) ui.key(Key::Enter);
    // Esc on &Yes|&No gives 2, the position of No, where Enter would have given 1.
    ui.key(Key::Esc);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(answers, (std::vector<long long>{1, 1, Button::No, 1, 2}));
}

// Esc, the close box and the program's end close a question without a button: the answer is the
// one that keeps things as they are, wherever the list puts it, and no button's position when the
// list has no such button.
TEST(MessageBoxes, ClosingWithoutAButtonNeverTakesTheAnswerThatWrites) {
    struct Case {
        const char* buttons;
        long long closing;
    };
    // The button is recognised by its caption, with or without an access key: Cancel in the fifth
    // row has no & and still gives 3. Ignore is not taken in place of No, and a list with neither
    // No nor Cancel gives 0.
    const Case lists[] = {{"&No|&Yes", 1},
                          {"&Yes|&No", 2},
                          {"&Cancel|&Proceed", 1},
                          {"&Fix|&Proceed", 0},
                          {"&Debit|&Credit|Cancel", 3},
                          {"&Transactions|&Batch|&Cancel", 3},
                          {"&Yes|&No|&Ignore", 2},
                          {"&Cancel|C&ontinue", 1}};
    for (const Case& c : lists) {
        answers.clear();
        auto ui =
            TestDriver::start([&c] { answers.push_back(message("Sure?", "Question", Icon::Question, c.buttons)); });
        ui.dismiss();
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(answers, (std::vector<long long>{c.closing})) << c.buttons;
    }
    // These expect Button values rather than positions. Help is passed over in favour of No, and a
    // lone OK is the answer even when nobody presses it.
    const std::pair<unsigned, long long> standard[] = {{Button::No | Button::Yes, Button::No},
                                                       {Button::Ok | Button::Cancel, Button::Cancel},
                                                       {Button::Retry | Button::Cancel, Button::Cancel},
                                                       {Button::Yes | Button::No | Button::Help, Button::No},
                                                       {Button::Ok, Button::Ok}};
    // Capturing a structured binding by name, as the lambda below does, needs C++20.
    for (const auto& [buttons, closing] : standard) {
        answers.clear();
        auto ui =
            TestDriver::start([buttons] { answers.push_back(message("Sure?", "Question", Icon::Question, buttons)); });
        ui.dismiss();
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(answers, (std::vector<long long>{closing})) << buttons;
    }

    answers.clear();  // the program ends while a question shows: its windows and boxes close without a button
    auto ui = TestDriver::start([] { answers.push_back(message("Proceed?", "Question", Icon::Question, "&No|&Yes")); });
    // The box must be up before the program is closed down, or the test would not cover a question
    // cut short.
    ASSERT_TRUE(ui.showsMessage());
    ui.closeDown();
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(answers, (std::vector<long long>{1}));
}

// A single & goes, but a doubled one stands for a literal &, so the marks cannot be removed by
// deleting every & in the text.
TEST(MessageBoxes, AccessKeyMarksComeOffButtonTexts) {
    EXPECT_EQ(withoutAccessKey("&Yes"), "Yes");
    EXPECT_EQ(withoutAccessKey("Cu&t"), "Cut");
    EXPECT_EQ(withoutAccessKey("Save && Close"), "Save & Close");
}

// A disabled item keeps its number and a separator takes none: Copy is 1, Cut 2, Paste 3, and
// Letter case, after the bar, 4.
TEST(PopupMenus, ItemsAreNumberedWithoutSeparatorsAndDisabledItemsCannotBeChosen) {
    answers.clear();
    auto ui = TestDriver::start([] {
        answers.push_back(popup("&Copy|Cu&t|~&Paste|-|Letter case"));
        answers.push_back(popup("&Copy|Cu&t|~&Paste"));
    });
    EXPECT_EQ(ui.popupItems(), (std::vector<std::string>{"&Copy", "Cu&t", "~&Paste", "-", "Letter case"}));
    // The refusal leaves the menu open, so the next line can still choose from it.
    EXPECT_THROW(ui.choosePopup("Paste"), std::logic_error);
    ui.choosePopup("Letter case");
    // Leaving the second menu without a choice returns 0, which no item has.
    ui.dismissPopup();
    EXPECT_EQ(answers, (std::vector<long long>{4, 0}));
}

TEST(Dialogs, FileFolderCalendarAndPrinterDialogsAreAnsweredOrCancelled) {
    std::vector<std::string> got;
    auto ui = TestDriver::start([&got] {
        FileDialog f;
        f.title = "PDF File Name and Location";
        // Descriptions and patterns alternate between the bars, so four parts make the two pairs
        // checked below.
        f.filter = "PDF Files|*.pdf|All Files|*.*";
        f.save = true;
        // The dialogs return an optional; the placeholder lets a cancelled one show up in the list
        // of results.
        got.push_back(askFile(f).value_or("<none>"));
        got.push_back(askFile(f).value_or("<none>"));
        got.push_back(askFolder({"Select a Folder", ""}).value_or("<none>"));
        got.push_back(std::to_string(askDate("Select a Date", 80000).value_or(0)));
        got.push_back(Display::current().printerDialog({"Report Destination"}) ? "print" : "no print");
    });
    EXPECT_EQ(ui.dialog().file.filters(),
              (std::vector<std::pair<std::string, std::string>>{{"PDF Files", "*.pdf"}, {"All Files", "*.*"}}));
    ui.answerFile("/tmp/out/report.pdf");
    ui.cancelDialog();
    EXPECT_EQ(ui.dialog().folder.title, "Select a Folder");
    // The same call answers the folder dialog, with the folder as the path.
    ui.answerFile("/tmp/out");
    EXPECT_EQ(ui.dialog().calendar.date, 80000);
    ui.answerDate(80031);
    ui.answerPrinter(true);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(got, (std::vector<std::string>{"/tmp/out/report.pdf", "<none>", "/tmp/out", "80031", "print"}));
}

// The clipboard is reached from inside an event method, so the procedure needs a real window and
// manager; the display stands in for the user's side of it.
TEST(Dialogs, HelpAndTheClipboardGoThroughTheDisplay) {
    std::string pasted;
    auto ui = TestDriver::start([&pasted] {
        Window w("Help");
        w.setHelp("QRVGL.CHM", "html/GL_Fiscal_Period_Maintenance.htm");
        w.button("?Paste", "Paste", {});
        struct M : WindowManager {
            M(Window& w, std::string& pasted) : WindowManager(w), pasted(pasted) {}
            std::string& pasted;
            int TakeAccepted() override {
                // The text is read before the clipboard is overwritten; the other way round pasted
                // would hold "copied".
                pasted = clipboardText();
                setClipboardText("copied");
                return WindowManager::TakeAccepted();
            }
        } m(w, pasted);
        m.Run();
    });
    ui.display().setClipboard("from the user");
    // F1 shows the help topic without ending the window, so the button can still be pressed after
    // it.
    ui.key(Key::F1).press("?Paste");
    EXPECT_EQ(pasted, "from the user");
    EXPECT_EQ(ui.display().clipboard(), "copied");
    ASSERT_EQ(ui.helpShown().size(), 1u);
    EXPECT_EQ(ui.helpShown()[0].topic, "html/GL_Fiscal_Period_Maintenance.htm");
}

}  // namespace
