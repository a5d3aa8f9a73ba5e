#include "host/installation/screen_text.h"

#include <algorithm>
#include <sstream>

#include "host/installation/shown_picture.h"
#include "runtime/windows/control.h"
#include "runtime/windows/message_box.h"
#include "runtime/windows/ui_driver.h"
#include "runtime/windows/window.h"

namespace qrv {

namespace {

// Decoration a user does not read, and tabs, which show on their sheet's line. An image has a line
// when it shows a file (what the file is: a picture of a type and size, or not a picture); a group
// or option when it has a caption (without one it draws nothing, only holding its controls).
bool hasNoLineOfItsOwn(const Control& c) {
    const ControlKind k = c.kind();
    if ((k == ControlKind::Group || k == ControlKind::Option) && c.text().empty()) return true;
    if (k == ControlKind::Image) {
        const ShownPicture::Kind shown = shownPicture(c).kind;
        return shown != ShownPicture::Kind::Picture && shown != ShownPicture::Kind::NotAPicture;
    }
    return k == ControlKind::Box || k == ControlKind::Panel || k == ControlKind::Line || k == ControlKind::Region ||
           k == ControlKind::Tab;
}

// Each group heading over its columns: `group "Amount" over Unmarked | Marked`.
void writeColumnGroups(std::ostream& out, const std::vector<ListColumn>& columns) {
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].group.empty() || (i > 0 && columns[i - 1].group == columns[i].group)) continue;
        out << "group \"" << columns[i].group << "\" over ";
        for (size_t j = i; j < columns.size() && columns[j].group == columns[i].group; ++j)
            out << (j > i ? " | " : "") << columns[j].header;
        out << "\n    ";
    }
}

void writeList(std::ostream& out, const Control& c) {
    out << " (" << c.rowCount() << (c.rowCount() == 1 ? " row" : " rows");
    if (c.selectedRow() > 0) out << ", row " << c.selectedRow() << " highlighted";
    out << ")\n    ";
    const auto& columns = c.listColumns();
    writeColumnGroups(out, columns);
    for (size_t i = 0; i < columns.size(); ++i) out << (i ? " | " : "") << columns[i].header;
    int shown = std::min(c.rowCount(), kMaxListRowsShown);
    for (int r = 1; r <= shown; ++r) {
        out << "\n    " << r << (r == c.selectedRow() ? ">" : ":");
        for (int col = 1; col <= static_cast<int>(columns.size()); ++col)
            out << (col == 1 ? " " : " | ") << c.model()->cellText(r, col);
    }
    if (shown < c.rowCount()) out << "\n    ... " << (c.rowCount() - shown) << " more rows";
}

// The sheet's tabs a user can see, in order, the one in front marked; a sheet whose headers are
// hidden says so: its tabs are then brought to the front by the program alone.
void writeTabs(std::ostream& out, const Window& w, const Control& sheet) {
    out << (sheet.tabHeadersHidden() ? " tabs (headers hidden):" : " tabs:");
    for (const auto& t : w.controls()) {
        if (t->kind() != ControlKind::Tab || t->parentId() != sheet.id() || !t->visible()) continue;
        out << " [" << t->text() << "]";
        if (sheet.currentTab() == t->id()) out << " selected";
        if (!t->enabled()) out << " disabled";
    }
}

void writeControl(std::ostream& out, const Window& w, const Control& c) {
    out << "  " << kindName(c.kind());
    if (!c.equate().empty()) out << " " << c.equate();
    if (!c.text().empty()) out << " \"" << c.text() << "\"";
    if (c.kind() == ControlKind::Check || c.kind() == ControlKind::Radio) out << (c.checked() ? " [x]" : " [ ]");
    if (!c.enabled()) out << " disabled";
    if (c.isReadOnly()) out << " read-only";
    if (w.focus() == c.id()) out << " focus";
    if (c.kind() == ControlKind::List) writeList(out, c);
    if (c.kind() == ControlKind::Sheet) writeTabs(out, w, c);
    if (c.kind() == ControlKind::Image) out << ": " << describePicture(shownPicture(c));
    out << "\n";
}

std::string messageText(const MessageBox& m) {
    std::string text = "  message";
    if (!m.title.empty()) text += " \"" + m.title + "\"";
    text += ":";
    for (const std::string& line : m.lines()) text += "\n    " + line;
    text += "\n    buttons:";
    for (const std::string& b : m.buttons) text += " [" + withoutAccessKey(b) + "]";
    if (m.icon != Icon::None) text += "\n    icon: " + std::string(iconName(m.icon));
    // The button Enter presses, where there is a choice.
    if (m.buttons.size() > 1 && m.defaultButton >= 1 && m.defaultButton <= static_cast<int>(m.buttons.size()))
        text += "\n    default: [" + withoutAccessKey(m.buttons[m.defaultButton - 1]) + "]";
    return text + "\n";
}

}  // namespace

std::string windowText(const Window& w) {
    std::ostringstream out;
    out << "window \"" << w.title() << "\"\n";
    for (const auto& c : w.controls())
        if (c->visible() && !hasNoLineOfItsOwn(*c)) writeControl(out, w, *c);
    return out.str();
}

std::string fileDialogText(const HeadlessDisplay::Dialog& d) {
    if (d.kind == HeadlessDisplay::Dialog::Kind::Folder) return "folder dialog \"" + d.folder.title + "\"";
    std::string line = std::string(d.file.save ? "save" : "open") + " file dialog \"" + d.file.title + "\"";
    if (!d.file.filter.empty()) line += " (" + d.file.filter + ")";
    return line;
}

std::string screenText(const UiDriver& ui) {
    std::string out;
    for (const Window* w : ui.display().windows()) out += windowText(*w);
    if (ui.showsMessage()) out += messageText(ui.message());
    else if (ui.showsPopup()) {
        out += "  popup menu:";
        for (const std::string& item : ui.popupItems()) out += " [" + item + "]";
        out += "\n";
    } else if (ui.display().state() == HeadlessDisplay::State::Dialog) {
        const HeadlessDisplay::Dialog& d = ui.dialog();
        if (d.kind == HeadlessDisplay::Dialog::Kind::File || d.kind == HeadlessDisplay::Dialog::Kind::Folder)
            out += "  " + fileDialogText(d) + "\n";
    }
    return out.empty() ? "(no window is open)\n" : out;
}

}  // namespace qrv
