#pragma once
// The letter case of a text field: typed text turned into capitals, capitalised (the first letter
// of each word a capital) or left as typed. The user chooses it per field from the field's popup
// menu; the choice is kept per field name in the settings folder, and GETCASE reads and stores it
// as the forms call it:
//
//   GETCASE("000GLF:Description")  -> "UPR", "CAP", "DEF", or "" when no choice is stored
//   GETCASE("UPR" + field) / GETCASE("CAP" + field) / GETCASE("DEF" + field)  stores the choice
//
// Without a stored choice the field keeps the letter case its window gives it.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace qrv {

enum class LetterCase { AsTyped, Capitalized, Capitals };

std::string_view letterCaseCode(LetterCase c);  // "DEF", "CAP", "UPR"
std::optional<LetterCase> letterCaseFromCode(std::string_view code);  // none for another code

// The text in the letter case: capitals, the first letter of every word a capital (the other
// letters as typed), or unchanged. A word starts after a blank or a sign other than an apostrophe.
std::string applyLetterCase(LetterCase c, std::string_view text);
std::string capitalizeWords(std::string_view text);

// The case a field has: the stored choice, else the control's own (upper-case attribute before
// capitalise attribute).
LetterCase effectiveLetterCase(std::optional<LetterCase> stored, bool upperAttribute, bool capitalizeAttribute);

// The field's case menu: "small text", "Capitalized Text", "ALL CAPS", each behind three blanks,
// except the current choice, which stands behind a bullet and one blank.
std::array<std::string, 3> letterCaseMenuItems(LetterCase current);
// The case a menu choice (1..3) stands for; none when nothing was chosen.
std::optional<LetterCase> letterCaseFromMenuChoice(int choice);

// The choices of every field, kept in a settings file (runtime/files/ini_file.h: section kSection, one
// entry per field name; names compare regardless of letter case).
class LetterCaseStore {
public:
    static constexpr std::string_view kFileName = "LetterCase.ini";
    static constexpr std::string_view kSection = "Letter Case";
    static constexpr size_t kMaxFieldNameChars = 100;

    explicit LetterCaseStore(std::filesystem::path file) : file_(std::move(file)) {}
    // The store in a settings folder.
    static LetterCaseStore inFolder(std::string_view settingsFolder);

    const std::filesystem::path& file() const { return file_; }

    std::optional<LetterCase> find(std::string_view fieldName) const;
    // False when the field name cannot be a settings entry (blank, too long, line breaks, '=',
    // brackets) or the file cannot be written; the file is then unchanged.
    bool store(std::string_view fieldName, LetterCase c);

private:
    std::filesystem::path file_;
};

// GETCASE(code + field name) in the settings folder INIPATH: "000" asks for the stored choice,
// "UPR", "CAP" and "DEF" store one (and give it back; "" when it could not be stored). Any other
// request gives "".
std::string GETCASE(std::string_view request);
// The same over a given settings folder.
std::string getCaseIn(std::string_view settingsFolder, std::string_view request);

}  // namespace qrv
