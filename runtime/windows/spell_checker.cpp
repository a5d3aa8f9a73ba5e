/*
 * Finds the words of a UTF-8 text, checks them with Hunspell and steps through the misspelt ones.
 * wordsToCheck cuts the text into words, keeping byte offsets and character positions side by
 * side. SpellChecker puts its own sets of ignored and user words before the dictionary and guards
 * all of them with one mutex. SpellCheckSession holds the text being corrected and after each act
 * searches on from behind the word just dealt with.
 */
#include "runtime/windows/spell_checker.h"

#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <utility>

#include "runtime/values/text.h"

namespace qrv {

namespace {

constexpr uint32_t kRightSingleQuote = 0x2019;  // the typographic apostrophe

struct CodePoint {
    uint32_t value = 0;  // 0xFFFFFFFF for a byte that starts no valid sequence
    // At least 1 even for an invalid byte, so loops that step by it reach the end of the text.
    size_t bytes = 1;
};

// Needs i < s.size(). The lead byte gives the length and the top bits, and each following byte
// adds six more: C3 A9 starts with 3, and (3 << 6) | 0x29 is 0xE9.
CodePoint decodeAt(std::string_view s, size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) return {lead, 1};
    size_t n = 0;
    uint32_t v = 0;
    if ((lead & 0xE0) == 0xC0) n = 2, v = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0) n = 3, v = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0) n = 4, v = lead & 0x07;
    else return {0xFFFFFFFF, 1};
    // A sequence cut off by the end of the text counts as one invalid byte, and decoding resumes
    // at the byte after it.
    if (i + n > s.size()) return {0xFFFFFFFF, 1};
    for (size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return {0xFFFFFFFF, 1};
        v = (v << 6) | (c & 0x3F);
    }
    return {v, n};
}

bool isApostrophe(uint32_t cp) { return cp == '\'' || cp == kRightSingleQuote; }
bool isDigit(uint32_t cp) { return cp >= '0' && cp <= '9'; }

// Letters: ASCII letters and every character beyond ASCII except the Latin-1 signs, the general
// punctuation block, CJK punctuation and the full-width ASCII signs.
bool isLetter(uint32_t cp) {
    if (cp < 0x80) return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
    // The mark for an invalid byte lies above the ranges excluded below and would otherwise pass
    // as a letter.
    if (cp == 0xFFFFFFFF) return false;
    if (cp >= 0x80 && cp <= 0xBF) return false;
    if (cp == 0xD7 || cp == 0xF7) return false;
    // This range takes in 0x2019, so the typographic apostrophe is a word part through
    // isApostrophe alone and does not make a run checkable by itself.
    if (cp >= 0x2000 && cp <= 0x2BFF) return false;  // punctuation, symbols, arrows, shapes
    if (cp >= 0x3000 && cp <= 0x303F) return false;
    if (cp >= 0xFF00 && cp <= 0xFF20) return false;
    return true;
}

bool isWordPart(uint32_t cp) { return isLetter(cp) || isDigit(cp) || isApostrophe(cp); }

// The code becomes part of a file name. Since neither a dot nor a path separator passes, the name
// stays directly inside the dictionary folder.
bool isPlainLanguageCode(std::string_view language) {
    if (language.empty() || language.size() > 32) return false;
    return std::all_of(language.begin(), language.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

bool isRegularFile(const std::filesystem::path& p) {
    std::error_code ec;
    // With the error_code overload a path that cannot be examined counts as no file instead of
    // throwing.
    return std::filesystem::is_regular_file(p, ec);
}

bool holdsDictionary(const std::filesystem::path& folder, std::string_view language) {
    const std::string name(language);
    return isRegularFile(folder / (name + ".aff")) && isRegularFile(folder / (name + ".dic"));
}

// The word of a run of word parts without the apostrophes around it; empty when the run holds a
// digit or no letter.
struct Trimmed {
    size_t begin, end;  // byte offsets into the text
};

std::optional<Trimmed> checkablePart(std::string_view text, size_t begin, size_t end) {
    bool anyLetter = false;
    for (size_t i = begin; i < end;) {
        const CodePoint cp = decodeAt(text, i);
        // One digit anywhere rules out the whole run, so "3rd" is not checked as "rd".
        if (isDigit(cp.value)) return std::nullopt;
        if (isLetter(cp.value)) anyLetter = true;
        i += cp.bytes;
    }
    if (!anyLetter) return std::nullopt;
    while (begin < end && isApostrophe(decodeAt(text, begin).value)) begin += decodeAt(text, begin).bytes;
    while (end > begin) {
        // Steps back over continuation bytes to the lead byte of the last character, as the
        // typographic apostrophe takes three bytes.
        size_t last = end - 1;
        while (last > begin && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80) --last;
        if (!isApostrophe(decodeAt(text, last).value)) break;
        end = last;
    }
    // The run holds a letter, and trimming stops at it, so the part is not empty.
    return Trimmed{begin, end};
}

}  // namespace

// Moves a byte index and a character count forward together, so positions stay right in text
// beyond ASCII. In "say 'don't'" the run begins at byte 4 with 4 characters before it; trimming
// moves the start to byte 5, so the position is 4 + 1 + 1 = 6 and the length 5.
std::vector<TextWord> wordsToCheck(std::string_view text) {
    std::vector<TextWord> words;
    size_t i = 0, chars = 0;
    while (i < text.size()) {
        CodePoint cp = decodeAt(text, i);
        if (!isWordPart(cp.value)) {
            i += cp.bytes;
            ++chars;
            continue;
        }
        const size_t runBegin = i, runBeginChars = chars;
        while (i < text.size() && isWordPart((cp = decodeAt(text, i)).value)) {
            i += cp.bytes;
            ++chars;
        }
        const auto part = checkablePart(text, runBegin, i);
        // The index already stands behind the run, so a run that is not checkable is simply passed
        // over.
        if (!part) continue;
        TextWord w;
        w.byteOffset = part->begin;
        w.byteLength = part->end - part->begin;
        w.word = std::string(text.substr(w.byteOffset, w.byteLength));
        w.position = runBeginChars + charCount(text.substr(runBegin, part->begin - runBegin)) + 1;
        w.length = charCount(w.word);
        words.push_back(std::move(w));
    }
    return words;
}

SpellChecker::SpellChecker(const std::filesystem::path& dictionaryFolder, std::string_view language)
    : language_(clip(language).empty() ? std::string(kDefaultLanguage) : clip(language)) {
    // The code is checked before it is used to build any file name, and the files before Hunspell
    // is given their paths.
    if (!isPlainLanguageCode(language_)) throw SpellCheckerError("Not a dictionary language: " + language_);
    if (!holdsDictionary(dictionaryFolder, language_)) {
        throw SpellCheckerError("The dictionary " + language_ + " is not in " + dictionaryFolder.string());
    }
    const std::string aff = (dictionaryFolder / (language_ + ".aff")).string();
    const std::string dic = (dictionaryFolder / (language_ + ".dic")).string();
    hunspell_ = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
}

// Defined here because the header only declares Hunspell, and the unique_ptr needs the complete
// type to delete it.
SpellChecker::~SpellChecker() = default;

// The caller must hold mutex_. The mutex is not recursive, so methods that already hold it must
// call this one and not isCorrect.
bool SpellChecker::isCorrectLocked(const std::string& word) const {
    if (ignored_.count(word) != 0 || userWords_.count(word) != 0) return true;
    return hunspell_->spell(word);
}

bool SpellChecker::isCorrect(std::string_view word) const {
    std::lock_guard lock(mutex_);
    return isCorrectLocked(std::string(word));
}

std::vector<std::string> SpellChecker::suggestions(std::string_view word) const {
    const std::string w(word);
    if (w.empty() || charCount(w) > kMaxSuggestedWordChars) return {};
    std::lock_guard lock(mutex_);
    if (isCorrectLocked(w)) return {};
    return hunspell_->suggest(w);
}

std::vector<TextWord> SpellChecker::misspelledWords(std::string_view text) const {
    std::vector<TextWord> wrong;
    // Held for the whole text, so every word is judged by the same ignored and user words.
    std::lock_guard lock(mutex_);
    for (TextWord& w : wordsToCheck(text)) {
        if (!isCorrectLocked(w.word)) wrong.push_back(std::move(w));
    }
    return wrong;
}

void SpellChecker::ignoreAll(std::string_view word) {
    if (word.empty()) return;
    std::lock_guard lock(mutex_);
    ignored_.emplace(word);
}

void SpellChecker::addUserWord(std::string_view word) {
    if (word.empty()) return;
    std::lock_guard lock(mutex_);
    // A word goes to Hunspell only the first time it enters the set.
    if (userWords_.emplace(word).second) hunspell_->add(std::string(word));
}

std::vector<std::string> SpellChecker::userWords() const {
    std::lock_guard lock(mutex_);
    return {userWords_.begin(), userWords_.end()};
}

std::optional<std::filesystem::path> findDictionaryFolder(const std::vector<std::filesystem::path>& folders,
                                                          std::string_view language) {
    if (!isPlainLanguageCode(language)) return std::nullopt;
    for (const auto& folder : folders) {
        if (holdsDictionary(folder, language)) return folder;
    }
    return std::nullopt;
}

// ---- the complete check ----------------------------------------------------------------------

SpellCheckSession::SpellCheckSession(SpellChecker& checker, std::string text)
    : checker_(checker), text_(std::move(text)) {
    // The search reads text_ and checker_, so it runs once both are set. The checker is held by
    // reference and must outlive the session.
    findNextFrom(0);
}

// Clears current_ first, so finding nothing leaves the check complete. Offsets in the rest are
// relative and are moved back to the whole text: in "ab xy zz" searched from byte 5, "zz" is found
// at byte 1, position 2, and becomes byte 6, position 7.
void SpellCheckSession::findNextFrom(size_t byteOffset) {
    current_.reset();
    const std::string_view rest = std::string_view(text_).substr(std::min(byteOffset, text_.size()));
    for (TextWord& w : wordsToCheck(rest)) {
        if (checker_.isCorrect(w.word)) continue;
        w.position += charCount(std::string_view(text_).substr(0, byteOffset));
        w.byteOffset += byteOffset;
        current_ = Misspelling{w, checker_.suggestions(w.word)};
        return;
    }
}

void SpellCheckSession::replace(std::string_view replacement) {
    if (!current_) return;
    const TextWord& w = current_->word;
    // w refers into current_, which findNextFrom clears, and the replacement may be a view of one
    // of its suggestions. Whatever is needed from either is used before that call.
    const size_t offset = w.byteOffset;
    text_.replace(offset, w.byteLength, replacement);
    changed_ = true;
    findNextFrom(offset + replacement.size());
}

void SpellCheckSession::ignore() {
    if (!current_) return;
    findNextFrom(current_->word.byteOffset + current_->word.byteLength);
}

void SpellCheckSession::ignoreAll() {
    if (!current_) return;
    // The word is accepted before the search goes on, so its later occurrences in the text are
    // passed over as well.
    checker_.ignoreAll(current_->word.word);
    ignore();
}

void SpellCheckSession::addToDictionary() {
    if (!current_) return;
    // The word goes to the checker and not just to this session, so others that share the checker
    // accept it too.
    checker_.addUserWord(current_->word.word);
    ignore();
}

}  // namespace qrv
