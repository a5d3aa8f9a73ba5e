/*
 * Checks how a help topic, written as a page path with an optional anchor, becomes a file inside
 * the help folder. The fixture builds a small help tree in a scratch folder, with one page placed
 * outside it, and the tests resolve topics against that tree. A topic that is refused gives no
 * value, while a well-formed topic whose page is missing still gives a page, marked as not
 * existing. HtmlHelp applies the same rules to the last topic set between Init and Kill.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "runtime/windows/help_topic.h"
#include "support/scratch_folder.h"

using namespace qrv;
namespace fs = std::filesystem;

namespace {

class HelpTopicTest : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = scratch_.path();
        help_ = base_ / "help";
        // The folders come first, since an ofstream creates a file but not the folder it belongs
        // in.
        fs::create_directories(help_ / "html");
        touch(help_ / "Quorvel.chm");
        touch(help_ / "html" / "GL_Transactions.htm");
        touch(help_ / "html" / "GLAccounts.htm");
        // A real page next to the help folder: a topic that climbs out of the folder would find
        // it, so its refusal cannot be put down to a missing file.
        touch(base_ / "secret.htm");
    }
    static void touch(const fs::path& p) { std::ofstream(p) << "<html></html>"; }
    std::string helpFile() const { return (help_ / "Quorvel.chm").string(); }

    test::ScratchFolder scratch_;
    fs::path base_, help_;
};

}  // namespace

TEST_F(HelpTopicTest, ResolvesPagesWithTheirAnchors) {
    struct Case {
        const char* topic;
        const char* file;  // relative to the help folder
        const char* anchor;
        // False still goes with a resolved page: html/GL_Missing.htm#a yields the path and the
        // anchor "a".
        bool exists;
    } cases[] = {
        {"html/GL_Transactions.htm#gl_insert_or_change_a_transaction", "html/GL_Transactions.htm",
         "gl_insert_or_change_a_transaction", true},
        {"html/GL_Transactions.htm", "html/GL_Transactions.htm", "", true},
        {"  html/GL_Transactions.htm#IOCProjection  ", "html/GL_Transactions.htm", "IOCProjection", true},
        {"html\\GL_Transactions.htm", "html/GL_Transactions.htm", "", true},  // written with backslashes
        {"HTML/glaccounts.HTM#x", "html/GLAccounts.htm", "x", true},  // letter case as on disk
        {"html/./GL_Transactions.htm", "html/GL_Transactions.htm", "", true},
        {"html/GL_Missing.htm#a", "html/GL_Missing.htm", "a", false},
        {"html/Page.html", "html/Page.html", "", false},
    };
    for (const auto& c : cases) {
        const auto page = resolveHelpTopic(helpFile(), c.topic);
        ASSERT_TRUE(page.has_value()) << c.topic;
        // The expected path has the spelling on disk, so HTML/glaccounts.HTM has to come back as
        // html/GLAccounts.htm.
        EXPECT_EQ(page->file, help_ / c.file) << c.topic;
        EXPECT_EQ(page->anchor, c.anchor) << c.topic;
        EXPECT_EQ(page->exists, c.exists) << c.topic;
    }
}

TEST_F(HelpTopicTest, StaysInsideTheHelpFolder) {
    // The topic html/link.htm has nothing suspicious in its text; it is refused for where the link
    // leads, so the link has to be followed before the folder is compared.
    fs::create_symlink(base_ / "secret.htm", help_ / "html" / "link.htm");
    for (const char* topic : {
             "../secret.htm",
             "html/../../secret.htm",
             "html/..\\..\\secret.htm",
             "/etc/passwd.htm",
             "\\secret.htm",
             "C:\\Windows\\help.htm",
             "C:secret.htm",
             "mk:@MSITStore:Quorvel.chm::/html/GL_Transactions.htm",
             "http://example.com/x.htm",
             "html/link.htm",  // a link that points out of the folder
             "html/GL_Transactions.htm#a\nb",
             "html/GL_Transactions.txt",
             "BrowseGLMaster",
             "",
             "#anchor",
         }) {
        EXPECT_FALSE(resolveHelpTopic(helpFile(), topic).has_value()) << topic;
    }
}

TEST_F(HelpTopicTest, TheHelpNameMayBeTheFolderItself) {
    EXPECT_EQ(helpFolder(help_.string()), help_);
    EXPECT_EQ(helpFolder(helpFile()), help_);
    // A bare file name has no folder part, which stands for the current folder.
    EXPECT_EQ(helpFolder("Quorvel.chm"), fs::path("."));
    const auto page = resolveHelpTopic(help_.string(), "html/GLAccounts.htm");
    ASSERT_TRUE(page.has_value());
    EXPECT_TRUE(page->exists);
}

TEST_F(HelpTopicTest, UrlKeepsTheAnchorAndEncodesTheRest) {
    touch(help_ / "html" / "A page.htm");
    const auto page = resolveHelpTopic(helpFile(), "html/A page.htm#sec 2");
    ASSERT_TRUE(page.has_value());
    // The blank turns into %20 in both the file name and the anchor, while the # between them
    // stays as the separator.
    EXPECT_EQ(page->url(), "file://" + (help_ / "html").generic_string() + "/A%20page.htm#sec%202");
}

TEST_F(HelpTopicTest, TheWindowsHelpObjectShowsItsLastTopic) {
    HtmlHelp help;
    EXPECT_FALSE(help.page().has_value());  // not set up
    help.Init(helpFile(), 123);
    help.SetTopic("BrowseGLTrans");  // the procedure's name: no page
    EXPECT_FALSE(help.page().has_value());
    help.SetTopic("html/GL_Transactions.htm#gl_insert_or_change_a_group_of_transactions");
    ASSERT_TRUE(help.page().has_value());
    EXPECT_EQ(help.page()->file, help_ / "html" / "GL_Transactions.htm");
    EXPECT_EQ(help.page()->anchor, "gl_insert_or_change_a_group_of_transactions");
    // Kill drops the page that was showing, and the object is back to the state it had before
    // Init.
    help.Kill();
    EXPECT_FALSE(help.page().has_value());
}
