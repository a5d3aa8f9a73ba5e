/*
 * Checks how text is put into a chosen letter case and how that choice is remembered per field.
 * The first tests cover the pure functions: the transforms, the three-letter codes, the defaults
 * and the field menu. The others work on an ini file in a scratch folder, either through GETCASE,
 * which finds the folder through the global INIPATH, or through LetterCaseStore, which is given
 * the file or folder directly. Several of them compare the file's text, since the store shares the
 * file with sections and lines that are not its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "suite/services/session_globals.h"
#include "runtime/files/ini_file.h"
#include "suite/services/letter_case.h"
#include "support/scratch_folder.h"

using namespace qrv;
namespace fs = std::filesystem;

namespace {

// Gives each test an empty settings folder. INIPATH is not set here: tests that go through GETCASE
// set it themselves, and TearDown blanks it so that no later test looks into a deleted folder.
class LetterCaseStoreTest : public ::testing::Test {
protected:
    void TearDown() override { INIPATH.set(Str<255>()); }

    fs::path file() const { return folder_ / "LetterCase.ini"; }
    std::string fileText() const {
        std::ifstream in(file());
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void writeFile(const std::string& text) const { std::ofstream(file()) << text; }

    test::ScratchFolder scratch_;
    // Initialised from `scratch_`, so it must stay declared after it.
    fs::path folder_ = scratch_.path();
};

}  // namespace

// Capitalized raises the first letter of a word and leaves the rest alone. A blank, a hyphen or an
// opening bracket starts a new word, but an apostrophe does not ("O'neil's"), and the letters
// after a digit stay small ("2nd"). Accented letters change like plain ones.
TEST(LetterCase, Transforms) {
    struct Case {
        LetterCase c;
        const char* in;
        const char* out;
    } cases[] = {
        {LetterCase::Capitals, "office rent, june", "OFFICE RENT, JUNE"},
        {LetterCase::Capitals, "café crème", "CAFÉ CRÈME"},
        {LetterCase::Capitalized, "office rent, june", "Office Rent, June"},
        {LetterCase::Capitalized, "ACME supply co", "ACME Supply Co"},  // other letters as typed
        {LetterCase::Capitalized, "o'neil's truck-rental (east)", "O'neil's Truck-Rental (East)"},
        {LetterCase::Capitalized, "élan équipement", "Élan Équipement"},
        {LetterCase::Capitalized, "2nd floor  lease", "2nd Floor  Lease"},
        {LetterCase::Capitalized, "", ""},
        {LetterCase::AsTyped, "Office RENT", "Office RENT"},
    };
    for (const auto& c : cases) EXPECT_EQ(applyLetterCase(c.c, c.in), c.out) << c.in;
}

TEST(LetterCase, CodesAndTheFieldMenu) {
    for (LetterCase c : {LetterCase::AsTyped, LetterCase::Capitalized, LetterCase::Capitals}) {
        EXPECT_EQ(letterCaseFromCode(letterCaseCode(c)), c);
    }
    EXPECT_EQ(letterCaseCode(LetterCase::Capitals), "UPR");
    EXPECT_EQ(letterCaseCode(LetterCase::Capitalized), "CAP");
    EXPECT_EQ(letterCaseCode(LetterCase::AsTyped), "DEF");
    // "000" is the prefix GETCASE uses to ask for a stored choice, so it must not read as a choice
    // itself.
    EXPECT_FALSE(letterCaseFromCode("000").has_value());
    EXPECT_FALSE(letterCaseFromCode("").has_value());

    // Without a stored choice the field's own flags decide, and capitals win when both are set. A
    // stored choice overrides them, even when it is AsTyped on a field that defaults to capitals.
    EXPECT_EQ(effectiveLetterCase(std::nullopt, true, true), LetterCase::Capitals);
    EXPECT_EQ(effectiveLetterCase(std::nullopt, false, true), LetterCase::Capitalized);
    EXPECT_EQ(effectiveLetterCase(std::nullopt, false, false), LetterCase::AsTyped);
    EXPECT_EQ(effectiveLetterCase(LetterCase::AsTyped, true, false), LetterCase::AsTyped);

    // The bullet marks the current choice; the other items get blanks of the same width so that
    // the texts line up.
    const auto items = letterCaseMenuItems(LetterCase::Capitalized);
    EXPECT_EQ(items[0], "   small text");
    EXPECT_EQ(items[1], "\u2022 Capitalized Text");
    EXPECT_EQ(items[2], "   ALL CAPS");
    // Menu choices count from 1 while the items above are indexed from 0; 0 means that nothing was
    // picked.
    EXPECT_EQ(letterCaseFromMenuChoice(1), LetterCase::AsTyped);
    EXPECT_EQ(letterCaseFromMenuChoice(2), LetterCase::Capitalized);
    EXPECT_EQ(letterCaseFromMenuChoice(3), LetterCase::Capitals);
    EXPECT_FALSE(letterCaseFromMenuChoice(0).has_value());
}

// A request is a three-character code followed directly by the field name. "000" looks the field
// up; UPR, CAP or DEF stores that choice and returns it. An empty answer means that nothing was
// found or stored.
TEST_F(LetterCaseStoreTest, GetCaseStoresAndGivesBackPerField) {
    INIPATH.set(Str<255>(folder_.string()));
    EXPECT_EQ(GETCASE("000GLF:Description"), "");  // nothing stored yet
    // Looking up must not create the file.
    EXPECT_FALSE(fs::exists(file()));

    EXPECT_EQ(GETCASE("UPR"
                      "GLF:Description"),
              "UPR");
    EXPECT_EQ(GETCASE("CAP"
                      "GLG:Description"),
              "CAP");
    EXPECT_EQ(GETCASE("000GLF:Description"), "UPR");
    EXPECT_EQ(GETCASE("000GLG:Description"), "CAP");
    EXPECT_EQ(GETCASE("000GLD:Description"), "");

    EXPECT_EQ(GETCASE("DEF"
                      "GLF:Description"),
              "DEF");  // a new choice replaces the old
    EXPECT_EQ(GETCASE("000GLF:Description"), "DEF");
    EXPECT_EQ(GETCASE("000glf:description"), "DEF");  // field names ignore letter case
    EXPECT_EQ(GETCASE("000GLF:Description   "), "DEF");  // a clipped name is the same name

    // The changed entry keeps its place and its first spelling, and the lookups, including the one
    // for GLD, added no lines.
    EXPECT_EQ(fileText(), "[Letter Case]\nGLF:Description=DEF\nGLG:Description=CAP\n");
}

TEST_F(LetterCaseStoreTest, RequestsThatCannotBeEntriesChangeNothing) {
    INIPATH.set(Str<255>(folder_.string()));
    // One valid entry is stored first, so that there is a file which a bad request could damage.
    ASSERT_EQ(GETCASE("UPRGLF:Description"), "UPR");
    const std::string before = fileText();
    // The requests fail for different reasons: too short, an unknown code, no field name or a
    // blank one, and names holding "=", "[", a line break or ";", which have a meaning of their
    // own in an ini file.
    for (const char* request :
         {"", "UP", "XYZGLF:Description", "UPR", "UPR   ", "UPRa=b", "UPR[Other]", "UPRa\nb=c", "UPR;comment"}) {
        EXPECT_EQ(GETCASE(request), "") << request;
    }
    EXPECT_EQ(GETCASE("UPR" + std::string(101, 'x')), "");
    EXPECT_EQ(fileText(), before);
    EXPECT_EQ(GETCASE("000"), "");

    INIPATH.set(Str<255>());  // no settings folder: nothing stored, nothing found
    EXPECT_EQ(GETCASE("CAPGLF:Description"), "");
    EXPECT_EQ(GETCASE("000GLF:Description"), "");
}

TEST_F(LetterCaseStoreTest, KeepsTheRestOfTheFile) {
    // The file has CRLF line ends, a section name in other letter case, a quoted value with blanks
    // around the "=", and the same key in a foreign section.
    writeFile(
        "; the user's choices\r\n[Other]\r\nGLF:Description=CAP\r\n\r\n[letter case]\r\n"
        "GLM:Description = \"UPR\"\r\nJunk=ZZZ\r\n\r\n[Last]\r\nx=1\r\n");
    LetterCaseStore store(file());
    EXPECT_EQ(store.find("GLF:Description"), std::nullopt);  // only its own section counts
    EXPECT_EQ(store.find("GLM:Description"), LetterCase::Capitals);
    EXPECT_EQ(store.find("Junk"), std::nullopt);  // not a code

    ASSERT_TRUE(store.store("GLF:Description", LetterCase::AsTyped));
    ASSERT_TRUE(store.store("GLM:Description", LetterCase::Capitalized));
    // An existing key is rewritten where it stands, losing its blanks and quotes. A new key goes
    // after the section's last entry, before the blank line that separates [Last]. The CRLF line
    // ends and the entry under [Other] stay.
    EXPECT_EQ(fileText(),
              "; the user's choices\r\n[Other]\r\nGLF:Description=CAP\r\n\r\n[letter case]\r\n"
              "GLM:Description=CAP\r\nJunk=ZZZ\r\nGLF:Description=DEF\r\n\r\n[Last]\r\nx=1\r\n");
    EXPECT_EQ(store.find("GLF:Description"), LetterCase::AsTyped);
    EXPECT_EQ(store.find("GLM:Description"), LetterCase::Capitalized);

    // The file stays whole: no temporary files are left behind.
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(folder_)) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u);
}

TEST_F(LetterCaseStoreTest, AnOversizedFileIsNeitherReadNorRewritten) {
    // The padding alone reaches the size limit and the other lines push the file past it. As
    // "A=UPR" is a proper entry, not finding it shows that the size was the reason.
    writeFile("[Letter Case]\nA=UPR\n" + std::string(IniFile::kMaxFileBytes, ';') + "\n");
    const auto size = fs::file_size(file());
    LetterCaseStore store(file());
    EXPECT_EQ(store.find("A"), std::nullopt);
    EXPECT_FALSE(store.store("B", LetterCase::Capitals));
    EXPECT_EQ(fs::file_size(file()), size);
}

// Eight threads store five names each, 40 different keys in one file. Each thread has its own
// store object, so the read, change and rewrite of the file must be kept apart between objects,
// not just within one. Otherwise one thread would write back a text that lacks another's entry.
TEST_F(LetterCaseStoreTest, ThreadsStoringAtOnceLoseNoChoice) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([this, t] {
            LetterCaseStore store = LetterCaseStore::inFolder(folder_.string());
            for (int i = 0; i < 5; ++i)
                store.store("F" + std::to_string(t) + "_" + std::to_string(i), LetterCase::Capitals);
        });
    }
    for (auto& th : threads) th.join();
    LetterCaseStore store(file());
    for (int t = 0; t < 8; ++t) {
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(store.find("F" + std::to_string(t) + "_" + std::to_string(i)), LetterCase::Capitals);
    }
}
