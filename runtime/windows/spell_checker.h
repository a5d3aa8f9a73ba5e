#pragma once
// Spell checking of the text of a field, on hunspell dictionaries (<language>.aff and
// <language>.dic in a dictionary folder).
//
// A text is checked word by word: a word is a run of letters, with apostrophes inside it
// ("don't"); hyphens, blanks and other punctuation separate words. Numbers and words holding a
// digit ("2024", "A1", "3rd") are not checked. Positions count characters (code points) from 1,
// as the runtime's text positions do; the byte offsets are given beside them.
//
// Hunspell is not thread-safe: one SpellChecker serialises its own calls, so a checker may be
// shared, but each window thread usually owns its own.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class Hunspell;

namespace qrv {

struct SpellCheckerError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One word of a text and where it stands.
struct TextWord {
    std::string word;
    size_t position = 0;  // 1-based character position
    size_t length = 0;  // characters
    size_t byteOffset = 0;  // 0-based
    size_t byteLength = 0;
    friend bool operator==(const TextWord&, const TextWord&) = default;
};

// The words of `text` that a check looks at, in order.
std::vector<TextWord> wordsToCheck(std::string_view text);

class SpellChecker {
public:
    static constexpr std::string_view kDefaultLanguage = "en_US";
    static constexpr std::string_view kSystemDictionaryFolder = "/usr/share/hunspell";
    static constexpr size_t kMaxSuggestedWordChars = 64;  // longer words get no suggestions

    // Opens <folder>/<language>.aff and .dic; a blank language is kDefaultLanguage. Throws
    // SpellCheckerError when the language is not a plain code (letters, digits, '_', '-') or its
    // files are not in the folder.
    explicit SpellChecker(
        const std::filesystem::path& dictionaryFolder = std::filesystem::path(kSystemDictionaryFolder),
        std::string_view language = kDefaultLanguage);
    ~SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    const std::string& language() const { return language_; }

    // True when the dictionary knows the word, or it is ignored or one of the user's words.
    bool isCorrect(std::string_view word) const;
    // The dictionary's suggestions, best first (none for a word that is correct or too long).
    std::vector<std::string> suggestions(std::string_view word) const;
    // The words of `text` that are not correct.
    std::vector<TextWord> misspelledWords(std::string_view text) const;

    // From now on the word (exactly as written) counts as correct for this checker.
    void ignoreAll(std::string_view word);
    // Adds the word to the user's word list: correct from now on, in every letter case the
    // dictionary allows for it, and offered as a suggestion.
    void addUserWord(std::string_view word);
    std::vector<std::string> userWords() const;

private:
    bool isCorrectLocked(const std::string& word) const;

    std::string language_;
    mutable std::mutex mutex_;
    std::unique_ptr<Hunspell> hunspell_;
    std::set<std::string> ignored_;
    std::set<std::string> userWords_;
};

// The first of `folders` that holds <language>.aff and <language>.dic; none when no folder does
// or the language is not a plain code.
std::optional<std::filesystem::path> findDictionaryFolder(const std::vector<std::filesystem::path>& folders,
                                                          std::string_view language);

// The complete check of one text, as the spelling dialog steps through it: the session stands on
// the first misspelt word; each of replace, ignore, ignoreAll and addToDictionary deals with that
// word and moves on to the next one. When there is none left the check is complete and the dialog
// shows kCompleteMessage titled kCompleteTitle. A replaced word is not checked again.
class SpellCheckSession {
public:
    static constexpr std::string_view kCompleteMessage = "The spelling check is complete.";
    static constexpr std::string_view kCompleteTitle = "Spelling";

    struct Misspelling {
        TextWord word;
        std::vector<std::string> suggestions;
    };

    SpellCheckSession(SpellChecker& checker, std::string text);

    bool complete() const { return !current_.has_value(); }
    // The misspelt word the session stands on; none when the check is complete.
    const std::optional<Misspelling>& current() const { return current_; }
    // The text with the replacements made so far.
    const std::string& text() const { return text_; }
    bool changed() const { return changed_; }

    void replace(std::string_view replacement);
    void ignore();
    void ignoreAll();
    void addToDictionary();

private:
    void findNextFrom(size_t byteOffset);

    SpellChecker& checker_;
    std::string text_;
    bool changed_ = false;
    std::optional<Misspelling> current_;
};

}  // namespace qrv
