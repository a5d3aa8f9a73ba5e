/*
 * Turns a script of user acts into a list of ScriptAct values, checking the wording of each line
 * but not whether its controls exist. parseUserScript cuts the script into lines, looks the first
 * word up in kWords and hands the rest to parseAct, which takes arguments off the front of one
 * string_view until nothing may be left. A bad line throws ScriptError, so a caller gets the acts
 * of the whole script or none. keyCode and requestNamed translate names and also serve parseAct as
 * checks.
 */
#include "host/installation/user_script.h"

#include <array>
#include <charconv>
#include <utility>

#include "runtime/values/text.h"

namespace qrv {

namespace {

// Each is a single bit above 255, so a modifier can be OR-ed onto the code of a named key, a
// letter, a digit or F1 to F12 without changing it.
constexpr int kShift = 256, kCtrl = 512, kAlt = 1024;

struct Word {
    std::string_view word;
    ActKind kind;
};
// Read both ways: parseUserScript goes from word to kind, actWord from kind to word. A new act
// needs a row here, with the array's count raised, and a case in parseAct.
constexpr std::array<Word, 19> kWords = {{
    {"start", ActKind::Start},     {"press", ActKind::Press},
    {"type", ActKind::Type},       {"edit", ActKind::Edit},
    {"check", ActKind::Check},     {"choose", ActKind::Choose},
    {"tab", ActKind::Tab},         {"focus", ActKind::Focus},
    {"pick", ActKind::Pick},       {"dblclick", ActKind::DoubleClick},
    {"key", ActKind::Key},         {"answer", ActKind::Answer},
    {"dismiss", ActKind::Dismiss}, {"header", ActKind::Header},
    {"file", ActKind::File},       {"cancel", ActKind::Cancel},
    {"close", ActKind::Close},     {"show", ActKind::Show},
    {"wait", ActKind::Wait},
}};

struct NamedKey {
    std::string_view name;
    int code;
};
// Two names may share a code, as esc and escape do, since the lookup only goes from name to code.
constexpr std::array<NamedKey, 18> kKeys = {{
    {"backspace", 8},
    {"tab", 9},
    {"enter", 13},
    {"esc", 27},
    {"space", 32},
    {"pgup", 33},
    {"pgdn", 34},
    {"end", 35},
    {"home", 36},
    {"left", 37},
    {"up", 38},
    {"right", 39},
    {"down", 40},
    {"insert", 45},
    {"delete", 46},
    {"escape", 27},
    {"return", 13},
    {"quote", 222},
}};
constexpr int kF1 = 112;

// Counting the carriage return as a blank lets scripts with Windows line ends parse, as trim then
// drops it from the end of each line.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The first blank-separated word of `rest`, which keeps what follows it without the blanks between.
std::string_view takeWord(std::string_view& rest) {
    // With rest "?GLF:Description January 2025" the word is ?GLF:Description and rest becomes
    // "January 2025", whose inner blank stays. An empty rest gives an empty word, which callers
    // test for.
    size_t end = 0;
    while (end < rest.size() && !isBlank(rest[end])) ++end;
    std::string_view w = rest.substr(0, end);
    rest = trim(rest.substr(end));
    return w;
}

// Text that does not start with a quote is taken as it stands, quotes inside it included. Quoted
// text loses its outer quotes and each doubled quote becomes one: "say ""hi""" gives say "hi", and
// "" gives an empty text.
std::string textArgument(std::string_view rest, int line) {
    if (rest.empty() || rest.front() != '"') return std::string(rest);
    // The length test refuses a lone quote, which would otherwise count as both the opening and
    // the closing one.
    if (rest.size() < 2 || rest.back() != '"') throw ScriptError(line, "a quoted text must end with a quote");
    std::string out;
    std::string_view inner = rest.substr(1, rest.size() - 2);
    for (size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] == '"') {
            if (i + 1 >= inner.size() || inner[i + 1] != '"')
                throw ScriptError(line, "a quote inside a quoted text is written twice");
            ++i;
        }
        out += inner[i];
    }
    return out;
}

int rowNumber(std::string_view w, std::string_view what, int line) {
    int row = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), row);
    // The conversion must use up the whole word: for 3x it stops before the x and end falls short,
    // while a number too large for an int sets ec.
    if (w.empty() || ec != std::errc() || end != w.data() + w.size() || row < 1)
        throw ScriptError(line, "the " + std::string(what) + " must be a number from 1: \"" + std::string(w) + "\"");
    return row;
}

std::string requireEquate(std::string_view& rest, std::string_view word, int line) {
    std::string_view e = takeWord(rest);
    if (e.empty() || e.front() != '?')
        throw ScriptError(line, std::string(word) + " needs a control's equate, such as ?OK");
    return std::string(e);
}

void requireEnd(std::string_view rest, std::string_view word, int line) {
    if (!rest.empty())
        throw ScriptError(line, std::string(word) + " takes no more than that: \"" + std::string(rest) + "\"");
}

ScriptAct parseAct(ActKind kind, std::string_view word, std::string_view rest, int line) {
    ScriptAct act;
    act.line = line;
    act.kind = kind;
    switch (kind) {
        case ActKind::Start: {
            std::string_view name = takeWord(rest);
            if (name.empty()) throw ScriptError(line, "start needs the exported name of a procedure");
            act.target = upper(name);
            std::string_view request = takeWord(rest);
            // No request gives 0 and passes; only an unknown name gives a negative code. The act
            // stores the name in small letters, not the code.
            if (!request.empty() && requestNamed(request) < 0)
                throw ScriptError(
                    line, "unknown request \"" + std::string(request) + "\" (insert, change, delete, select or view)");
            act.text = lower(request);
            requireEnd(rest, word, line);
            break;
        }
        case ActKind::Press:
        case ActKind::Focus:
            act.target = requireEquate(rest, word, line);
            requireEnd(rest, word, line);
            break;
        case ActKind::Type:
        case ActKind::Edit:
        case ActKind::Choose:
            act.target = requireEquate(rest, word, line);
            // A bare type or edit is allowed and gives an empty text; choose must have something
            // after the equate.
            if (kind == ActKind::Choose && rest.empty()) throw ScriptError(line, "choose needs the item to choose");
            act.text = textArgument(rest, line);
            break;
        case ActKind::Tab:
            act.target = requireEquate(rest, word, line);
            if (rest.empty()) throw ScriptError(line, "tab needs the caption of the tab, such as Notes");
            act.text = textArgument(rest, line);
            break;
        case ActKind::Check: {
            act.target = requireEquate(rest, word, line);
            std::string_view state = takeWord(rest);
            if (sameTextNoCase(state, "on")) act.number = 1;
            else if (sameTextNoCase(state, "off")) act.number = 0;
            else throw ScriptError(line, "check needs on or off");
            requireEnd(rest, word, line);
            break;
        }
        case ActKind::Pick:
        case ActKind::DoubleClick:
        case ActKind::Header: {
            act.target = requireEquate(rest, word, line);
            act.number = rowNumber(takeWord(rest), kind == ActKind::Header ? "column" : "row", line);
            // A word after the row of dblclick is left in rest for requireEnd to refuse.
            if (kind != ActKind::DoubleClick && !rest.empty()) {
                const std::string_view held = takeWord(rest);
                if (sameTextNoCase(held, "shift")) act.keys = kShift;
                else if (sameTextNoCase(held, "ctrl") && kind == ActKind::Pick) act.keys = kCtrl;
                else
                    throw ScriptError(line, kind == ActKind::Pick ? "pick takes shift or ctrl after the row"
                                                                  : "header takes shift after the column");
            }
            requireEnd(rest, word, line);
            break;
        }
        case ActKind::File:
            if (rest.empty()) throw ScriptError(line, "file needs the path of the file, or use cancel");
            act.text = textArgument(rest, line);
            break;
        case ActKind::Key: {
            // Only a leading ? marks the optional control; without it target stays empty.
            if (!rest.empty() && rest.front() == '?') act.target = std::string(takeWord(rest));
            std::string_view name = takeWord(rest);
            if (name.empty()) throw ScriptError(line, "key needs the name of a key, such as Enter or F2");
            // keyCode serves only as a check here; the act keeps the name as written, for example
            // Ctrl+F2.
            if (keyCode(name) < 0) throw ScriptError(line, "unknown key \"" + std::string(name) + "\"");
            act.text = std::string(name);
            requireEnd(rest, word, line);
            break;
        }
        case ActKind::Answer:
            if (rest.empty()) throw ScriptError(line, "answer needs the text of a button");
            act.text = textArgument(rest, line);
            break;
        case ActKind::Dismiss:
        case ActKind::Cancel:
        case ActKind::Close:
        case ActKind::Show:
        case ActKind::Wait: requireEnd(rest, word, line); break;
    }
    return act;
}

}  // namespace

std::string_view actWord(ActKind kind) {
    for (const Word& w : kWords)
        if (w.kind == kind) return w.word;
    return {};
}

int requestNamed(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, int>, 5> kRequests = {
        {{"insert", 1}, {"change", 2}, {"delete", 3}, {"select", 4}, {"view", 6}}};
    if (name.empty()) return 0;
    for (const auto& [n, code] : kRequests)
        if (sameTextNoCase(name, n)) return code;
    return -1;
}

// Strips modifiers in any order, then resolves the key that is left. For Ctrl+Shift+F2 the
// prefixes give 512 and 256, F2 gives 112 + 2 - 1 = 113, and the result is 881.
int keyCode(std::string_view name) {
    struct Modifier {
        std::string_view prefix;
        int code;
    };
    static constexpr std::array<Modifier, 3> kModifiers = {{{"ctrl+", kCtrl}, {"alt+", kAlt}, {"shift+", kShift}}};
    int modifiers = 0;
    // Repeats until a pass strips nothing, because Shift+Ctrl+A loses shift+ only at the end of
    // the first pass and ctrl+ in the second.
    for (bool stripped = true; stripped;) {
        stripped = false;
        // A name that is only a prefix, such as Ctrl+, is not stripped and ends as unknown.
        for (const Modifier& m : kModifiers)
            if (name.size() > m.prefix.size() && sameTextNoCase(name.substr(0, m.prefix.size()), m.prefix)) {
                modifiers |= m.code;
                name.remove_prefix(m.prefix.size());
                stripped = true;
            }
    }
    if (name.empty()) return -1;
    for (const NamedKey& k : kKeys)
        if (sameTextNoCase(name, k.name)) return modifiers | k.code;
    if (name.size() == 1) {
        char c = name.front();
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return modifiers | c;
        return -1;
    }
    if ((name.front() == 'F' || name.front() == 'f') && name.size() <= 3) {
        int n = 0;
        auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
        if (ec == std::errc() && end == name.data() + name.size() && n >= 1 && n <= 12)
            return modifiers | (kF1 + n - 1);
    }
    return -1;
}

std::vector<ScriptAct> parseUserScript(std::string_view script) {
    std::vector<ScriptAct> acts;
    int line = 0;
    while (!script.empty() || line == 0) {
        // Blank lines and comments count too, so the number in a ScriptError matches the script's
        // own lines.
        ++line;
        size_t nl = script.find('\n');
        std::string_view text = trim(script.substr(0, nl));
        script = nl == std::string_view::npos ? std::string_view() : script.substr(nl + 1);
        if (text.empty() || text.front() == '#') continue;
        std::string_view rest = text;
        std::string_view word = takeWord(rest);
        const Word* found = nullptr;
        for (const Word& w : kWords)
            if (sameTextNoCase(word, w.word)) found = &w;
        if (!found) throw ScriptError(line, "unknown act \"" + std::string(word) + "\"");
        acts.push_back(parseAct(found->kind, found->word, rest, line));
    }
    return acts;
}

}  // namespace qrv
