#pragma once
// What a user can do to a window and its controls, and the events each act makes: the one set of
// rules that the web display (host/web) and the headless driver (runtime/windows/ui_driver.h: tests and
// scripts) follow, so that a window test exercises what a user in the browser can do. An act on a
// control that does not exist, is hidden or disabled, or does not take that act is refused with the
// reason a user would be told. An act on a control hidden or disabled, or on a tab of a sheet that
// shows no tab headers, is refused as told (Result::wasTold()): the control's look says so already,
// and at a desk such a click does nothing; a script's transcript still names the control.
//
//     UserAct act{.type = ActType::Type, .control = id, .text = "1000"};
//     std::vector<Event> events;
//     if (Result r = eventsForAct(actWindowOf(window), act, events); r.failed()) ... r.message() says why
//
// The acts:
//   Focus    the control takes the focus
//   Type     text entered into an editing control (a list: its locator) and accepted; left with
//            `key` Tab, Shift+Tab or Enter, or with none
//   Edit     the text of a control that acts as it is typed (Control::immediate) changed by a key,
//            not yet accepted: `text` is all it now holds
//   Press    a button, check box, radio, tool button or menu item
//   Check    a check box set `on` or off (no event when it already is)
//   Choose   an item (`text`) of a drop list or combo
//   Key      a key or mouse button (`key`) to the control, with the text selected in it (`selection`),
//            or to the window without one (`x`, `y`); a mouse button on a list may name the row under
//            the mouse (`row`; 0: beside the rows)
//   Select   a list's row (`row`) clicked with the mouse, in `column` (0: in none in particular), with
//            Shift when `key` says so; or a sheet's tab (`row`), while the sheet shows its tab headers
//   Header   a list's column header (`column`), clicked alone or with Shift (`key`)
//   Drag     a list's row dragged onto another list's row (`toControl`, `toRow`; `keys` held)
//   DropFiles  files from outside (`files`, their paths) dropped on a window that takes files
//   Close    the window's close box
//   Resize   the window's border dragged to `width` x `height` dialog units

#include <optional>
#include <string>
#include <vector>

#include "runtime/windows/control.h"
#include "runtime/windows/event.h"
#include "runtime/values/result.h"

namespace qrv {

class Window;

// A control as the user sees it.
struct ActControl {
    int id = 0;
    std::string equate;
    ControlKind kind = ControlKind::Prompt;
    Rect at;
    bool visible = false;
    bool enabled = false;
    bool readOnly = false;
    bool focusable = false;
    bool checked = false;
    bool immediate = false;  // reports each change as it is typed
    std::vector<std::string> items;  // a drop list's or combo's items
    int rowCount = 0;  // a list's rows and columns
    int columnCount = 0;
    bool tabHeadersHidden = false;  // a sheet whose tabs only the program brings to the front
    std::string dragId;
    std::string dropId;
};

struct ActWindow {
    bool resizable = false;
    bool takesFiles = false;
    int focus = 0;
    std::vector<ActControl> controls;

    const ActControl* find(int id) const;
};

// The window as it stands now.
ActWindow actWindowOf(const Window& window);

enum class ActType { Focus, Type, Edit, Press, Check, Choose, Key, Select, Header, Drag, DropFiles, Close, Resize };

struct UserAct {
    ActType type = ActType::Press;
    int control = 0;  // 0: none (a Key to the window, Close, Resize)
    std::string text{};
    int key = 0;
    bool on = false;
    int row = 0;
    int column = 0;
    int toControl = 0;
    int toRow = 0;
    int keys = 0;
    int width = 0;
    int height = 0;
    std::optional<int> x{}, y{};
    std::vector<std::string> files{};
    std::optional<std::pair<int, int>> selection{};  // a Key's: the control's text selected (Event::selection)
};

// Appends the events the act makes; a refusal appends nothing and says why.
Result eventsForAct(const ActWindow& window, const UserAct& act, std::vector<Event>& events);

}  // namespace qrv
