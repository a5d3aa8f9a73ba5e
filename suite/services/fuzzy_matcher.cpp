/*
 * Scores a text by how many words of a search phrase occur in it. Both strings are split by the
 * same rules and under the same case option, so their words can be compared directly. Init has to
 * come before matching and before SetOption, because it resets the options.
 */
#include "suite/services/fuzzy_matcher.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace qrv {

namespace {

// White space and punctuation both separate words and are dropped: "A/P check" gives "a", "p" and
// "check" when case is ignored.
std::vector<std::string> words(std::string_view s, bool ignoreCase) {
    std::vector<std::string> out;
    std::string w;
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isspace(c) || std::ispunct(c)) {
            if (!w.empty()) out.push_back(std::move(w));
            w.clear();
        } else {
            w += ignoreCase ? static_cast<char>(std::tolower(c)) : ch;
        }
    }
    if (!w.empty()) out.push_back(std::move(w));
    return out;
}

}  // namespace

void FuzzyMatcher::Init() {
    active_ = true;
    ignoreCase_ = true;
    wholeWords_ = false;
}

void FuzzyMatcher::Kill() { active_ = false; }

void FuzzyMatcher::SetOption(int option, int value) {
    if (option == kIgnoreCase) ignoreCase_ = value != 0;
    if (option == kWholeWords) wholeWords_ = value != 0;
}

int FuzzyMatcher::Option(int option) const {
    if (option == kIgnoreCase) return ignoreCase_ ? 1 : 0;
    if (option == kWholeWords) return wholeWords_ ? 1 : 0;
    return 0;
}

// Phrase "office supply rent" against "Office supplies" finds only "office", so 1 * 100 / 3 gives
// 33. Without whole words, "sup" would match inside "supplies". A phrase without words scores 0,
// which also avoids dividing by zero.
int FuzzyMatcher::Match(std::string_view text, std::string_view phrase) const {
    if (!active_) return 0;
    const auto wanted = words(phrase, ignoreCase_);
    if (wanted.empty()) return 0;
    const auto have = words(text, ignoreCase_);
    const auto found = std::count_if(wanted.begin(), wanted.end(), [&](const std::string& w) {
        return std::any_of(have.begin(), have.end(),
                           [&](const std::string& h) { return wholeWords_ ? h == w : h.find(w) != std::string::npos; });
    });
    return static_cast<int>(found * 100 / static_cast<long>(wanted.size()));
}

}  // namespace qrv
