#pragma once
// The class library's fuzzy matcher: how well a text matches a search phrase, 0 to 100.
// Option 1 (on by default at Init): letter case is ignored. Option 2: only whole words match.

#include <string_view>

namespace qrv {

class FuzzyMatcher {
public:
    static constexpr int kIgnoreCase = 1;
    static constexpr int kWholeWords = 2;

    void Init();
    void Kill();
    bool active() const { return active_; }
    void SetOption(int option, int value);
    int Option(int option) const;

    // The share (0..100) of the phrase's words found in the text; 0 while not initialised.
    int Match(std::string_view text, std::string_view phrase) const;

private:
    bool active_ = false;
    bool ignoreCase_ = true;
    bool wholeWords_ = false;
};

}  // namespace qrv
