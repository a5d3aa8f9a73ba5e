#include "host/web/web_act.h"

#include <algorithm>

#include "runtime/message_box.h"

namespace qrv {
namespace {

using nlohmann::json;

const json* controlOf(const json& window, int id) {
    for (const json& c : window["controls"])
        if (c["id"].get<int>() == id) return &c;
    return nullptr;
}

bool is(const json& c, std::initializer_list<const char*> kinds) {
    std::string kind = c["kind"].get<std::string>();
    for (const char* k : kinds)
        if (kind == k) return true;
    return false;
}

int intOf(const json& act, const char* name, int otherwise = 0) {
    return act.contains(name) && act[name].is_number_integer() ? act[name].get<int>() : otherwise;
}

std::string textOf(const json& act, const char* name) {
    return act.contains(name) && act[name].is_string() ? act[name].get<std::string>() : std::string();
}

Event eventFor(int code, const json& c) {
    Event e;
    e.code = code;
    e.control = c["id"].get<int>();
    return e;
}

void centre(Event& e, const json& c) {
    e.x = c["at"]["x"].get<int>() + c["at"]["w"].get<int>() / 2;
    e.y = c["at"]["y"].get<int>() + c["at"]["h"].get<int>() / 2;
}

bool takesDrop(const json& target, const json& source) {
    std::string dragId = source.value("dragId", "");
    if (dragId.empty()) return false;
    for (const std::string& id : splitAtBars(target.value("dropId", "")))
        if (id == dragId) return true;
    return false;
}

// The control an act names, when a user could reach it.
std::string usable(const json& window, const json& act, const json*& c) {
    c = controlOf(window, intOf(act, "control"));
    if (!c) return "There is no such control.";
    if (!(*c)["visible"].get<bool>()) return (*c)["equate"].get<std::string>() + " is hidden.";
    if (!(*c)["enabled"].get<bool>()) return (*c)["equate"].get<std::string>() + " is disabled.";
    return "";
}

// Sizes are 16-bit in the runtime: anything beyond, or nothing at all, no window can take.
constexpr int kMostSize = 32767;

std::string resize(const json& window, const json& act, std::vector<Event>& out) {
    if (!window.value("resizable", false)) return "This window cannot be resized.";
    Event e;
    e.code = Ev::Sized;
    e.width = intOf(act, "width");
    e.height = intOf(act, "height");
    if (e.width < 1 || e.height < 1 || e.width > kMostSize || e.height > kMostSize) return "The window cannot take that size.";
    out.push_back(e);
    return "";
}

std::string build(const json& window, const json& act, std::vector<Event>& out) {
    std::string type = textOf(act, "type");
    if (type == "resize") return resize(window, act, out);
    if (type == "close") {
        Event e;
        e.code = Ev::CloseWindow;
        out.push_back(e);
        return "";
    }
    if (type == "key" && !act.contains("control")) {
        Event e;
        e.code = Ev::KeyPress;
        e.key = intOf(act, "key");
        if (e.key <= 0) return "There is no such key.";
        e.x = intOf(act, "x", -1);
        e.y = intOf(act, "y", -1);
        out.push_back(e);
        return "";
    }
    static const std::vector<std::string> known{"focus", "press", "type", "check", "choose", "key", "select", "header", "drag"};
    if (std::find(known.begin(), known.end(), type) == known.end()) return "There is no such act.";
    const json* c = nullptr;
    if (std::string why = usable(window, act, c); !why.empty()) return why;
    const json& control = *c;
    int focus = window.value("focus", 0);
    auto focusFirst = [&] {
        if (control["focusable"].get<bool>() && focus != control["id"].get<int>()) out.push_back(eventFor(Ev::Selected, control));
    };
    if (type == "focus") {
        if (!control["focusable"].get<bool>()) return "That control cannot take the focus.";
        out.push_back(eventFor(Ev::Selected, control));
    } else if (type == "press") {
        if (!is(control, {"button", "toolbutton", "item", "check", "radio"})) return "That is not a button.";
        out.push_back(eventFor(Ev::Accepted, control));
    } else if (type == "type") {
        if (!is(control, {"entry", "text", "spin", "combo", "dropcombo", "droplist", "richtext", "list"}))
            return "That control takes no typing.";
        if (control["readOnly"].get<bool>()) return "That control is read-only.";
        int leftWith = intOf(act, "key");
        if (leftWith != 0 && leftWith != Key::Tab && leftWith != Key::ShiftTab && leftWith != Key::Enter)
            return "Text is left with Tab, Shift+Tab or Enter.";
        focusFirst();
        Event e = eventFor(Ev::Accepted, control);
        e.input = textOf(act, "text");
        e.key = leftWith;   // the window takes the key once the procedure has taken the text
        out.push_back(e);
    } else if (type == "check") {
        if (!is(control, {"check"})) return "That is not a check box.";
        Event e = eventFor(Ev::Accepted, control);
        e.input = act.value("on", false) ? "1" : "0";
        out.push_back(e);
    } else if (type == "choose") {
        if (!is(control, {"droplist", "combo", "dropcombo"})) return "That control offers no items.";
        std::string item = textOf(act, "text");
        bool offered = false;
        for (const json& t : control.value("items", json::array())) offered = offered || t.get<std::string>() == item;
        if (!offered) return "That item is not offered.";
        focusFirst();
        Event e = eventFor(Ev::Accepted, control);
        e.input = item;
        out.push_back(e);
    } else if (type == "key") {
        Event e = eventFor(Ev::KeyPress, control);
        e.key = intOf(act, "key");
        if (e.key <= 0) return "There is no such key.";
        if (Key::isMouse(e.key)) {
            centre(e, control);
            e.x = intOf(act, "x", e.x);
            e.y = intOf(act, "y", e.y);
        } else {
            focusFirst();
        }
        out.push_back(e);
    } else if (type == "select") {
        int row = intOf(act, "row");
        int column = intOf(act, "column", 0);   // the column of a row clicked with the mouse
        if (is(control, {"list"})) {
            if (row < 1 || row > control.value("rowCount", 0)) return "The list has no such row.";
            if (column < 0 || column > static_cast<int>(control["columns"].size())) return "The list has no such column.";
        } else if (!is(control, {"sheet"}) || row < 1 || column != 0) {
            return "That control has no rows.";
        }
        focusFirst();
        Event e = eventFor(Ev::NewSelection, control);
        e.row = row;
        if (column) {
            e.column = column;
            e.key = Key::MouseLeft;
        }
        out.push_back(e);
    } else if (type == "header") {
        int column = intOf(act, "column");
        if (!is(control, {"list"}) || column < 1 || column > static_cast<int>(control["columns"].size()))
            return "The list has no such column.";
        Event e = eventFor(Ev::HeaderPressed, control);
        e.column = column;
        out.push_back(e);
    } else if (type == "drag") {
        json toAct{{"control", intOf(act, "to")}};
        const json* target = nullptr;
        if (std::string why = usable(window, toAct, target); !why.empty()) return why;
        if (!takesDrop(*target, control)) return "That list takes no drop from there.";
        Event drag = eventFor(Ev::Drag, control);
        drag.row = intOf(act, "row");
        Event drop = eventFor(Ev::Drop, *target);
        drop.row = intOf(act, "toRow");
        drop.key = intOf(act, "keys") & (Key::Ctrl | Key::Shift);   // the keys held at the drop, nothing else
        out.push_back(drag);
        out.push_back(drop);
    } else {
        return "There is no such act.";
    }
    return "";
}

}  // namespace

std::string eventsForAct(const json& window, const json& act, std::vector<Event>& events) {
    if (!act.is_object()) return "The act cannot be read.";
    std::vector<Event> out;
    std::string refusal;
    try {
        refusal = build(window, act, out);
    } catch (const json::exception&) {
        refusal = "The act cannot be read.";
    }
    if (refusal.empty()) events.insert(events.end(), out.begin(), out.end());
    return refusal;
}

}  // namespace qrv
