// Posting the tagged batches through the headless display, as the desk's Post command runs it:
// the user's right, the balance and instant-check tests with their messages, the posting lock,
// the notice, the backup and the posting.
#include "batches/post_tagged_batches.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/gltrans.h"
#include "ledger/posting_lock.h"
#include "runtime/values/clock.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/files/ini_file.h"
#include "runtime/records/local_record.h"
#include "runtime/records/number_holds.h"
#include "runtime/values/text.h"
#include "suite/records/installation_files.h"
#include "suite/services/session_globals.h"
#include "suite/services/queues.h"
#include "support/balance_rule.h"
#include "support/ledger_company.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"
#include "support/write_faults.h"

namespace {

using namespace qrv;
using namespace qrvtest;

// Runs PostTaggedBatches against a small company built on disk, then checks both what the user is
// told and what the files hold. The fixture builds the company and signs ACC in; a test adds the
// user record, entries and tags, starts the command with post(), and answers its messages one at a
// time. The command's answer arrives in `posted`, which means something only once the driver has
// finished. The tag queue, the user and company ids and the folder settings live outside the
// fixture, so they have to be set before a run, and the queue and ids are cleared after it.
constexpr const char* kCompany = "ACME";

// The defaults describe a user who may post balanced entries and gets no backup, so a test names
// just the flag it changes. The flags reach the command through the user record written by
// seedUser().
struct UserRights {
    bool mayPost = true;
    bool saveUnbalanced = false;
    bool backupBeforePosting = false;
};

// A company with a year of periods, three accounts and an empty batch 1, the user ACC signed in.
class PostTaggedBatchesTest : public ::testing::Test {
public:
    void SetUp() override { freshCompany(); }
    // The queue and the ids outlive the fixture object; a tag left here would join the next test's
    // posting.
    void TearDown() override {
        TAGQUE.lock()->free();
        USERID.set(Str<3>());
        COMPANYID.set(Str<5>());
    }

    // Can be called again within one test to start over: assigning a new ScratchFolder to `root`
    // drops the old one. The folders are created and set before the seeding, because the seed
    // calls write into the current data folder.
    void freshCompany() {
        root = std::make_unique<qrv::test::ScratchFolder>();
        std::filesystem::create_directories(company());
        std::filesystem::create_directories(control());
        setDataFolder(company().string());
        setControlFolder(control().string());
        USERID.set(Str<3>("ACC"));
        COMPANYID.set(Str<5>(kCompany));
        // Needed when a test calls this repeatedly: the tag of the previous case would still be
        // queued.
        TAGQUE.lock()->free();
        seedMonthlyPeriods(2024, 12);
        seedAccount("1000", "5000.00");
        seedAccount("4000");
        seedAccount("6000");
        // 41 is the last journal number used, so the first entry posted in any test becomes
        // journal 42.
        seedSetup("1000", 41);
        seedBatch({1});
        signIn("ACC", "", thisHolder());  // the row the host writes at sign-in
    }

    // A row of the file of logged-in users for the company; `process` names this process for the
    // user's own row, blank stands for another station.
    static void signIn(const std::string& user, const std::string& activity, const std::string& process = {}) {
        LocalRecord<NETUSERRecord> row;
        row.rec.UserID = user;
        row.rec.CompanyID = kCompany;
        row.rec.Company = kCompany;
        // The activity is what marks a user as posting: the row with "General Ledger Transactions"
        // is what makes the command turn another user away.
        row.rec.Activity = activity;
        row.rec.Process = process;
        // A failed ASSERT leaves this helper but not the calling test, which then runs on with the
        // row absent.
        ASSERT_EQ(row.file().tryInsert(), 0);
    }

    std::filesystem::path company() const { return root->path() / "companies" / kCompany; }
    std::filesystem::path control() const { return root->path() / "control"; }

    // Not part of freshCompany(), because one test needs the user record to be absent. The first
    // and last name are what messages about a user can draw on.
    void seedUser(const UserRights& rights) {
        LocalRecord<USERFILERecord> user;
        user.rec.USERID = "ACC";
        user.rec.FirstName = "Alice";
        user.rec.LastName = "Cole";
        user.rec.MayPostGL = rights.mayPost;
        user.rec.SaveUnbalanced = rights.saveUnbalanced;
        user.rec.BackupBeforePosting = rights.backupBeforePosting;
        ASSERT_EQ(user.file().tryInsert(), 0);
    }

    void tag(uint16_t batch) {
        // The handle stays in scope from filling the row to adding it, so both steps happen under
        // one lock.
        auto tags = TAGQUE.lock();
        tags->row.BatchID = batch;
        tags->add();
    }

    // Starts the Post command; `posted` receives its answer when it ends.
    TestDriver post() {
        // The lambda writes to the fixture through `this`, which is valid because the drivers are
        // locals of the test bodies and end before the fixture does.
        return TestDriver::start([this] { posted = PostTaggedBatches(); });
    }

    // Fetches the entry by its key before changing it, so that the update writes back the totals
    // and dates seedEntry() stored along with the three check fields.
    void markInstantCheck(uint16_t entry, const std::string& number, bool printed) {
        LocalRecord<GLTRANSGROUPRecord> g;
        g.rec.GROUPID = entry;
        ASSERT_EQ(g.file().tryFetch("KEYGROUPID"), 0);
        g.rec.INSTANTCHECK = 1;
        g.rec.CheckNumber = number;
        g.rec.CHECKPRINTED = printed ? 1 : 0;
        ASSERT_EQ(g.file().tryUpdate(), 0);
    }

    // Reads in record id order, so the lines come back in the order they were posted and a test
    // can index them: the first line belongs to the first journal.
    std::vector<GLTRANSRecord> postedLines() {
        std::vector<GLTRANSRecord> lines;
        LocalRecord<GLTRANSRecord> l;
        l.file().set("KEYRECORDID");
        while (l.file().tryNext() == 0) lines.push_back(l.rec);
        return lines;
    }

    // A pointer, so that freshCompany() can replace the folder in the middle of a test.
    std::unique_ptr<qrv::test::ScratchFolder> root;
    // Month, day, year. The fixed time is what makes the posting stamps and the backup folder
    // name, "2024-03-15 094500", predictable.
    ScopedClock clock{makeDate(3, 15, 2024), makeTime(9, 45)};
    bool posted = false;
};

// Balanced at 5.00 a side, so that a case built on it can be stopped by its check and not by the
// balance test.
const SeedEntry kSmallCheck{1, 1, makeDate(1, 9, 2024), {{"6000", 'D', "5.00"}, {"1000", 'C', "5.00"}}};

TEST_F(PostTaggedBatchesTest, PostsTheTaggedBatchWithItsInstantCheckAndLeavesTheLockFree) {
    seedUser({.backupBeforePosting = true});
    seedEntry({1, 2, makeDate(2, 5, 2024), {{"1000", 'D', "1234.56"}, {"4000", 'C', "1234.56"}}, "Sale"});
    const uint16_t check =
        seedEntry({1, 3, makeDate(3, 1, 2024), {{"6000", 'D', "800.00"}, {"1000", 'C', "800.00"}}, "Rent"});
    // Numbered and already printed, so neither check message appears and "Posting Complete" is the
    // first thing shown.
    markInstantCheck(check, "1001", true);
    tag(1);

    auto ui = post();
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Posting Complete");
    EXPECT_EQ(ui.message().text, "Posted 1 batch: 2 entries, 4 lines.|Journal numbers 42 to 43.");
    ui.answer("&OK");
    ASSERT_TRUE(ui.finished()) << (ui.showsMessage() ? ui.message().text : "");
    EXPECT_TRUE(posted);
    const auto lines = postedLines();
    ASSERT_EQ(lines.size(), 4u);
    // Each entry takes one number, shared by its lines: 41 + 1 = 42 for the sale and 43 for the
    // rent, the fourth line being the rent's second.
    EXPECT_EQ(lines[0].JournalNo, 42);
    EXPECT_EQ(lines[3].JournalNo, 43);
    for (const auto& l : lines) {
        EXPECT_EQ(clip(l.UserID.str()), "ACC");
        EXPECT_EQ(l.PostingDate, makeDate(3, 15, 2024));
        EXPECT_EQ(l.PostingTime, makeTime(9, 45));
    }
    EXPECT_TRUE(balanceRuleBreaches().empty());

    // The fallback "missing" tells a notice that was never written from one that was put back to
    // 0.
    EXPECT_EQ(IniFile(control() / "NetNotify.ini").read(kCompany, "Posting Alert", "missing"), "0");
    EXPECT_TRUE(
        std::filesystem::exists(root->path() / "backups" / kCompany / "2024-03-15 094500" / kCompanyDatabaseName));
    PostingLock next("BOB", kCompany);  // the lock was given up
    EXPECT_TRUE(next.held());
}

// Each test that stops the posting shows its message and changes nothing.
TEST_F(PostTaggedBatchesTest, EachRefusalSaysWhyAndPostsNothing) {
    struct Case {
        const char* name;
        UserRights rights;
        // Receives the fixture as an argument and runs after freshCompany(), so its entries land
        // in the company of its own case.
        std::function<void(PostTaggedBatchesTest&)> seed;
        const char* title;
        const char* text;
        const char* answer;
    };
    const std::vector<Case> cases = {
        {"no right to post",
         {.mayPost = false},
         [](auto&) {},
         "Access Denied",
         "This user is not allowed to post General Ledger Transactions.",
         "&OK"},
        {"out of balance by its lines, without the right to post it",
         {},
         [](auto&) {
             // The last two values give the entry equal totals of 100.00, while its lines come to
             // 100.00 and 99.99. The refusal therefore shows that the balance test adds up the
             // lines and does not rely on the stored totals.
             seedEntry({1,
                        1,
                        makeDate(1, 9, 2024),
                        {{"1000", 'D', "100.00"}, {"4000", 'C', "99.99"}},
                        "Short",
                        0,
                        "100.00",
                        "100.00"});
         },
         "Insufficient Access Level",
         "You do not have sufficient access to post this |unbalanced group of transactions.",
         "&OK"},
        {"out of balance, declined",
         {.saveUnbalanced = true},
         [](auto&) {
             // The same 0.01 difference as above, but with the right to save unbalanced entries
             // the user is asked instead of refused.
             seedEntry({1, 1, makeDate(1, 9, 2024), {{"1000", 'D', "100.00"}, {"4000", 'C', "99.99"}}});
         },
         "Confirm Unbalanced Posting",
         "You have selected to post an unbalanced group |of transactions.|Are you sure you wish to proceed?",
         "&No"},
        {"one unnumbered check (and an unprinted one)",
         {},
         [](auto& t) {
             // The second check has a number but is unprinted. The message in the singular shows
             // that it is not counted, and that missing numbers are reported before unprinted
             // checks.
             t.markInstantCheck(seedEntry(kSmallCheck), "Unassigned", false);
             t.markInstantCheck(seedEntry(kSmallCheck), "1002", false);
         },
         "Instant Check Number Not Assigned",
         "You have selected to post an Instant Check|entry for which a check number has not yet|been assigned. Please "
         "assign a check number|before attempting to post this batch.",
         "&OK"},
        {"two unnumbered checks",
         {},
         [](auto& t) {
             // Marked printed, so nothing but the numbers is wrong; two of them switch the message
             // to the plural with its count.
             t.markInstantCheck(seedEntry(kSmallCheck), "Unassigned", true);
             t.markInstantCheck(seedEntry(kSmallCheck), "Unassigned", true);
         },
         "Instant Check Numbers Not Assigned",
         "You have selected to post 2 Instant Check|entries for which check numbers have not yetbeen assigned. Please "
         "assign check numbers.",
         "&OK"},
        {"an unprinted check, declined",
         {},
         [](auto& t) { t.markInstantCheck(seedEntry(kSmallCheck), "1003", false); },
         "Confirm Posting Un-Printed Check",
         "You have selected to post an Instant Check entry |for which the check has not yet been printed.|Are you sure "
         "you wish to proceed?",
         "&No"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshCompany();
        seedUser(c.rights);
        // Gives every case a balanced entry that could be posted, so an unchanged company is not
        // just the result of an empty batch.
        seedEntry({1, 1, makeDate(1, 9, 2024), {{"1000", 'D', "1.00"}, {"4000", 'C', "1.00"}}});
        c.seed(*this);
        tag(1);
        // Taken after the seeding and the tagging, so the comparison below covers what the command
        // itself wrote.
        const auto before = companyContents();
        // Starts as true so that the false expected below must have come from the command.
        posted = true;
        auto ui = post();
        ASSERT_TRUE(ui.showsMessage());
        EXPECT_EQ(ui.message().title, c.title);
        EXPECT_EQ(ui.message().text, c.text);
        ui.answer(c.answer);
        ASSERT_TRUE(ui.finished());
        EXPECT_FALSE(posted);
        EXPECT_EQ(companyContents(), before);
    }
}

TEST_F(PostTaggedBatchesTest, AnUnbalancedEntryPostsWhenTheUserMayAndSaysSo) {
    seedUser({.saveUnbalanced = true});
    seedEntry({1, 1, makeDate(1, 9, 2024), {{"1000", 'D', "100.00"}, {"4000", 'C', "99.99"}}});
    tag(1);
    auto ui = post();
    EXPECT_EQ(ui.message().title, "Confirm Unbalanced Posting");
    EXPECT_EQ(ui.message().buttons, (std::vector<std::string>{"&Yes", "&No"}));
    ui.key(Key::Enter);  // presses the first button, Yes
    // Posting goes straight on after Yes; no second question comes between it and the result.
    EXPECT_EQ(ui.message().text, "Posted 1 batch: 1 entry, 2 lines.|Journal number 42.");
    ui.answer("&OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_TRUE(posted);
    EXPECT_EQ(postedLines().size(), 2u);
}

// With nothing tagged the steps run all the same, the backup included, and the posting says it had
// nothing to post; so it does when the tagged batch is empty.
TEST_F(PostTaggedBatchesTest, NothingToPostIsSaid) {
    seedUser({.backupBeforePosting = true});
    {
        // This driver ends with its block, before the second run starts.
        auto ui = post();
        EXPECT_EQ(ui.message().title, "Nothing To Post");
        EXPECT_EQ(ui.message().text,
                  "No batch is tagged for posting.|Tag the batches to post, then press Post Tagged Batches.");
        ui.answer("&OK");
        ASSERT_TRUE(ui.finished());
        EXPECT_TRUE(std::filesystem::exists(root->path() / "backups" / kCompany / "2024-03-15 094500" /
                                            kCompanyDatabaseName));
        EXPECT_EQ(IniFile(control() / "NetNotify.ini").read(kCompany, "Posting Alert", "missing"), "0");
    }
    // Batch 1 exists but has no entries. The different text below separates an empty batch from an
    // empty tag queue.
    tag(1);
    auto ui = post();
    EXPECT_EQ(ui.message().title, "Nothing To Post");
    EXPECT_EQ(ui.message().text, "The tagged batch holds no entries: nothing was posted.");
    ui.answer("&OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_TRUE(postedLines().empty());
}

// A user record that cannot be read is said so and gives no right to post; a signed-in row that
// cannot take the posting activity is said so twice (showing it and clearing it) and the posting
// goes on.
TEST_F(PostTaggedBatchesTest, FailedReadsAndWritesOfTheUserAreSaid) {
    seedEntry({1, 1, makeDate(1, 9, 2024), {{"1000", 'D', "1.00"}, {"4000", 'C', "1.00"}}});
    tag(1);
    {
        // No seedUser() call has been made yet, so the read of the user record fails. Access is
        // then denied as if the right were off.
        auto ui = post();
        EXPECT_EQ(ui.message().text, "Record Not Found Getting User Record");
        EXPECT_EQ(ui.message().title, "");
        ui.answer("&OK");
        EXPECT_EQ(ui.message().title, "Access Denied");
        ui.answer("&OK");
        ASSERT_TRUE(ui.finished());
        EXPECT_FALSE(posted);
    }
    seedUser({});
    LocalRecord<NETUSERRecord> own;
    own.rec.UserID = "ACC";
    own.rec.CompanyID = kCompany;
    // The key is user and company together; the fetch makes the row the current record for the
    // delete that follows.
    ASSERT_EQ(own.file().tryFetch("KEYUSERCOMPANY"), 0);
    ASSERT_EQ(own.file().tryDeleteRecord(), 0);
    auto ui = post();
    EXPECT_EQ(ui.message().text, "Record Not Available Saving NetUser");
    ui.answer("&OK");
    EXPECT_EQ(ui.message().text, "Record Not Available Saving NetUser");
    ui.answer("&OK");
    EXPECT_EQ(ui.message().title, "Posting Complete");
    ui.answer("&OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_TRUE(posted);
    EXPECT_EQ(postedLines().size(), 2u);
}

TEST_F(PostTaggedBatchesTest, AnotherUsersPostingIsNamedAndWaitedFor) {
    seedUser({});
    // The message takes the name from this record and not from the signed-in row: "Mary" and
    // "Shaw" become "Mary S.".
    LocalRecord<USERFILERecord> mary;
    mary.rec.USERID = "MSH";
    mary.rec.FirstName = "Mary";
    mary.rec.LastName = "Shaw";
    ASSERT_EQ(mary.file().tryInsert(), 0);
    seedEntry({1, 1, makeDate(1, 9, 2024), {{"1000", 'D', "1.00"}, {"4000", 'C', "1.00"}}});
    tag(1);
    signIn("MSH", "General Ledger Transactions");  // Mary posts at her station
    auto ui = post();
    EXPECT_EQ(ui.message().title, "Another Posting In Process");
    EXPECT_EQ(ui.message().text,
              "Right now Mary S. is posting General Ledger Transactions.  You may post when their posting process is "
              "complete.");
    ui.answer("&OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_FALSE(posted);
    EXPECT_TRUE(postedLines().empty());
}

}  // namespace
