#include "host/web/window_snapshot.h"

#include <algorithm>
#include <cstdio>

#include "host/installation/shown_picture.h"
#include "runtime/windows/control.h"
#include "runtime/values/picture.h"
#include "runtime/windows/window.h"

namespace qrv {
namespace {

using nlohmann::json;

// Objects are filled one member at a time: a brace list would copy every member (and what it holds)
// once more, and a window is snapshot before each event it waits for.
json rectJson(Rect r) {
    json out;
    out["x"] = r.x;
    out["y"] = r.y;
    out["w"] = r.w;
    out["h"] = r.h;
    return out;
}

// Colours are the runtime's numbers (blue, green, red bytes); the browser takes "#rrggbb". The
// system's colours (top bit set) and the control's own are left to the browser's style.
json colourJson(int colour) {
    if (colour < 0) return nullptr;
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return text;
}

json coloursJson(const Colours& c) {
    json out;
    out["fg"] = colourJson(c.foreground);
    out["bg"] = colourJson(c.background);
    out["selFg"] = colourJson(c.selectedForeground);
    out["selBg"] = colourJson(c.selectedBackground);
    return out;
}

json fontJson(const Font& f) {
    json out;
    out["name"] = f.name;
    out["size"] = f.size;
    out["color"] = colourJson(f.color);
    out["style"] = f.style;
    return out;
}

json cellStyleJson(const CellStyle& s) {
    if (s.foreground < 0 && s.background < 0 && s.icon <= 0 && !s.bold) return nullptr;
    json out;
    out["fg"] = colourJson(s.foreground);
    out["bg"] = colourJson(s.background);
    if (s.icon > 0) out["icon"] = s.icon;
    if (s.bold) out["bold"] = true;
    return out;
}

void addList(json& out, const Control& c) {
    json columns = json::array();
    for (const ListColumn& col : c.listColumns()) {
        json column;
        column["header"] = col.header;
        column["width"] = col.width;
        column["right"] = col.right || isNumberPicture(col.picture);
        if (col.headerLeft) column["headerLeft"] = true;
        column["iconOnly"] = col.iconOnly;
        // A display makes such a column as wide as its widest value; free text may be cut.
        column["whole"] = !col.iconOnly && (col.whole || isWholeValuePicture(col.picture));
        if (!col.group.empty()) column["group"] = col.group;
        columns.push_back(std::move(column));
    }
    out["columns"] = std::move(columns);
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
    out["rows"] = std::move(cells);
    out["cellStyles"] = std::move(styles);
    out["selected"] = c.selectedRow();
}

// What an editing control takes: how many characters, whether numbers (aligned right), and
// whether what is typed stays hidden (its text never leaves the host, nor where in it the caret
// stands). The text selected, as the procedure counts it (from 1, the end 0 for a caret alone), is
// where the caret goes when the field has the focus again after the host moved it (an edit of the
// field's menu).
void addEditing(json& out, const Control& c) {
    if (int length = c.inputLength(); length > 0) out["maxChars"] = length;
    out["numeric"] = isNumberPicture(c.picture());
    if (c.isPassword()) {
        out["password"] = true;
        out["text"] = "";
        return;
    }
    json selection = json::array();
    selection.push_back(c.selStart());
    selection.push_back(c.selEnd());
    out["textSelection"] = std::move(selection);
}

// A picture file the image shows is fetched by the browser (/api/picture); a file that is none
// says so.
void addPicture(json& out, const Control& c) {
    const ShownPicture shown = shownPicture(c);
    if (shown.kind == ShownPicture::Kind::NotAPicture) out["picture"] = describePicture(shown);
    if (shown.kind != ShownPicture::Kind::Picture) return;
    out["picture"] = describePicture(shown);
    out["pictureFile"] = true;
}

}  // namespace

json controlSnapshot(const Control& c) {
    json out;
    out["id"] = c.id();
    out["equate"] = c.equate();
    out["kind"] = kindName(c.kind());
    out["text"] = c.text();
    out["at"] = rectJson(c.at());
    out["parent"] = c.parentId();
    out["visible"] = c.visible();
    out["hidden"] = c.hidden();  // its own flag; "visible" also counts what encloses it
    out["enabled"] = c.enabled();
    out["readOnly"] = c.isReadOnly();
    out["focusable"] = c.takesFocus();
    out["default"] = c.isDefault();
    out["required"] = c.isRequired();
    out["upper"] = c.isUpper();
    out["tip"] = c.tip();
    if (!c.status().empty()) out["status"] = c.status();  // the status bar's line while pointed at or focused
    out["colours"] = coloursJson(c.colours());
    out["font"] = fontJson(c.font());
    if (!c.dragId().empty()) out["dragId"] = c.dragId();  // a drag area, or a list's rows
    if (!c.dropId().empty()) out["dropId"] = c.dropId();
    if (!c.icon().empty()) out["icon"] = c.icon();
    if (c.edits()) addEditing(out, c);
    if (c.isImmediate()) out["immediate"] = true;  // each change is sent as it is typed
    if (c.hasHandCursor()) out["cursor"] = "hand";
    if (c.besideId()) out["beside"] = c.besideId();  // laid out on that control's row, after it
    if (c.cellList()) {  // an entry standing over a list's cell while it edits it
        json cell;
        cell["list"] = c.cellList();
        cell["column"] = c.cellColumn();
        out["cell"] = std::move(cell);
    }
    switch (c.kind()) {
        case ControlKind::Check:
        case ControlKind::Radio: out["checked"] = c.checked(); break;
        case ControlKind::DropList:
        case ControlKind::Combo:
        case ControlKind::DropCombo:
            out["items"] = c.itemTexts();
            if (!c.itemCells().empty()) out["itemCells"] = c.itemCells();
            break;
        case ControlKind::Spin:
        case ControlKind::Progress:
            out["low"] = c.low();
            out["high"] = c.high();
            out["step"] = c.step();
            out["progress"] = c.progress();
            break;
        case ControlKind::Sheet:
            out["currentTab"] = c.currentTab();
            if (c.tabHeadersHidden()) out["tabHeadersHidden"] = true;
            break;
        case ControlKind::Image: addPicture(out, c); break;
        case ControlKind::List: addList(out, c); break;
        default: break;
    }
    return out;
}

json windowSnapshot(const Window& w) {
    json controls = json::array();
    for (const auto& c : w.controls()) controls.push_back(controlSnapshot(*c));
    json out;
    out["title"] = w.title();
    out["at"] = rectJson(w.at());
    out["resizable"] = w.resizable();
    if (w.takesFiles()) out["takesFiles"] = true;
    out["focus"] = w.focus();
    out["selects"] = w.selectCount();  // grows each time the procedure puts the focus somewhere
    out["busy"] = w.busy();
    out["font"] = fontJson(w.font());
    out["controls"] = std::move(controls);
    if (w.resizable()) {
        const SizeLimits& l = w.sizeLimits();
        json limits;
        limits["minWidth"] = l.minWidth;
        limits["minHeight"] = l.minHeight;
        limits["maxWidth"] = l.maxWidth;
        limits["maxHeight"] = l.maxHeight;
        out["limits"] = std::move(limits);
    }
    return out;
}

}  // namespace qrv
