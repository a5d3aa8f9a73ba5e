/*
 * Checks how a script's text becomes acts, one for each line that holds one, and how key and
 * request names become numbers. Good lines are compared as whole acts, skipped lines must still be
 * counted, and a bad line must end parsing with an error that carries its number. The two name
 * lookups are called directly and report an unknown name as -1 instead of throwing. The tests
 * share no state, so their order does not matter.
 */
#include "host/installation/user_script.h"

#include <gtest/gtest.h>

namespace {

using qrv::ActKind;
using qrv::ScriptAct;

TEST(UserScript, LinesBecomeActs) {
    // The act's first value is its line, 1 throughout because each script here is a single line.
    // The sixth is written only where shift or ctrl is given and otherwise keeps its default.
    struct Case {
        const char* line;
        ScriptAct act;
    };
    // Window names are folded to capitals and requests to small letters, while controls and texts
    // keep their spelling. An unquoted text loses the blanks around it but not those inside, so "
    // JAN   2025  " gives "JAN   2025". Quotes keep the outer blanks, and a doubled quote inside
    // them stands for one. In the sixth value 256 is shift and 512 is ctrl, the same numbers
    // keyCode adds.
    const Case cases[] = {
        {"start BrowseGLFiscal", {1, ActKind::Start, "BROWSEGLFISCAL", "", 0}},
        {"start UPDATEGLFISCAL Insert", {1, ActKind::Start, "UPDATEGLFISCAL", "insert", 0}},
        {"press ?Insert", {1, ActKind::Press, "?Insert", "", 0}},
        {"type ?GLF:Description January 2025", {1, ActKind::Type, "?GLF:Description", "January 2025", 0}},
        {"type   ?GLF:Description    JAN   2025  ", {1, ActKind::Type, "?GLF:Description", "JAN   2025", 0}},
        {"type ?GLF:Description \"  two \"\"quoted\"\" \"",
         {1, ActKind::Type, "?GLF:Description", "  two \"quoted\" ", 0}},
        {"type ?GLF:Description \"\"", {1, ActKind::Type, "?GLF:Description", "", 0}},
        {"type ?GLF:Description", {1, ActKind::Type, "?GLF:Description", "", 0}},
        {"edit ?SearchField acme su", {1, ActKind::Edit, "?SearchField", "acme su", 0}},
        {"check ?ShowOpen off", {1, ActKind::Check, "?ShowOpen", "", 0}},
        {"CHECK ?ShowOpen ON", {1, ActKind::Check, "?ShowOpen", "", 1}},
        {"choose ?GLF:Status Closed", {1, ActKind::Choose, "?GLF:Status", "Closed", 0}},
        {"tab ?Sheet Distribution Sub-Accounts", {1, ActKind::Tab, "?Sheet", "Distribution Sub-Accounts", 0}},
        {"TAB ?Sheet \"Notes\"", {1, ActKind::Tab, "?Sheet", "Notes", 0}},
        {"focus ?GLF:EndDate", {1, ActKind::Focus, "?GLF:EndDate", "", 0}},
        {"pick ?Browse:1 3", {1, ActKind::Pick, "?Browse:1", "", 3}},
        {"dblclick ?Browse:1 12", {1, ActKind::DoubleClick, "?Browse:1", "", 12}},
        {"pick ?MarkingList 4 Shift", {1, ActKind::Pick, "?MarkingList", "", 4, 256}},
        {"pick ?MarkingList 4 ctrl", {1, ActKind::Pick, "?MarkingList", "", 4, 512}},
        {"header ?MarkingList 2", {1, ActKind::Header, "?MarkingList", "", 2}},
        {"header ?MarkingList 2 shift", {1, ActKind::Header, "?MarkingList", "", 2, 256}},
        {"file /home/ada/bank/dec 2026.ofx", {1, ActKind::File, "", "/home/ada/bank/dec 2026.ofx", 0}},
        {"file \"a.png | b.txt\"", {1, ActKind::File, "", "a.png | b.txt", 0}},
        {"cancel", {1, ActKind::Cancel, "", "", 0}},
        {"key F2", {1, ActKind::Key, "", "F2", 0}},
        {"key ?GLF:BeginDate Ctrl+Shift+F12", {1, ActKind::Key, "?GLF:BeginDate", "Ctrl+Shift+F12", 0}},
        {"answer &Yes", {1, ActKind::Answer, "", "&Yes", 0}},
        {"answer Yes to All", {1, ActKind::Answer, "", "Yes to All", 0}},
        {"dismiss", {1, ActKind::Dismiss, "", "", 0}},
        {"close", {1, ActKind::Close, "", "", 0}},
        {"  show  ", {1, ActKind::Show, "", "", 0}},
        {"wait\r", {1, ActKind::Wait, "", "", 0}},
    };
    for (const Case& c : cases) {
        auto acts = qrv::parseUserScript(c.line);
        // Ends the test on a wrong count, since acts[0] below would read past the end of an empty
        // result.
        ASSERT_EQ(acts.size(), 1u) << c.line;
        EXPECT_EQ(acts[0], c.act) << c.line;
    }
}

TEST(UserScript, CommentsAndBlankLinesAreSkippedAndLinesCounted) {
    auto acts = qrv::parseUserScript("# the fiscal periods\n\nstart BROWSEGLFISCAL\r\n   \n  # show it\nshow\n");
    ASSERT_EQ(acts.size(), 2u);
    EXPECT_EQ(acts[0].line, 3);
    EXPECT_EQ(acts[1].line, 6);
    EXPECT_TRUE(qrv::parseUserScript("").empty());
    EXPECT_TRUE(qrv::parseUserScript("\n# nothing\n").empty());
}

TEST(UserScript, ErrorsNameTheLine) {
    struct Case {
        const char* script;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"show\njump ?OK", 2, "unknown act \"jump\""},
        {"start", 1, "start needs"},
        {"start BROWSEGLFISCAL edit", 1, "unknown request \"edit\""},
        {"start A view C", 1, "takes no more"},
        {"press OK", 1, "equate"},
        {"press", 1, "equate"},
        {"press ?OK ?Cancel", 1, "takes no more"},
        {"\n\ntype GLF:Description x", 3, "equate"},
        {"type ?X \"open", 1, "must end with a quote"},
        {"type ?X \"a\"b\"", 1, "written twice"},
        {"check ?X maybe", 1, "on or off"},
        {"choose ?X", 1, "item"},
        {"tab ?Sheet", 1, "caption of the tab"},
        {"tab Notes", 1, "equate"},
        {"pick ?Browse:1", 1, "row"},
        {"pick ?Browse:1 0", 1, "row"},
        {"pick ?Browse:1 two", 1, "row"},
        {"pick ?Browse:1 2x", 1, "row"},
        {"key", 1, "name of a key"},
        {"key F13", 1, "unknown key \"F13\""},
        {"key Ctrl+", 1, "unknown key"},
        {"key ?X F2 F3", 1, "takes no more"},
        {"answer", 1, "button"},
        {"pick ?Browse:1 2 alt", 1, "shift or ctrl"},
        {"header ?Browse:1 2 ctrl", 1, "takes shift after the column"},
        {"header ?Browse:1", 1, "column must be a number"},
        {"dblclick ?Browse:1 2 shift", 1, "takes no more"},
        {"file", 1, "file needs the path"},
        {"cancel now", 1, "takes no more"},
        {"show me", 1, "takes no more"},
    };
    for (const Case& c : cases) {
        try {
            qrv::parseUserScript(c.script);
            // Reached only when nothing was thrown; the failure is recorded without leaving the
            // loop, so the later scripts are still tried.
            ADD_FAILURE() << "accepted: " << c.script;
        } catch (const qrv::ScriptError& e) {
            EXPECT_EQ(e.line(), c.line) << c.script;
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << e.what();
        }
    }
}

TEST(UserScript, KeyNamesAndRequests) {
    EXPECT_EQ(qrv::keyCode("Enter"), 13);
    EXPECT_EQ(qrv::keyCode("esc"), 27);
    EXPECT_EQ(qrv::keyCode("F1"), 112);
    EXPECT_EQ(qrv::keyCode("f12"), 123);
    EXPECT_EQ(qrv::keyCode("Ctrl+'"), -1);
    // 512 for ctrl plus 222 for the quote key.
    EXPECT_EQ(qrv::keyCode("Ctrl+Quote"), 734);  // the history key
    EXPECT_EQ(qrv::keyCode("Ctrl+H"), 512 + 72);
    EXPECT_EQ(qrv::keyCode("ctrl+alt+b"), 512 + 1024 + 66);
    EXPECT_EQ(qrv::keyCode("Shift+Tab"), 256 + 9);
    EXPECT_EQ(qrv::keyCode("Insert"), 45);
    EXPECT_EQ(qrv::keyCode("F0"), -1);
    EXPECT_EQ(qrv::keyCode("Hyper+A"), -1);
    EXPECT_EQ(qrv::requestNamed("insert"), 1);
    EXPECT_EQ(qrv::requestNamed("Select"), 4);
    EXPECT_EQ(qrv::requestNamed("view"), 6);
    // No request at all is 0, kept apart from the -1 of an unknown word.
    EXPECT_EQ(qrv::requestNamed(""), 0);
    EXPECT_EQ(qrv::requestNamed("edit"), -1);
}

}  // namespace
