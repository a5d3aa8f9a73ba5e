#pragma once
// Keyboard navigation of a window: Enter and the arrow keys move from field to field as Tab and
// Shift+Tab do, while each key keeps its own meaning where the control needs it (Up and Down in a
// list or a spin box, Left and Right in an entry, Enter on a button). A window procedure that
// wants it creates one with its window, excludes the controls that keep their keys (typically the
// OK button), calls SetupControls once the window is built and offers it every event first:
//
//     nav.Init(); nav.ExcludeControl(w.id("?OK")); nav.SetupControls(false);
//     int TakeEvent() override { if (nav.TakeEvent()) return qrv::Level::DealtWith; ... }
//
// The keys go into the control alert slots 249 to 255, so the window's own alert keys in the lower
// slots are left alone.

#include <map>
#include <set>

namespace qrv {

class Window;

class KeyNavigator {
public:
    explicit KeyNavigator(Window& window) : window_(window) {}
    virtual ~KeyNavigator() = default;

    void Init();  // empties the exclusions and the tab-stop pairs
    void Kill();
    // Enter and the arrows keep their ordinary meaning on the control (before SetupControls).
    void ExcludeControl(int control);
    // Tab on `control` goes to `next`, Shift+Tab on `next` back to `control`.
    void AddNextTabStop(int control, int next);
    // Alerts the keys of every control by its kind; with keepListArrows off, lists and drop lists
    // give up Left and Right to the navigation.
    virtual void SetupControls(bool keepListArrows = false);
    // True when the window's current event was a navigation key it dealt with (its own action is
    // suppressed and the focus moves); the window then ends the event's processing.
    virtual bool TakeEvent();
    void PressKey(int key);  // into the window's keyboard buffer, as if typed

    bool isSetUp() const { return inited_; }
    bool excluded(int control) const { return excluded_.count(control) != 0; }

private:
    bool handles(int control, int key) const;
    void moveTo(int from, int direction);

    Window& window_;
    std::set<int> excluded_;
    std::map<int, int> nextTabStop_;  // control -> next
    bool inited_ = false;
};

}  // namespace qrv
