// The notes of a record: the list shows only its entity's notes, and adds, changes and deletes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "suite/services/call_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/queues.h"
#include "runtime/values/clock.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/file_manager.h"
#include "runtime/reports/preview.h"
#include "runtime/reports/preview_scripted.h"
#include "suite/records/notes.h"
#include "suite/services/notes_entity.h"
#include "suite/services/play_training.h"
#include "suite/services/procedure_registry.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"

namespace {

using namespace qrv;

// The first 15 characters of the filter are the key and the rest is the window's heading, both
// trimmed. "4711" is padded with 11 blanks to reach 15, while a key of 15 digits runs straight
// into its heading. Without a heading the key may be shorter.
TEST(NotesEntity, KeyAloneOrFollowedByAHeadingInItsFifteenCharacters) {
    struct Case {
        const char* code;
        const char* filter;
        const char* codeOut;
        const char* key;
        const char* heading;
    } cases[] = {
        {"GLMaster", "1000", "GLMaster", "1000", ""},
        {"GLFiscal", "12", "GLFiscal", "12", ""},
        {"GLTransB", "4711           Notes for Unposted GL Transaction", "GLTransB", "4711",
         "Notes for Unposted GL Transaction"},
        {"GLTG", "123456789012345Notes for Unposted Instant GL Check to Acme", "GLTG", "123456789012345",
         "Notes for Unposted Instant GL Check to Acme"},
        {"  GLMaster ", "  1000   ", "GLMaster", "1000", ""},
        {"GLMaster", "", "GLMaster", "", ""},
    };
    for (const auto& c : cases) {
        NotesEntity e = parseNotesEntity(c.code, c.filter);
        EXPECT_EQ(e.code, c.codeOut);
        EXPECT_EQ(e.key, c.key) << c.filter;
        EXPECT_EQ(e.heading, c.heading) << c.filter;
    }
}

// Stores three notes, of which one belongs to GLMaster 1000. The second shares just its entity
// code and the third just its key, so a list that filtered on one of the two would show too many
// rows.
class NotesListTest : public ::testing::Test {
protected:
    void SetUp() override {
        setDataFolder(folder_.path().string());
        setControlFolder(folder_.path().string());
        USERID.set(Str<3>("ABC"));
        // The clock is fixed so that the date given to a new note can be compared.
        setFixedClock(makeDate(3, 15, 2024), Time{});
        addNote("GLMaster", "1000", "Bank", "Bank account opened");
        addNote("GLMaster", "2000", "Payables", "Not this account");
        addNote("GLFiscal", "1000", "Period", "Same key, other entity");
    }
    void TearDown() override {
        clearFixedClock();
        USERID.set(Str<3>());
        JOBFIELD.set(Str<10>());
        REPORTFILTER.set(Str<3000>());
        // Closes the notes file while its scratch folder still exists, so that the next test opens
        // one in its own folder.
        access(NOTE).close();
    }

    static void addNote(const char* code, const char* key, const char* heading, const char* text) {
        // Writes through a record of its own and leaves the global NOTE buffer alone. Access is
        // tied to the record's address, so it has to be released before the record is freed.
        auto rec = std::make_unique<NOTESRecord>();
        rec->FILENAME = code;
        rec->ENTITYID = key;
        rec->Date = makeDate(1, 2, 2024);
        rec->HEADING = heading;
        rec->NOTE = text;
        ASSERT_EQ(access(*rec).tryInsert(), 0);
        releaseAccess(rec.get());
    }

    // Starts the list the way a caller does: the entity code goes in JOBFIELD, the key with an
    // optional heading in REPORTFILTER, and the procedure is called by its registered name.
    static TestDriver openNotes(const char* code, const char* filter) {
        return TestDriver::start([code, filter] {
            JOBFIELD.set(Str<10>(code));
            REPORTFILTER.set(Str<3000>(filter));
            ProcedureRegistry::instance().call("BROWSENOTE");
            releaseAccess(&NOTE);
        });
    }

    // The generated comparison covers all the members, so one expectation checks a whole note.
    struct Stored {
        std::string code, key, heading, note, user;
        Date date;
        bool operator==(const Stored&) const = default;
    };
    // Reads the notes file in record number order, whatever entity a note belongs to. The notes
    // from SetUp therefore come first and an added one last, which the indexes in the tests rely
    // on.
    static std::vector<Stored> stored() {
        std::vector<Stored> rows;
        auto rec = std::make_unique<NOTESRecord>();
        FileManager& f = access(*rec);
        f.set("KEYRECORDID");
        while (f.next() == 0)
            rows.push_back({rec->FILENAME.str(), rec->ENTITYID.str(), rec->HEADING.str(), rec->NOTE.str(),
                            rec->UserID.str(), rec->Date});
        releaseAccess(rec.get());
        return rows;
    }

    test::ScratchFolder folder_;
};

TEST_F(NotesListTest, ShowsOnlyTheNotesOfTheEntityItWasGiven) {
    auto ui = openNotes("GLMaster", "1000");
    EXPECT_EQ(ui.title(), "Notes");
    ASSERT_EQ(ui.rowCount("?Browse:1"), 1);
    EXPECT_EQ(ui.row("?Browse:1", 1), (std::vector<std::string>{"1/ 2/24", "Bank", "Bank account opened"}));
    ui.press("?Close");
    ASSERT_TRUE(ui.finished());

    // The key is "77" padded to 15 characters. This entity has no notes, so the list is empty, but
    // the heading still becomes the title.
    auto withHeading = openNotes("GLTransB", "77             Notes for Unposted GL Transaction");
    EXPECT_EQ(withHeading.title(), "Notes for Unposted GL Transaction");
    EXPECT_EQ(withHeading.rowCount("?Browse:1"), 0);
}

TEST_F(NotesListTest, AddsChangesAndDeletesANoteOfTheEntity) {
    auto ui = openNotes("GLMaster", "1000");
    ui.press("?Insert");
    EXPECT_EQ(ui.title(), "Adding a Note");
    EXPECT_EQ(ui.text("?NOTE:Date"), "3/15/24");  // today
    ui.type("?NOTE:HEADING", "Signers").type("?NOTE:NOTE", "Two signatures above 5,000").press("?OK");
    ASSERT_EQ(ui.rowCount("?Browse:1"), 2);

    const std::vector<Stored> afterInsert = stored();
    // Three notes from SetUp and the new one. Its entity code and key were never typed: they come
    // from the call, and the user comes from USERID.
    ASSERT_EQ(afterInsert.size(), 4u);
    EXPECT_EQ(afterInsert[3],
              (Stored{"GLMaster", "1000", "Signers", "Two signatures above 5,000", "ABC", makeDate(3, 15, 2024)}));

    // The new note's row depends on the list's order, so it is found by its heading in column 2.
    // With two rows it is either the first or the second.
    int row = ui.cell("?Browse:1", 1, 2) == "Signers" ? 1 : 2;
    ui.pick("?Browse:1", row).press("?Change");
    ui.type("?NOTE:HEADING", "Check signers").press("?OK");
    // Still at index 3 and under the same key, so the note was changed in place and not stored
    // anew.
    EXPECT_EQ(stored()[3].heading, "Check signers");
    EXPECT_EQ(stored()[3].key, "1000");

    row = ui.cell("?Browse:1", 1, 2) == "Check signers" ? 1 : 2;
    // Delete asks first; the note goes only after the "&OK" below.
    ui.pick("?Browse:1", row).press("?Delete");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Confirm Delete");
    ui.answer("&OK");
    ASSERT_EQ(ui.rowCount("?Browse:1"), 1);
    EXPECT_EQ(ui.cell("?Browse:1", 1, 2), "Bank");
    // In record order the note of account 1000 comes first, then that of account 2000, then the
    // one of GLFiscal.
    const std::vector<Stored> left = stored();
    ASSERT_EQ(left.size(), 3u);  // the other entities' notes are untouched
    EXPECT_EQ(left[1].key, "2000");
    EXPECT_EQ(left[2].code, "GLFiscal");
}

TEST(PlayTraining, SaysTheVideoOfTheCodeIsNotInstalled) {
    setTrainingVideoCode("GLFP");
    auto ui = TestDriver::start("PLAYTRAINING");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "The training video \"GLFP\" is not installed.");
    ui.answer("&OK");
    EXPECT_TRUE(ui.finished());
    // The code is kept outside the test, so it is blanked for whoever reads it next.
    setTrainingVideoCode("");
}

}  // namespace

namespace {

using namespace qrv;

// Stores four notes, two of them for GLMaster 1000, and catches the printed report in a scripted
// preview, so that its text can be searched.
class LimitPrintNotesTest : public ::testing::Test {
protected:
    void SetUp() override {
        setDataFolder(folder_.path().string());
        setControlFolder(folder_.path().string());
        setPreviewSink(sink_);
        for (auto [code, key, heading] : {std::tuple{"GLMaster", "1000", "First"},
                                          {"GLMaster", "1000", "Second"},
                                          {"GLMaster", "2000", "Other account"},
                                          {"GLFiscal", "1000", "Other entity"}}) {
            auto rec = std::make_unique<NOTESRecord>();
            rec->FILENAME = code;
            rec->ENTITYID = key;
            rec->HEADING = heading;
            ASSERT_EQ(access(*rec).tryInsert(), 0);
            releaseAccess(rec.get());
        }
    }
    void TearDown() override {
        setPreviewSink(nullptr);
        // Tags left in the queue would narrow the next print run to those notes.
        TAGQUE2.lock()->free();
        JOBFIELD.set(Str<10>());
        REPORTFILTER.set(Str<3000>());
        access(NOTE).close();
    }
    // Prints the notes of GLMaster 1000 and returns the texts on the pages of the report shown
    // last. The sink keeps earlier reports too, so taking the last one lets a test print twice. If
    // no report was shown, the result is empty.
    std::vector<std::string> printedTexts() {
        JOBFIELD.set(Str<10>("GLMaster"));
        REPORTFILTER.set(Str<3000>("1000"));
        ProcedureRegistry::instance().call("LIMITPRINTNOTES");
        std::vector<std::string> texts;
        const auto shown = sink_->shown();
        if (shown.empty()) return texts;
        for (const Page& p : shown.back().pages)
            for (const TextRun& t : p.texts) texts.push_back(t.text);
        return texts;
    }
    static bool has(const std::vector<std::string>& texts, const std::string& t) {
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    }

    test::ScratchFolder folder_;
    std::shared_ptr<ScriptedPreviewSink> sink_ = std::make_shared<ScriptedPreviewSink>();
};

TEST_F(LimitPrintNotesTest, PrintsTheTaggedNotesOfTheEntityOrAllOfThemWhenNoneIsTagged) {
    std::vector<std::string> all = printedTexts();
    EXPECT_TRUE(has(all, "First") && has(all, "Second")) << all.size();
    EXPECT_FALSE(has(all, "Other account") || has(all, "Other entity"));

    // The tag holds a record number: 2 is the second note stored in SetUp. "First" belongs to the
    // same entity, so its absence from the second run comes from the tag alone.
    TAGQUE2.lock()->add(TagQue2Row{2});
    std::vector<std::string> tagged = printedTexts();
    EXPECT_TRUE(has(tagged, "Second"));
    EXPECT_FALSE(has(tagged, "First"));
}

}  // namespace
