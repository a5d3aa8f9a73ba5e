#pragma once
// The resizer of a window: when the window takes a new size, the controls that follow its height
// are laid out again before the procedure hears of the size. A control either keeps its distance
// from the window's bottom edge (buttons under a list) or stretches so that its bottom edge keeps a
// given distance from it (a list growing with the window).
//
//     WindowResizer resizer(w, 205);             // the height the window was designed at
//     resizer.stretch(w["?Browse:1"], 28, 67);   // top at 28, as tall as the window less 67
//     resizer.keepToBottom(w["?Insert"]);
//     manager.AddItem(resizer);

#include <vector>

#include "runtime/windows/window_component.h"

namespace qrv {

class Control;
class Window;

class WindowResizer : public WindowComponent {
public:
    // `designedHeight`: the window's height that the controls' places were designed for.
    WindowResizer(Window& window, int designedHeight) : window_(window), designedHeight_(designedHeight) {}

    // The control keeps the distance from the bottom edge that it was designed with.
    void keepToBottom(Control& control);
    // The control stands `top` units from the top and is as tall as the window less `less` units.
    void stretch(Control& control, int top, int less);
    int designedHeight() const { return designedHeight_; }
    // Every control placed for the window's present height.
    void layOut();

    int TakeEvent() override;  // a Sized event lays the controls out; the procedure hears of it too

private:
    struct Rule {
        Control* control;
        int top;  // stretched controls: their top
        int distance;  // from the bottom edge: of the control's top (kept) or its bottom (stretched)
        bool stretches;
    };
    Window& window_;
    int designedHeight_;
    std::vector<Rule> rules_;
};

}  // namespace qrv
