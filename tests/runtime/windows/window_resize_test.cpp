// Resizing a window: the size a user asks for, kept within the window's limits, reaches the window
// before the procedure hears of it; a fixed window and a size that changes nothing make no event;
// the resizer lays the controls out again.
#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/windows/window_manager.h"
#include "runtime/windows/window_resizer.h"
#include "support/test_driver.h"

namespace {

using namespace qrv;

struct SizeHeard {
    int width, height;  // in the event
    int windowW, windowH;  // the window's own size when the procedure heard it
    int listH, buttonY;  // the controls' places then
};
std::vector<SizeHeard> heard;  // written by the procedure's thread while the test waits
bool resizableWindow = true;

void SizedProcedure() {
    Window w("Sized", {0, 0, 200, 100});
    w.list("?List", {4, 10, 150, 50});
    w.button("?Close", "Close", {150, 80, 45, 14});
    WindowResizer resizer(w, 100);
    struct M : WindowManager {
        using WindowManager::WindowManager;
        WindowResizer* resizer = nullptr;
        int Init() override {
            if (int level = WindowManager::Init()) return level;
            if (resizableWindow) window().setResizable({200, 80, 200, 300});
            resizer->stretch(window()["?List"], 10, 50);
            resizer->keepToBottom(window()["?Close"]);
            AddItem(*resizer);
            AddItem(window().id("?Close"), RequestCompleted);
            Open();
            return Level::GoOn;
        }
        int TakeWindowEvent() override {
            const Window& w = window();
            if (w.eventCode() == Ev::Sized)
                heard.push_back(
                    {w.event().width, w.event().height, w.at().w, w.at().h, w["?List"].at().h, w["?Close"].at().y});
            return WindowManager::TakeWindowEvent();
        }
    } m(w);
    m.resizer = &resizer;
    globalResponse() = m.Run();
}

class WindowResize : public ::testing::Test {
protected:
    void SetUp() override {
        heard.clear();
        resizableWindow = true;
    }
};

TEST_F(WindowResize, TheWindowAndItsControlsHaveTheNewSizeBeforeTheProcedureHearsOfIt) {
    auto ui = TestDriver::start(SizedProcedure);
    EXPECT_EQ(ui.control("?List").at().h, 50);  // laid out for the height it opened with
    ui.resize(200, 160);
    ASSERT_EQ(heard.size(), 1u);
    const SizeHeard& s = heard[0];
    EXPECT_EQ(s.width, 200);
    EXPECT_EQ(s.height, 160);
    EXPECT_EQ(s.windowH, 160);
    EXPECT_EQ(s.listH, 110);  // the window's height less 50
    EXPECT_EQ(s.buttonY, 140);  // 20 above the bottom edge, as designed
    EXPECT_EQ(ui.control("?List").at().y, 10);
    ui.press("?Close");
}

TEST_F(WindowResize, ASizeOutsideTheLimitsIsKeptWithinThem) {
    struct Case {
        int width, height;
        int takenW, takenH;
    };
    const Case cases[] = {
        {200, 1000, 200, 300},  // taller than the most
        {200, 20, 200, 80},  // shorter than the least
        {400, 150, 200, 150},  // the width is fixed
    };
    for (const Case& c : cases) {
        heard.clear();
        auto ui = TestDriver::start(SizedProcedure);
        ui.resize(c.width, c.height);
        ASSERT_EQ(heard.size(), 1u) << c.width << "x" << c.height;
        EXPECT_EQ(heard[0].width, c.takenW);
        EXPECT_EQ(heard[0].height, c.takenH);
        EXPECT_EQ(ui.window().at().w, c.takenW);
        EXPECT_EQ(ui.window().at().h, c.takenH);
        EXPECT_EQ(ui.control("?List").at().h, c.takenH - 50);
        ui.press("?Close");
    }
    heard.clear();
    auto ui = TestDriver::start(SizedProcedure);
    EXPECT_THROW(ui.resize(-5, -5), std::logic_error);  // nonsense is refused, as the browser's is
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(ui.window().at().h, 100);
    ui.press("?Close");
}

TEST_F(WindowResize, ASizeThatChangesNothingMakesNoEvent) {
    auto ui = TestDriver::start(SizedProcedure);
    ui.resize(200, 100);  // the size it has
    ui.resize(200, 160);
    ui.resize(200, 160);  // the same again
    ui.resize(180, 160);  // only a width it cannot take
    ui.resize(200, 400);  // beyond the most, which it has not yet
    ui.resize(200, 500);  // beyond the most again: still the most
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].height, 160);
    EXPECT_EQ(heard[1].height, 300);
    ui.press("?Close");
}

TEST_F(WindowResize, AFixedWindowCannotBeResized) {
    resizableWindow = false;
    auto ui = TestDriver::start(SizedProcedure);
    EXPECT_THROW(ui.resize(200, 160), std::logic_error);
    Event e;  // a size event that reaches it all the same is dropped
    e.code = Ev::Sized;
    e.width = 200;
    e.height = 160;
    ui.post(e);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(ui.window().at().h, 100);
    EXPECT_EQ(ui.control("?List").at().h, 50);
    ui.press("?Close");
}

TEST(WindowSizeLimits, MakingAWindowResizableBringsItsSizeWithinTheLimits) {
    Window w("Tall", {0, 0, 300, 1200});
    w.setResizable({300, 100, 300, 1000});
    EXPECT_TRUE(w.resizable());
    EXPECT_EQ(w.at().h, 1000);
    Window open("Unbounded", {0, 0, 300, 1200});
    open.setResizable({300, 100, 0, 0});  // no most
    EXPECT_EQ(open.at().w, 300);
    EXPECT_EQ(open.at().h, 1200);
    Window fixed("Fixed", {0, 0, 300, 100});
    EXPECT_FALSE(fixed.resizable());
}

}  // namespace
