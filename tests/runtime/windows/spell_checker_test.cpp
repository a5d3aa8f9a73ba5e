/*
 * Checks spelling in three layers. wordsToCheck cuts a text into words with their positions,
 * SpellChecker looks the words up in a dictionary and in its own ignored and user words, and
 * SpellCheckSession walks one text from one misspelt word to the next, replacing or passing over
 * it. A session writes ignored and added words into the checker it was given, so they hold for
 * later sessions with that checker. Tests that change these lists create their own checker; the
 * others share one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "runtime/windows/spell_checker.h"

using namespace qrv;

namespace {

// Loading a dictionary takes a moment: one checker for the tests that do not change it.
SpellChecker& sharedChecker() {
    // Built on the first call. The language guarantees a single initialisation even if several
    // threads arrive here together.
    static SpellChecker checker;
    return checker;
}

bool contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// Drops the positions, for tests that care about the splitting alone.
std::vector<std::string> wordsOf(const std::vector<TextWord>& words) {
    std::vector<std::string> out;
    for (const auto& w : words) out.push_back(w.word);
    return out;
}

}  // namespace

// An apostrophe, straight or curly, belongs to a word when it stands inside it, as in don't, and
// is dropped at the edges, as in 'quote'. A run that mixes digits and letters, such as A1 or 3rd,
// is skipped whole instead of leaving its letters as a word.
TEST(SpellWords, SplitsAtSignsAndSkipsNumbers) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        {"Paid the rent.", {"Paid", "the", "rent"}},
        {"don't 'quote' students'", {"don't", "quote", "students"}},
        {"well-known; e.g. (cash)", {"well", "known", "e", "g", "cash"}},
        {"Invoice 1234 for A1, 3rd and 2024-01-05", {"Invoice", "for", "and"}},
        {"$1,250.00 net 30", {"net"}},
        {"", {}},
        {"  -- ", {}},
        {"Café crème brûlée", {"Café", "crème", "brûlée"}},
        {"it’s here — now", {"it’s", "here", "now"}},
    };
    for (const auto& c : cases) EXPECT_EQ(wordsOf(wordsToCheck(c.text)), c.words) << c.text;
}

TEST(SpellWords, PositionsCountCharactersFromOne) {
    // "é" is two bytes: the positions after it still count it as one character.
    const auto words = wordsToCheck("Café 12 'teh' rent");
    ASSERT_EQ(words.size(), 3u);
    // The numbers are position and length in characters, then offset and length in bytes.
    // Positions count from 1 and offsets from 0, so Café is 4 characters but 5 bytes. For teh both
    // come to 10, because the extra byte of the é makes up for the different start.
    EXPECT_EQ(words[0], (TextWord{"Café", 1, 4, 0, 5}));
    EXPECT_EQ(words[1], (TextWord{"teh", 10, 3, 10, 3}));
    EXPECT_EQ(words[2], (TextWord{"rent", 15, 4, 15, 4}));
}

TEST(SpellWords, BrokenUtf8SeparatesWords) {
    const auto words =
        wordsToCheck(std::string("ab\xff"
                                 "cd"));
    EXPECT_EQ(wordsOf(words), (std::vector<std::string>{"ab", "cd"}));
    // The broken byte counts as one character: a is 1, b is 2, the byte is 3, and cd starts at 4.
    EXPECT_EQ(words[1].position, 4u);
}

TEST(SpellChecker, FindsMisspeltWordsWithTheirPositions) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, size_t>> wrong;  // word, position
    } cases[] = {
        {"Recieved the paymnet for acount 1200.", {{"Recieved", 1}, {"paymnet", 14}, {"acount", 26}}},
        {"The quick brown fox.", {}},
        {"Accrued interest on the loan", {}},
        {"ACCRUED INTEREST", {}},  // capitals of known words are correct
        {"Net €5 – teh", {{"teh", 10}}},  // multi-byte signs count as one character each
        {"Invoice 12abc xyzzyq", {{"xyzzyq", 15}}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<std::string, size_t>> got;
        // Reduces each result to word and position, so a failure prints both lists side by side.
        for (const auto& w : sharedChecker().misspelledWords(c.text)) got.emplace_back(w.word, w.position);
        EXPECT_EQ(got, c.wrong) << c.text;
    }
}

TEST(SpellChecker, SuggestsTheRightWord) {
    struct Case {
        const char* word;
        const char* expected;
    } cases[] = {{"Recieved", "Received"},
                 {"paymnet", "payment"},
                 {"acount", "account"},
                 {"teh", "the"},
                 {"depreciaton", "depreciation"}};
    for (const auto& c : cases) EXPECT_TRUE(contains(sharedChecker().suggestions(c.word), c.expected)) << c.word;
    // Nothing is suggested for a word that is already correct, for an empty one, or for one of 200
    // letters.
    EXPECT_TRUE(sharedChecker().suggestions("payment").empty());
    EXPECT_TRUE(sharedChecker().suggestions("").empty());
    EXPECT_TRUE(sharedChecker().suggestions(std::string(200, 'x')).empty());
}

TEST(SpellChecker, IgnoreAllAndUserWordsCountAsCorrect) {
    SpellChecker checker;
    EXPECT_FALSE(checker.isCorrect("Quorvel"));
    // Ignoring a word and adding one are kept apart: the ignored word matches in its exact
    // spelling and does not appear in userWords(), while an added word also turns up among the
    // suggestions.
    checker.ignoreAll("Quorvel");
    EXPECT_TRUE(checker.isCorrect("Quorvel"));
    EXPECT_FALSE(checker.isCorrect("QUORVEL"));  // ignored exactly as written

    EXPECT_FALSE(checker.isCorrect("subledgerx"));
    checker.addUserWord("subledgerx");
    EXPECT_TRUE(checker.isCorrect("subledgerx"));
    EXPECT_TRUE(checker.isCorrect("Subledgerx"));  // the dictionary's case rules apply to user words
    EXPECT_TRUE(contains(checker.suggestions("subledgrx"), "subledgerx"));
    EXPECT_EQ(checker.userWords(), std::vector<std::string>{"subledgerx"});
    EXPECT_TRUE(checker.misspelledWords("Quorvel subledgerx ledger").empty());

    // Another checker has lists of its own.
    EXPECT_FALSE(sharedChecker().isCorrect("Quorvel"));
}

TEST(SpellChecker, RefusesAMissingDictionaryOrAPathAsLanguage) {
    EXPECT_THROW(SpellChecker("/nonexistent-folder", "en_US"), SpellCheckerError);
    // A language is a plain name; one with a path in it is refused, here and in
    // findDictionaryFolder below.
    EXPECT_THROW(SpellChecker(SpellChecker::kSystemDictionaryFolder, "../hunspell/en_US"), SpellCheckerError);
    EXPECT_THROW(SpellChecker(SpellChecker::kSystemDictionaryFolder, "xx_XX"), SpellCheckerError);
    // A blank language falls back to en_US.
    EXPECT_EQ(SpellChecker(SpellChecker::kSystemDictionaryFolder, "   ").language(), "en_US");

    // A folder without the dictionary is passed over and the search goes on to the next; if none
    // has it, there is no value.
    EXPECT_EQ(findDictionaryFolder({"/nonexistent-folder", "/usr/share/hunspell"}, "en_US"),
              std::filesystem::path("/usr/share/hunspell"));
    EXPECT_FALSE(findDictionaryFolder({"/usr/share/hunspell"}, "../en_US").has_value());
    EXPECT_FALSE(findDictionaryFolder({"/nonexistent-folder"}, "en_US").has_value());
}

TEST(SpellChecker, OneCheckerServesSeveralThreads) {
    std::vector<std::thread> threads;
    // Sized before the threads start, and each thread writes its own element, so no lock is
    // needed. The -1 would show a thread that stored no result.
    std::vector<int> wrong(4, -1);
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while the threads run.
        threads.emplace_back([&, t] {
            int n = 0;
            for (int i = 0; i < 20; ++i)
                n += static_cast<int>(sharedChecker().misspelledWords("teh acount is fine").size());
            wrong[static_cast<size_t>(t)] = n;
        });
    }
    for (auto& th : threads) th.join();
    // Two wrong words, teh and acount, in 20 rounds make 40 for each thread.
    EXPECT_EQ(wrong, std::vector<int>(4, 40));
}

TEST(SpellCheckSession, StepsThroughTheMisspeltWords) {
    SpellChecker checker;
    SpellCheckSession s(checker, "Teh paymnet for teh acount, teh end.");

    ASSERT_FALSE(s.complete());
    EXPECT_EQ(s.current()->word.word, "Teh");
    EXPECT_EQ(s.current()->word.position, 1u);
    EXPECT_TRUE(contains(s.current()->suggestions, "The"));
    s.replace("The");

    EXPECT_EQ(s.current()->word.word, "paymnet");
    EXPECT_EQ(s.current()->word.position, 5u);
    s.replace("payment");

    EXPECT_EQ(s.current()->word.word, "teh");
    // Both replacements so far have the length of the word they replaced, so this position is the
    // same as in the original text.
    EXPECT_EQ(s.current()->word.position, 17u);
    s.ignore();  // this one only

    EXPECT_EQ(s.current()->word.word, "acount");
    // Recorded in the checker, not just in this session, which is why the second session below
    // finds nothing to do.
    s.ignoreAll();

    EXPECT_EQ(s.current()->word.word, "teh");  // the third "teh" is still wrong
    EXPECT_EQ(s.current()->word.position, 29u);
    s.replace("the");

    EXPECT_TRUE(s.complete());
    EXPECT_EQ(s.text(), "The payment for teh acount, the end.");
    EXPECT_TRUE(s.changed());
    EXPECT_EQ(SpellCheckSession::kCompleteMessage, "The spelling check is complete.");
    EXPECT_EQ(SpellCheckSession::kCompleteTitle, "Spelling");

    // The ignored word stays ignored for the next check with this checker.
    SpellCheckSession again(checker, "acount");
    EXPECT_TRUE(again.complete());
    EXPECT_FALSE(again.changed());
}

// The text is edited in place, so the words still to come have to shift. Replacing xq, 2
// characters, with "longer words", 12 characters, moves zzq from position 13 to 23.
TEST(SpellCheckSession, PositionsFollowReplacementsOfAnotherLength) {
    SpellChecker checker;
    SpellCheckSession s(checker, "Fee €5 xq – zzq end");
    ASSERT_EQ(s.current()->word.word, "xq");
    EXPECT_EQ(s.current()->word.position, 8u);
    s.replace("longer words");
    ASSERT_EQ(s.current()->word.word, "zzq");
    EXPECT_EQ(s.current()->word.position, 23u);
    // Cutting out the word needs the byte values: € and – take three bytes each, so zzq is at byte
    // offset 26 although its position is 23.
    EXPECT_EQ(s.text().substr(s.current()->word.byteOffset, s.current()->word.byteLength), "zzq");
    // Moves on like an ignore and leaves the text alone, but the word is now a user word of the
    // checker.
    s.addToDictionary();
    EXPECT_TRUE(s.complete());
    EXPECT_EQ(s.text(), "Fee €5 longer words – zzq end");
    EXPECT_TRUE(checker.isCorrect("zzq"));
}

TEST(SpellCheckSession, ATextWithoutMistakesIsCompleteAtOnce) {
    for (const char* text : {"", "   ", "12345", "The balance is correct."}) {
        SpellCheckSession s(sharedChecker(), text);
        EXPECT_TRUE(s.complete()) << text;
        // With no current word the calls do nothing, so the shared checker is left unchanged as
        // well.
        s.replace("x");  // nothing to act on: no change
        s.ignore();
        EXPECT_EQ(s.text(), text);
    }
}
