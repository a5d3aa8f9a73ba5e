/*
 * Turns an act sent by the browser as JSON into window events. eventsForAct reads the act into a
 * UserAct, rebuilds from the snapshot the ActWindow it is judged against, and hands both to the
 * overload that takes these plain types. A json exception raised on the way becomes a failed
 * Result, so the caller sees a refusal and not an exception.
 */
#include "host/web/web_act.h"

#include <algorithm>

#include "runtime/windows/user_act.h"

namespace qrv {
namespace {

using nlohmann::json;

// A field that is missing or not an integer counts as `otherwise`: {"row": "3"} gives 0, not an
// error.
int intOf(const json& j, const char* name, int otherwise = 0) {
    return j.contains(name) && j[name].is_number_integer() ? j[name].get<int>() : otherwise;
}

std::string textOf(const json& j, const char* name) {
    return j.contains(name) && j[name].is_string() ? j[name].get<std::string>() : std::string();
}

// The window as the user saw it: the snapshot the display sent.
ActWindow windowSeen(const json& window) {
    ActWindow w;
    w.resizable = window.value("resizable", false);
    w.takesFiles = window.value("takesFiles", false);
    w.focus = window.value("focus", 0);
    // The keys read with [] must be in the snapshot, because operator[] on a const json does not
    // check for a missing key; value() supplies a default for the optional ones.
    for (const json& c : window["controls"]) {
        ActControl a;
        a.id = c["id"].get<int>();
        a.equate = c["equate"].get<std::string>();
        // A kind name that is not known is treated as a Prompt.
        a.kind = kindNamed(c["kind"].get<std::string>()).value_or(ControlKind::Prompt);
        a.at = {c["at"]["x"].get<int>(), c["at"]["y"].get<int>(), c["at"]["w"].get<int>(), c["at"]["h"].get<int>()};
        a.visible = c["visible"].get<bool>();
        a.enabled = c["enabled"].get<bool>();
        a.readOnly = c["readOnly"].get<bool>();
        a.focusable = c["focusable"].get<bool>();
        a.checked = c.value("checked", false);
        a.immediate = c.value("immediate", false);
        for (const json& t : c.value("items", json::array())) a.items.push_back(t.get<std::string>());
        a.rowCount = c.value("rowCount", 0);
        a.columnCount = static_cast<int>(c.value("columns", json::array()).size());
        a.tabHeadersHidden = c.value("tabHeadersHidden", false);
        a.dragId = c.value("dragId", "");
        a.dropId = c.value("dropId", "");
        w.controls.push_back(std::move(a));
    }
    return w;
}

struct ActName {
    const char* name;
    ActType type;
};
// The names the browser uses for the acts; actOf needs an exact match, and a name not in this
// table is refused.
constexpr ActName kActs[] = {{"focus", ActType::Focus},  {"type", ActType::Type},      {"edit", ActType::Edit},
                             {"press", ActType::Press},  {"check", ActType::Check},    {"choose", ActType::Choose},
                             {"key", ActType::Key},      {"select", ActType::Select},  {"header", ActType::Header},
                             {"drag", ActType::Drag},    {"drop", ActType::DropFiles}, {"close", ActType::Close},
                             {"resize", ActType::Resize}};

std::optional<UserAct> actOf(const json& act) {
    const std::string type = textOf(act, "type");
    const auto named =
        std::find_if(std::begin(kActs), std::end(kActs), [&](const ActName& a) { return type == a.name; });
    if (named == std::end(kActs)) return std::nullopt;
    UserAct a;
    a.type = named->type;
    a.control = intOf(act, "control");
    a.text = textOf(act, "text");
    a.key = intOf(act, "key");
    // Unlike intOf and textOf, value() throws when the field is there with another type, so {"on":
    // 1} ends in the caller's catch as an unreadable act.
    a.on = act.value("on", false);
    a.row = intOf(act, "row");
    a.column = intOf(act, "column");
    a.toControl = intOf(act, "to");
    a.toRow = intOf(act, "toRow");
    a.keys = intOf(act, "keys");
    a.width = intOf(act, "width");
    a.height = intOf(act, "height");
    // Set only when sent, so that an act without a position keeps UserAct's own initial values.
    if (act.contains("x") && act["x"].is_number_integer()) a.x = act["x"].get<int>();
    if (act.contains("y") && act["y"].is_number_integer()) a.y = act["y"].get<int>();
    // Taken only as two integers, such as [2, 5]; anything else leaves the selection unset and the
    // act still goes on.
    if (const json* s = act.contains("selection") ? &act["selection"] : nullptr;
        s && s->is_array() && s->size() == 2 && (*s)[0].is_number_integer() && (*s)[1].is_number_integer())
        a.selection = std::pair((*s)[0].get<int>(), (*s)[1].get<int>());
    for (const json& f : act.value("files", json::array()))
        if (f.is_string()) a.files.push_back(f.get<std::string>());
    // A key act that names no control goes to the window; one that names a wrong control is refused.
    if (a.type == ActType::Key && act.contains("control") && a.control == 0) a.control = -1;
    return a;
}

}  // namespace

Result eventsForAct(const json& window, const json& act, std::vector<Event>& events) {
    if (!act.is_object()) return Result::failed("The act cannot be read.");
    try {
        const std::optional<UserAct> a = actOf(act);
        if (!a) return Result::failed("There is no such act.");
        return eventsForAct(windowSeen(window), *a, events);
    } catch (const json::exception&) { return Result::failed("The act cannot be read."); }
}

}  // namespace qrv
