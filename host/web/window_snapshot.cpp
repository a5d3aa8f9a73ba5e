#include "host/web/window_snapshot.h"

#include <algorithm>
#include <cstdio>

#include "runtime/control.h"
#include "runtime/picture.h"
#include "runtime/window.h"

namespace qrv {
namespace {

using nlohmann::json;

json rectJson(Rect r) { return json{{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}}; }

// Colours are the runtime's numbers (blue, green, red bytes); the browser takes "#rrggbb". The
// system's colours (top bit set) and the control's own are left to the browser's style.
json colourJson(int colour) {
    if (colour < 0) return nullptr;
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return text;
}

json coloursJson(const Colours& c) {
    return json{{"fg", colourJson(c.foreground)},
                {"bg", colourJson(c.background)},
                {"selFg", colourJson(c.selectedForeground)},
                {"selBg", colourJson(c.selectedBackground)}};
}

json fontJson(const Font& f) {
    return json{{"name", f.name}, {"size", f.size}, {"color", colourJson(f.color)}, {"style", f.style}};
}

json cellStyleJson(const CellStyle& s) {
    if (s.foreground < 0 && s.background < 0 && s.icon <= 0 && !s.bold) return nullptr;
    json out{{"fg", colourJson(s.foreground)}, {"bg", colourJson(s.background)}};
    if (s.icon > 0) out["icon"] = s.icon;
    if (s.bold) out["bold"] = true;
    return out;
}

void addList(json& out, const Control& c) {
    json columns = json::array();
    for (const ListColumn& col : c.listColumns())
        columns.push_back(json{{"header", col.header},
                               {"width", col.width},
                               {"right", col.right || isNumberPicture(col.picture)},
                               {"iconOnly", col.iconOnly}});
    out["columns"] = columns;
    out["icons"] = c.listIcons();
    int rows = c.rowCount();
    out["rowCount"] = rows;
    json cells = json::array();
    json styles = json::array();
    int columnCount = static_cast<int>(c.listColumns().size());
    for (int r = 1; r <= std::min(rows, kSnapshotRowLimit); ++r) {
        json row = json::array();
        json rowStyles = json::array();
        for (int col = 1; col <= columnCount; ++col) {
            row.push_back(c.model()->cellText(r, col));
            rowStyles.push_back(cellStyleJson(c.model()->cellStyle(r, col)));
        }
        cells.push_back(std::move(row));
        styles.push_back(std::move(rowStyles));
    }
    out["rows"] = cells;
    out["cellStyles"] = styles;
    out["selected"] = c.selectedRow();
}

// What an editing control takes: how many characters, whether numbers (aligned right), and
// whether what is typed stays hidden (its text never leaves the host).
void addEditing(json& out, const Control& c) {
    if (int length = c.inputLength(); length > 0) out["maxChars"] = length;
    out["numeric"] = isNumberPicture(c.picture());
    if (c.isPassword()) {
        out["password"] = true;
        out["text"] = "";
    }
}

}  // namespace

json controlSnapshot(const Control& c) {
    json out{{"id", c.id()},
             {"equate", c.equate()},
             {"kind", kindName(c.kind())},
             {"text", c.text()},
             {"at", rectJson(c.at())},
             {"parent", c.parentId()},
             {"visible", c.visible()},
             {"hidden", c.hidden()},  // its own flag; "visible" also counts what encloses it
             {"enabled", c.enabled()},
             {"readOnly", c.isReadOnly()},
             {"focusable", c.takesFocus()},
             {"default", c.isDefault()},
             {"required", c.isRequired()},
             {"upper", c.isUpper()},
             {"tip", c.tip()},
             {"colours", coloursJson(c.colours())},
             {"font", fontJson(c.font())}};
    if (!c.dragId().empty()) out["dragId"] = c.dragId();  // a drag area, or a list's rows
    if (!c.dropId().empty()) out["dropId"] = c.dropId();
    if (!c.icon().empty()) out["icon"] = c.icon();
    if (c.edits()) addEditing(out, c);
    switch (c.kind()) {
        case ControlKind::Check:
        case ControlKind::Radio: out["checked"] = c.checked(); break;
        case ControlKind::DropList:
        case ControlKind::Combo:
        case ControlKind::DropCombo: out["items"] = c.itemTexts(); break;
        case ControlKind::Spin:
        case ControlKind::Progress:
            out["low"] = c.low();
            out["high"] = c.high();
            out["step"] = c.step();
            out["progress"] = c.progress();
            break;
        case ControlKind::Sheet: out["currentTab"] = c.currentTab(); break;
        case ControlKind::List: addList(out, c); break;
        default: break;
    }
    return out;
}

json windowSnapshot(const Window& w) {
    json controls = json::array();
    for (const auto& c : w.controls()) controls.push_back(controlSnapshot(*c));
    json out{
        {"title", w.title()}, {"at", rectJson(w.at())},     {"resizable", w.resizable()},
        {"focus", w.focus()}, {"selects", w.selectCount()},  // grows each time the procedure puts the focus somewhere
        {"busy", w.busy()},   {"font", fontJson(w.font())}, {"controls", std::move(controls)}};
    if (w.resizable()) {
        const SizeLimits& l = w.sizeLimits();
        out["limits"] = json{
            {"minWidth", l.minWidth}, {"minHeight", l.minHeight}, {"maxWidth", l.maxWidth}, {"maxHeight", l.maxHeight}};
    }
    return out;
}

}  // namespace qrv
