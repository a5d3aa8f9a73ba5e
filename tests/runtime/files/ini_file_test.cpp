/*
 * Exercises `qrv::IniFile`, a reader and writer of profile-style settings files, and
 * `qrv::joinWindowsPath`, which turns a folder and a backslashed name into one path. A case
 * typically puts exact bytes on disk with `spit`, acts through an `IniFile`, and compares the
 * answers or the bytes `slurp` gives back, so line ends and encodings count. Each fixture test has
 * a scratch folder of its own, and the concurrent tests let threads or child processes write one
 * file in it. The child's part is a test of this same program, which skips itself unless two
 * environment variables are set.
 */
#include "runtime/files/ini_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/scratch_folder.h"
#include "support/test_child.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps "\r\n" as it stands, which the comparisons of whole files rely on. A file that
// cannot be opened gives an empty string, not an error.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream truncates what was there, and is flushed and closed at the end of the
// statement, so an `IniFile` used on the next line sees the whole text.
void spit(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

class IniFileTest : public ::testing::Test {
protected:
    qrv::test::ScratchFolder dir;
    // Declared after `dir` because its initializer uses it. Only the path is made here; the file
    // does not exist until a test writes it.
    fs::path file = dir.path() / "Quorvel.ini";
};

// The first match wins at both levels: the later GLPeriods=999 and the whole second section of the
// same name are passed over. Blanks round a key and its value are trimmed, while a pair of quotes
// is taken off and the blanks inside it stay.
TEST_F(IniFileTest, ReadsAsWindowsProfileFilesDo) {
    spit(file,
         "; a comment\r\n"
         "[Morvast Quorvel]\r\n"
         "GLPeriods=101\r\n"
         "Empty=\r\n"
         "  Spaced  =  two words  \r\n"
         "Quoted=\" kept \"\r\n"
         "GLPeriods=999\r\n"
         "[Other]\r\n"
         "GLPeriods=other\r\n"
         "[MORVAST QUORVEL]\r\n"
         "Late=never seen\r\n");
    qrv::IniFile ini(file);
    struct Case {
        const char* section;
        const char* key;
        const char* dflt;
        size_t size;
        const char* expected;
    } cases[] = {
        {"Morvast Quorvel", "GLPeriods", "x", qrv::IniFile::kNoLimit, "101"},  // first of two equal keys
        {"morvast quorvel", "glperiods", "x", qrv::IniFile::kNoLimit, "101"},  // names ignore case
        {"Morvast Quorvel", "Empty", "x", qrv::IniFile::kNoLimit, ""},  // present but empty
        {"Morvast Quorvel", "Missing", "x", qrv::IniFile::kNoLimit, "x"},  // missing: default
        {"Missing", "GLPeriods", "x", qrv::IniFile::kNoLimit, "x"},  // no section: default
        {"Morvast Quorvel", "Spaced", "", qrv::IniFile::kNoLimit, "two words"},
        {"Morvast Quorvel", "Quoted", "", qrv::IniFile::kNoLimit, " kept "},
        {"Morvast Quorvel", "Late", "x", qrv::IniFile::kNoLimit, "x"},  // second equal section unseen
        {"Morvast Quorvel", "GLPeriods", "", 2, "10"},  // cut to the caller's size
        {"Morvast Quorvel", "Missing", "default", 3, "def"},  // the default too
        {"Other", "GLPeriods", "", qrv::IniFile::kNoLimit, "other"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ini.read(c.section, c.key, c.dflt, c.size), c.expected) << c.section << "/" << c.key;
    }
}

TEST_F(IniFileTest, MissingFileGivesDefaults) {
    qrv::IniFile ini(dir.path() / "none.ini");
    EXPECT_EQ(ini.read("S", "K", "d"), "d");
    EXPECT_FALSE(ini.find("S", "K"));
    EXPECT_TRUE(ini.readSection("S").empty());
}

TEST_F(IniFileTest, CutsToCharactersNotBytes) {
    // The first three characters take five bytes. A limit counted in bytes would stop after c3 a9
    // 74 and lose the last letter, or could cut a letter in half.
    spit(file, "[S]\nK=\xc3\xa9t\xc3\xa9 caf\xc3\xa9\n");
    EXPECT_EQ(qrv::IniFile(file).read("S", "K", "", 3), "\xc3\xa9t\xc3\xa9");
}

TEST_F(IniFileTest, ReadsWindows1252Files) {
    // The byte e9 followed by a blank is not valid UTF-8, so the file is taken as Windows-1252,
    // where 80 is the euro sign. The answer is UTF-8 all the same.
    spit(file, "[S]\nK=caf\xe9 \x80\n");
    EXPECT_EQ(qrv::IniFile(file).read("S", "K"), "caf\xc3\xa9 \xe2\x82\xac");
}

TEST_F(IniFileTest, WriteCreatesFileSectionAndEntryThenReadsBack) {
    qrv::IniFile ini(file);
    ASSERT_TRUE(ini.write("Morvast Quorvel", "GLAccounts", "10"));
    ASSERT_TRUE(ini.write("Morvast Quorvel", "GLPeriods", "111"));
    ASSERT_TRUE(ini.write("NetNotify", "Posting Alert", "0"));
    ASSERT_TRUE(ini.write("morvast quorvel", "glaccounts", "01"));  // replaces, ignoring case
    EXPECT_EQ(ini.read("Morvast Quorvel", "GLAccounts"), "01");
    EXPECT_EQ(ini.read("Morvast Quorvel", "GLPeriods"), "111");
    EXPECT_EQ(ini.read("NetNotify", "Posting Alert"), "0");
    // A replaced entry keeps its place but takes the key's spelling from the last write, while the
    // section header keeps its first spelling. A new file gets plain "\n" line ends.
    EXPECT_EQ(slurp(file), "[Morvast Quorvel]\nglaccounts=01\nGLPeriods=111\n[NetNotify]\nPosting Alert=0\n");
}

TEST_F(IniFileTest, WriteKeepsTheRestOfTheFileAndItsLineEnds) {
    spit(file, "; keep me\r\n[A]\r\nX=1\r\n\r\n[B]\r\nY=2\r\n");
    qrv::IniFile ini(file);
    ASSERT_TRUE(ini.write("A", "Z", "3"));
    // The new entry goes straight after the last entry of its section, ahead of the blank line
    // that sets off [B], and takes the "\r\n" the file already uses.
    EXPECT_EQ(slurp(file), "; keep me\r\n[A]\r\nX=1\r\nZ=3\r\n\r\n[B]\r\nY=2\r\n");
}

TEST_F(IniFileTest, ValuesRoundTripExactly) {
    qrv::IniFile ini(file);
    // Reading trims blanks and strips a pair of quotes, so a write must store such values in a
    // form that reading undoes. The empty value must come back as present, not as "default".
    for (std::string v : {"", "  padded  ", "\"quoted\"", "'single'", "a=b;c", "[x]"}) {
        ASSERT_TRUE(ini.write("S", "K", v));
        EXPECT_EQ(ini.read("S", "K", "default"), v);
    }
}

TEST_F(IniFileTest, RefusesWhatWouldCorruptTheFile) {
    qrv::IniFile ini(file);
    ASSERT_TRUE(ini.write("S", "K", "1"));
    const std::string before = slurp(file);
    // Each of these would change the meaning of the file if written as given: the line break would
    // start a section, and K=2=1 would read back as key K with the value 2=1.
    EXPECT_FALSE(ini.write("S", "K", "1\n[Evil]\nX=1"));
    EXPECT_FALSE(ini.write("S", "K=2", "1"));
    EXPECT_FALSE(ini.write("S]", "K", "1"));
    EXPECT_FALSE(ini.write("", "K", "1"));
    EXPECT_EQ(slurp(file), before);

    // Text that is not UTF-8 would make the file read as Windows-1252: "Café" would come back
    // as "CafÃ©". (Found by the settings file's fuzz driver.)
    ASSERT_TRUE(ini.write("S", "Name", "Caf\xc3\xa9"));
    const std::string withName = slurp(file);
    EXPECT_FALSE(ini.write("S", "Other", "Caf\xe9"));
    EXPECT_FALSE(ini.write("S\xff", "Other", "1"));
    EXPECT_EQ(slurp(file), withName);
    EXPECT_EQ(ini.read("S", "Name"), "Caf\xc3\xa9");
}

TEST_F(IniFileTest, RemoveEntryAndReadSection) {
    spit(file, "[S]\nA=1\nB=\nA=dup\nC=3\n");
    qrv::IniFile ini(file);
    using KV = std::vector<std::pair<std::string, std::string>>;
    // A repeated key is listed once, with its first value: A is 1, not dup.
    EXPECT_EQ(ini.readSection("s"), (KV{{"A", "1"}, {"B", ""}, {"C", "3"}}));
    ASSERT_TRUE(ini.removeEntry("S", "a"));
    EXPECT_FALSE(ini.find("S", "A"));  // every copy goes
    EXPECT_EQ(ini.readSection("S"), (KV{{"B", ""}, {"C", "3"}}));
    // Removing what is not there counts as success, since the file is already as asked.
    EXPECT_TRUE(ini.removeEntry("S", "Missing"));
}

TEST_F(IniFileTest, AnOversizedFileGivesDefaultsAndIsNeverRewritten) {
    // Eight bytes of valid text and then the limit's worth of filler make the file eight bytes too
    // long. The entry stands at the very start, so getting the default shows the file is refused
    // whole, not read up to the limit.
    std::string big = "[S]\nK=1\n" + std::string(qrv::IniFile::kMaxFileBytes, ';');
    spit(file, big);
    qrv::IniFile ini(file);
    EXPECT_EQ(ini.read("S", "K", "d"), "d");
    EXPECT_FALSE(ini.write("S", "K", "2"));
    EXPECT_FALSE(ini.removeEntry("S", "K"));
    EXPECT_EQ(fs::file_size(file), big.size());
}

TEST_F(IniFileTest, AWriteLeavesNoTemporaryFileBehind) {
    qrv::IniFile ini(file);
    ASSERT_TRUE(ini.write("S", "K", "1"));
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);
    // A missing folder is not created; the write answers false.
    EXPECT_FALSE(qrv::IniFile(dir.path() / "no-such-folder" / "x.ini").write("S", "K", "1"));
}

TEST_F(IniFileTest, ConcurrentWritesLoseNothing) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Each thread has its own `IniFile`, so no lock inside the object could keep them apart.
        // Every key is different, so two overlapping rewrites would show as fewer than 4 * 20 = 80
        // entries.
        threads.emplace_back([this, t] {
            qrv::IniFile ini(file);
            for (int i = 0; i < 20; ++i) ini.write("S", "K" + std::to_string(t) + "_" + std::to_string(i), "v");
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(qrv::IniFile(file).readSection("S").size(), 80u);
}

TEST_F(IniFileTest, AWriteThatChangesNothingLeavesTheFileAlone) {
    qrv::IniFile ini(file);
    ASSERT_TRUE(ini.write("S", "K", "two words"));
    // The text alone could not show a rewrite with equal bytes. Renaming a new file over the old
    // one would change the inode number, so that is compared too.
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const std::string text = slurp(file);
    // The same value under the key and section as spelled in any letter case: nothing written.
    for (const char* k : {"K", " k ", "k"}) EXPECT_TRUE(ini.write("s", k, "two words")) << k;
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);  // never replaced
    EXPECT_EQ(slurp(file), text);
    // A value in quotes is another value (the quotes are kept), and is written.
    ASSERT_TRUE(ini.write("S", "K", "\"two words\""));
    EXPECT_EQ(ini.read("S", "K"), "\"two words\"");
    ASSERT_TRUE(ini.write("S", "K", "changed"));
    EXPECT_EQ(ini.read("S", "K"), "changed");
}

// Other processes (the office server's workers) write the same settings file at the same time.
constexpr const char* kWritingFileVariable = "QRV_INI_WRITING_FILE";
constexpr const char* kWritingTagVariable = "QRV_INI_WRITING_TAG";
constexpr int kWritesPerProcess = 20;

// The child's part: writes entries of its own into the file the parent names.
TEST(IniFileWritingChild, WritesEntriesOfItsOwn) {
    const char* path = std::getenv(kWritingFileVariable);
    const char* tag = std::getenv(kWritingTagVariable);
    // A plain run of the whole program also reaches this test, without the variables, and must not
    // fail there.
    if (!path || !tag) GTEST_SKIP() << "run by IniFileTest as one of the processes writing at once";
    qrv::IniFile ini{fs::path(path)};
    // The tag keeps the children's keys apart: A0 to A19, B0 to B19 and so on.
    for (int i = 0; i < kWritesPerProcess; ++i) ASSERT_TRUE(ini.write("S", tag + std::to_string(i), "v"));
}

TEST_F(IniFileTest, ProcessesWritingOneFileLoseNothing) {
    std::vector<pid_t> children;
    for (const std::string tag : {"A", "B", "C"})
        children.push_back(qrvtest::startThisTestProgram(
            "IniFileWritingChild.WritesEntriesOfItsOwn",
            {std::string(kWritingFileVariable) + "=" + file.string(), std::string(kWritingTagVariable) + "=" + tag}));
    // Waiting begins only after all three have been started, so that their writes can overlap.
    for (pid_t child : children) EXPECT_EQ(qrvtest::waitForTestChild(child), 0);
    EXPECT_EQ(qrv::IniFile(file).readSection("S").size(), 3u * kWritesPerProcess);
}

// A leading "\" or ".\" on the name is dropped, inner backslashes become "/", and exactly one
// separator joins the parts whether or not the folder ends in one. A name that climbs with ".." or
// carries a drive letter throws.
TEST(JoinWindowsPath, JoinsFolderAndWindowsStyleNames) {
    struct Case {
        const char* folder;
        const char* name;
        const char* expected;
    } cases[] = {
        {"/srv/qrv/settings", "\\Quorvel.ini", "/srv/qrv/settings/Quorvel.ini"},
        {"/srv/qrv/settings/", "\\Quorvel.ini", "/srv/qrv/settings/Quorvel.ini"},
        {"/srv/qrv", ".\\QRVGL.INI", "/srv/qrv/QRVGL.INI"},
        {"/srv/qrv\\", "EasyAutoEntry.tps", "/srv/qrv/EasyAutoEntry.tps"},
        {"/srv/qrv", "\\MSpell\\sol.ini", "/srv/qrv/MSpell/sol.ini"},
        {"/", "\\X.ini", "/X.ini"},
        {"", ".\\QRVGL.INI", "QRVGL.INI"},
    };
    for (const auto& c : cases) EXPECT_EQ(qrv::joinWindowsPath(c.folder, c.name).string(), c.expected) << c.name;
    EXPECT_THROW(qrv::joinWindowsPath("/srv", "..\\etc\\passwd"), std::invalid_argument);
    EXPECT_THROW(qrv::joinWindowsPath("/srv", "C:\\WINDOWS\\WIN.INI"), std::invalid_argument);
}

TEST(JoinWindowsPath, FindsAFileThatDiffersOnlyInLetterCase) {
    qrv::test::ScratchFolder dir;
    spit(dir.path() / "quorvel.INI", "[S]\nK=1\n");
    // An existing file wins over the spelling asked for; with no match the name is used as given.
    EXPECT_EQ(qrv::joinWindowsPath(dir.path().string(), "\\Quorvel.ini"), dir.path() / "quorvel.INI");
    EXPECT_EQ(qrv::joinWindowsPath(dir.path().string(), "\\New.ini"), dir.path() / "New.ini");
}

}  // namespace
