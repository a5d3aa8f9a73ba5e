/*
 * Turns text into a field's letter case and keeps the user's choice per field name in a settings
 * file. A request is a three-character code with the field name right behind it; getCaseIn splits
 * the two and either looks the name up or writes the code under it. Codes and menu positions are
 * turned into LetterCase values here, and an unknown one gives an empty optional, not a default.
 * The store holds only the file's path, so each lookup or write opens its own IniFile.
 */
#include "suite/services/letter_case.h"

#include <algorithm>

#include "suite/services/session_globals.h"
#include "runtime/files/ini_file.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

// Bytes in a UTF-8 character, told from its first byte: 0xC3 >> 5 is 6, so 2; 0xE2 >> 4 is 14, so
// 3. A stray continuation byte counts as 1, so a loop stepping by this length always moves on.
size_t sequenceLength(unsigned char c) {
    return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
}

// Whether a word goes on after this character: letters, digits, apostrophes and every character
// beyond ASCII.
bool continuesWord(unsigned char c) {
    return c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '\'';
}

// The settings file refuses names that cannot be entries (line breaks, '=', brackets).
bool isFieldName(std::string_view name) {
    return !name.empty() && charCount(name) <= LetterCaseStore::kMaxFieldNameChars;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string_view letterCaseCode(LetterCase c) {
    switch (c) {
        case LetterCase::Capitals: return "UPR";
        case LetterCase::Capitalized: return "CAP";
        case LetterCase::AsTyped: break;
    }
    return "DEF";
}

// Blanks around the code and its letter case are ignored, so " cap" gives Capitalized.
std::optional<LetterCase> letterCaseFromCode(std::string_view code) {
    const std::string c = upper(trimmed(code));
    if (c == "UPR") return LetterCase::Capitals;
    if (c == "CAP") return LetterCase::Capitalized;
    if (c == "DEF") return LetterCase::AsTyped;
    return std::nullopt;
}

// Raises a character only when the one before it does not continue a word: "o'neil-smith 2nd"
// gives "O'neil-Smith 2nd", because the apostrophe and the digit continue a word and the hyphen
// does not.
std::string capitalizeWords(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inWord = false;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A character cut short at the end of the text is taken as far as it goes, so i ends
        // exactly at the size.
        const size_t len = std::min(sequenceLength(c), text.size() - i);
        const std::string_view ch = text.substr(i, len);
        out += inWord ? std::string(ch) : upper(ch);
        inWord = continuesWord(c);
        i += len;
    }
    return out;
}

std::string applyLetterCase(LetterCase c, std::string_view text) {
    switch (c) {
        case LetterCase::Capitals: return upper(text);
        case LetterCase::Capitalized: return capitalizeWords(text);
        case LetterCase::AsTyped: break;
    }
    return std::string(text);
}

LetterCase effectiveLetterCase(std::optional<LetterCase> stored, bool upperAttribute, bool capitalizeAttribute) {
    if (stored) return *stored;
    if (upperAttribute) return LetterCase::Capitals;
    if (capitalizeAttribute) return LetterCase::Capitalized;
    return LetterCase::AsTyped;
}

// The order is tied to letterCaseFromMenuChoice, which reads the position counted from 1; change
// both together.
std::array<std::string, 3> letterCaseMenuItems(LetterCase current) {
    static constexpr std::string_view kBullet = "\xE2\x80\xA2 ";  // U+2022, the bullet of the Windows code page
    static constexpr std::string_view kPlain = "   ";
    const auto item = [&](LetterCase c, std::string_view text) {
        return std::string(c == current ? kBullet : kPlain) + std::string(text);
    };
    return {item(LetterCase::AsTyped, "small text"), item(LetterCase::Capitalized, "Capitalized Text"),
            item(LetterCase::Capitals, "ALL CAPS")};
}

std::optional<LetterCase> letterCaseFromMenuChoice(int choice) {
    switch (choice) {
        case 1: return LetterCase::AsTyped;
        case 2: return LetterCase::Capitalized;
        case 3: return LetterCase::Capitals;
        default: return std::nullopt;
    }
}

// ---- the store -------------------------------------------------------------------------------

LetterCaseStore LetterCaseStore::inFolder(std::string_view settingsFolder) {
    return LetterCaseStore(joinWindowsPath(clip(settingsFolder), kFileName));
}

// Trims the name just as store does, so both reach the same entry. An entry holding an unknown
// code reads as no choice.
std::optional<LetterCase> LetterCaseStore::find(std::string_view fieldName) const {
    const std::string_view name = trimmed(fieldName);
    if (!isFieldName(name)) return std::nullopt;
    const auto code = IniFile(file_).find(kSection, name);
    return code ? letterCaseFromCode(*code) : std::nullopt;
}

bool LetterCaseStore::store(std::string_view fieldName, LetterCase c) {
    const std::string_view name = trimmed(fieldName);
    if (!isFieldName(name)) return false;
    return IniFile(file_).write(kSection, name, letterCaseCode(c));
}

std::string getCaseIn(std::string_view settingsFolder, std::string_view request) {
    // The later substr(3) would throw on a request shorter than the code. Exactly three characters
    // pass, but leave an empty field name, which find and store refuse.
    if (request.size() < 3 || clip(settingsFolder).empty()) return "";
    const std::string_view code = request.substr(0, 3);
    const std::string_view field = request.substr(3);
    LetterCaseStore store = LetterCaseStore::inFolder(settingsFolder);
    // Handled before the conversion, because letterCaseFromCode does not know "000" and the
    // request would end as "".
    if (code == "000") {
        const auto stored = store.find(field);
        return stored ? std::string(letterCaseCode(*stored)) : "";
    }
    const auto wanted = letterCaseFromCode(code);
    if (!wanted || !store.store(field, *wanted)) return "";
    // Gives the code in its standard spelling: a request starting with "cap" answers "CAP".
    return std::string(letterCaseCode(*wanted));
}

std::string GETCASE(std::string_view request) { return getCaseIn(INIPATH.get().str(), request); }

}  // namespace qrv
