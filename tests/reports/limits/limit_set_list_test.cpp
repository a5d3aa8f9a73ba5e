// The limit-set lists driven as a user would: one family's sets, Duplicate, the lock against
// other users, favourites, Print and its right-click menu, favourite mode.

#include <gtest/gtest.h>

#include "tests/reports/limits/limit_sets.h"
#include "runtime/values/text.h"
#include "suite/records/equipment.h"
#include "support/write_faults.h"

namespace qrvtest {
namespace {

// Drives the browse windows of saved limit sets through the test driver and checks both what a
// window shows and what the tables hold afterwards. A test usually seeds rows, starts a list by
// its procedure name, picks a row, presses a button, answers the message and closes. The signed-in
// user and the favourite limit are shared globals, read by windows started later, so a test sets
// them before the start it means to affect. Failed writes are provoked either by failEachWriteOf,
// with one lambda that acts and one that checks, or by a row that uses up the record numbers.
constexpr const char* kTrans = "Transaction File Listing";

class LimitSetList : public LimitSets {};

TEST_F(LimitSetList, AFamilysListShowsItsOwnSetsByTitle) {
    addSet(kTrans, "Zeta");
    addSet("Trial Balance", "Alpha");
    // Beta goes in after Zeta but must be listed first, which shows the order is by title. Alpha
    // would sort ahead of both if the other family were let through.
    addSet(kTrans, "Beta", [](qrv::GLLIMITSRecord& s) {
        s.MODIFYDATE = qrv::makeDate(3, 5, 2024);
        s.USERID = "XYZ";
    });
    auto ui = qrv::TestDriver::start("BROWSEGLTRANSLIMITS");
    EXPECT_EQ(ui.title(), "Posted Transaction Listing");
    ASSERT_EQ(ui.rowCount("?Browse:1"), 2);
    EXPECT_EQ(ui.row("?Browse:1", 1), (std::vector<std::string>{"Beta", "XYZ", "3/ 5/24"}));
    // The ABC comes from addSet's default user, and a set whose MODIFYDATE was never filled shows
    // a blank date.
    EXPECT_EQ(ui.row("?Browse:1", 2), (std::vector<std::string>{"Zeta", "ABC", ""}));
    EXPECT_TRUE(ui.control("?Browse:1").listColumns()[2].right);  // the date stands right
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), 1);
}

TEST_F(LimitSetList, DuplicateMakesAnUnlockedCopyOfTheCurrentUsersWithoutTheAccountList) {
    const std::string title40 = "Monthly listing of every posted journal";  // 40 characters
    // The source belongs to XYZ and is locked while ABC is signed in, so the owner and lock
    // expected in the copy cannot have been carried over from it.
    const uint32_t id = addSet(kTrans, title40.c_str(), [](qrv::GLLIMITSRecord& s) {
        s.USERID = "XYZ";
        s.LOCKED = 1;
        s.SELECTEDACCOUNTS = 2;
        s.FPFROM = 4;
    });
    listAccount(id, "1000");
    auto ui = qrv::TestDriver::start("BROWSEGLTRANSLIMITS");
    ui.pick("?Browse:1", 1);
    ui.press("?Duplicate");
    ASSERT_EQ(ui.rowCount("?Browse:1"), 2);
    ui.press("?Close");
    // allSets reads in LimitID order, so taking index 1 as the copy relies on its number being
    // higher than the source's.
    const auto sets = allSets();
    ASSERT_EQ(sets.size(), 2u);
    const qrv::GLLIMITSRecord& copy = sets[1];
    // "Copy of " takes 8 characters and 32 of the old title follow, 40 in all. Here the cut falls
    // just after the blank behind "posted", which clip takes off, leaving "Copy of Monthly listing
    // of every posted".
    EXPECT_EQ(copy.ReportTitle.str(), "Copy of " + qrv::clip(title40.substr(0, 32)));
    EXPECT_EQ(copy.USERID.str(), "ABC");
    EXPECT_EQ(copy.LOCKED, 0);
    // The date is that of the fixed clock set in SetUp, not the machine's.
    EXPECT_EQ(copy.MODIFYDATE, qrv::makeDate(4, 2, 2024));
    EXPECT_EQ(copy.SELECTEDACCOUNTS, 2);
    EXPECT_EQ(copy.FPFROM.value(), qrv::Decimal(4));
    EXPECT_EQ(copy.REPORT.str(), kTrans);
    // One row is the source's own account list. The copy keeps SELECTEDACCOUNTS at 2 but gets no
    // LIMLIST rows of its own.
    EXPECT_EQ(rows<qrv::LIMLISTRecord>(), 1);
}

// A set another station deleted while the list showed it is copied as the list showed it, unrefused.
TEST_F(LimitSetList, DuplicateCopiesASetGoneBehindTheListAsShown) {
    const uint32_t id = addSet(kTrans, "Weekly", [](qrv::GLLIMITSRecord& s) { s.FPFROM = 3; });
    auto ui = qrv::TestDriver::start("BROWSEGLTRANSLIMITS");
    ui.pick("?Browse:1", 1);
    {
        // The delete goes through a separate record after the row was picked, so the open list is
        // not told of it. LimitID must be filled before the fetch because it is the key looked up.
        qrv::LocalRecord<qrv::GLLIMITSRecord> gone;
        gone.rec.LimitID = id;
        ASSERT_EQ(gone.file().tryFetch("KEYLIMITID"), 0);
        ASSERT_EQ(gone.file().tryDeleteRecord(), 0);
    }
    ui.press("?Duplicate");
    EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
    ui.press("?Close");
    const auto sets = allSets();
    // The source is gone, so the one set left is the copy. FPFROM, which the list does not show as
    // a column, must still have come along.
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].ReportTitle.str(), "Copy of Weekly");
    EXPECT_EQ(sets[0].FPFROM.value(), qrv::Decimal(3));
    EXPECT_EQ(sets[0].REPORT.str(), kTrans);
}

// A copy or a favourite that cannot be added says why, with what was being done, in a message
// without title or icon; the list stays as it was.
TEST_F(LimitSetList, ACopyOrFavouriteThatCannotBeAddedSaysWhy) {
    addSet(kTrans, "Monthly");
    for (const char* button : {"?Duplicate", "?Favorite"}) {
        // Counted afresh for each button, before writes are made to fail, as the number the table
        // must still hold afterwards.
        const size_t sets = allSets().size();
        std::vector<qrv::MessageBox> shown;
        qrvtest::failEachWriteOf(
            [&] {
                // Emptied at the start of the action so that, when it is run again, messages of an
                // earlier run do not add to the count checked below.
                shown.clear();
                auto ui = qrv::TestDriver::start("BROWSEGLTRANSLIMITS");
                ui.pick("?Browse:1", 1);
                ui.press(button);
                // Every message is answered before Close is pressed, and all are kept, so a second
                // message or a false success note would break the count of one.
                while (ui.showsMessage()) {
                    shown.push_back(ui.message());
                    ui.answer(1);
                }
                ui.press("?Close");
            },
            [&] {
                ASSERT_EQ(shown.size(), 1u) << button;
                EXPECT_EQ(shown[0].title, "");
                EXPECT_EQ(shown[0].icon, qrv::Icon::None);
                // Comparing with a std::string compares the characters; two plain char pointers
                // would compare addresses. Only the end of the message is checked, since the
                // reason stands before it.
                const std::string step =
                    button == std::string("?Duplicate") ? " Inserting GLLimits" : " Inserting MemLimit";
                EXPECT_TRUE(shown[0].text.ends_with(step)) << shown[0].text;
                EXPECT_EQ(allSets().size(), sets);
                EXPECT_EQ(rows<qrv::MEMLIMITRecord>(), 0);
            });
    }
}

TEST_F(LimitSetList, ASetLockedByAnotherUserIsNotDeleted) {
    // Both conditions are needed for the case: the set is locked, and its user XYZ is not the
    // signed-in ABC.
    addSet(kTrans, "Locked", [](qrv::GLLIMITSRecord& s) {
        s.USERID = "XYZ";
        s.LOCKED = 1;
    });
    auto ui = qrv::TestDriver::start("BROWSEGLTRANSLIMITS");
    ui.pick("?Browse:1", 1);
    ui.press("?Delete");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Report Cannot Be Deleted");
    EXPECT_EQ(ui.message().text, "This report is locked and can only be modified or deleted by user XYZ.");
    ui.answer(1);
    EXPECT_EQ(ui.rowCount("?Browse:1"), 1);
    ui.press("?Close");
    // The row count above speaks for the list alone; this reads the table to show that the set
    // itself is still stored.
    EXPECT_EQ(allSets().size(), 1u);
}

// The favourites button is an icon: its tip, and the status bar while the pointer is over it, say
// what it does.
TEST_F(LimitSetList, TheFavouritesButtonSaysWhatItDoesInItsTipAndTheStatusBar) {
    for (const char* list : {"BROWSEGLTRANSLIMITS", "BROWSEGLDETAILLIMITS"}) {
        auto ui = qrv::TestDriver::start(list);
        EXPECT_EQ(ui.control("?Favorite").tip(), "Add to Favorite Reports") << list;
        EXPECT_NE(ui.describe().find("?Favorite button status \"Add to Favorite Reports\""), std::string::npos)
            << ui.describe();
        ui.press("?Close");
    }
}

TEST_F(LimitSetList, AFavouriteIsAddedOncePerUser) {
    const uint32_t id = addSet(kTrans, "Monthly");
    // Each call opens a new window, so the second refusal has to come from the stored favourite
    // and not from anything the first window remembered. The title is taken before the answer,
    // while the message is still up.
    auto add = [] {
        auto ui = qrv::TestDriver::start("BROWSEGLTRANSLIMITS");
        ui.pick("?Browse:1", 1);
        ui.press("?Favorite");
        std::string title = ui.showsMessage() ? ui.message().title : "";
        ui.answer(1);
        ui.press("?Close");
        return title;
    };
    EXPECT_EQ(add(), "Report Added");
    EXPECT_EQ(add(), "Report Already Added");
    qrv::USERID.set(qrv::Str<3>("XYZ"));
    EXPECT_EQ(add(), "Report Added");
    // Three adds leave two rows: ABC's first and XYZ's. ABC's second was refused and wrote
    // nothing.
    EXPECT_EQ(rows<qrv::MEMLIMITRecord>(), 2);
    qrv::LocalRecord<qrv::MEMLIMITRecord> ml;
    ml.file().setRecordOrder();
    ASSERT_EQ(ml.file().tryNext(), 0);
    // The favourite holds the set's number as a signed value while the set's own is unsigned,
    // hence the cast. FileName tells which table the number belongs to.
    EXPECT_EQ(ml.rec.LimitID, static_cast<int32_t>(id));
    EXPECT_EQ(ml.rec.FileName.str(), "GLLimits");
    EXPECT_EQ(ml.rec.Description.str(), "G/L Transaction Listing");
    EXPECT_EQ(ml.rec.ReportTitle.str(), "Monthly");
}

TEST_F(LimitSetList, PrintDirectlyFromTheMenuPrintsOnceAndTheNextPrintPreviewsAgain) {
    addSet(kTrans, "Monthly");
    auto ui = qrv::TestDriver::start("BROWSEGLTRANSLIMITS");
    ui.pick("?Browse:1", 1);
    // The right button opens the menu instead of printing; the plain press further down takes the
    // normal path.
    ui.click("?Print", qrv::Key::MouseRight);
    ASSERT_TRUE(ui.showsPopup());
    EXPECT_EQ(ui.popupItems(), (std::vector<std::string>{"&Preview the Report to Screen",
                                                         "Print Report Directly to Default Printer", "Cancel"}));
    EXPECT_EQ(ui.popupIcons(), (std::vector<std::string>{"~preview.ico", "~print.ico", "~cross.ico"}));
    ui.choosePopup("Print Report Directly to Default Printer");
    ASSERT_TRUE(ui.showsMessage());  // the ledger is empty: the printer's note
    EXPECT_EQ(ui.message().text, "Nothing to Print.");
    ui.answer(1);
    // Printing directly must leave the flag at the 1 that SetUp gave it, or the next Print would
    // skip the preview too.
    EXPECT_EQ(qrv::GLO_PRINTPREVIEW.load(), 1);
    ui.press("?Print");
    ASSERT_TRUE(ui.showsMessage());  // the preview's note
    EXPECT_EQ(ui.message().title, "Nothing to Print...");
    ui.answer(1);
    ui.press("?Close");
}

TEST_F(LimitSetList, FavouriteModeShowsTheOneSetAndNothingOfAnotherFamily) {
    addSet(kTrans, "First");
    const uint32_t second = addSet(kTrans, "Second");
    const uint32_t other = addSet("General Ledger Detail", "Detail set");
    // A nonzero number puts the list in favourite mode, and it must be set before the window
    // starts. The global holds 16 bits, which the small numbers of a new company's sets fit.
    qrv::GLOBALREPORTLIMIT.set(static_cast<uint16_t>(second));
    auto ui = qrv::TestDriver::start("BROWSEGLTRANSLIMITS");
    ASSERT_EQ(ui.rowCount("?Browse:1"), 1);
    EXPECT_EQ(ui.cell("?Browse:1", 1, 1), "Second");
    // Joined with "or", so the check fails if even one of the three buttons can be seen.
    EXPECT_FALSE(ui.visible("?Insert") || ui.visible("?Delete") || ui.visible("?Favorite"));
    ui.press("?Close");

    // This set exists but is of the detail family, so the number alone must not bring it into the
    // transaction list.
    qrv::GLOBALREPORTLIMIT.set(static_cast<uint16_t>(other));
    auto empty = qrv::TestDriver::start("BROWSEGLTRANSLIMITS");
    EXPECT_EQ(empty.rowCount("?Browse:1"), 0);
    empty.press("?Print");
    ASSERT_TRUE(empty.showsMessage());
    EXPECT_EQ(empty.message().title, "No Report Format Selected");
    empty.answer(1);
    empty.press("?Close");
}

// Each family's list refuses with its own icon: a set locked by another user, Print of an empty
// list, a favourite added twice. The check register's and the multi-company formats' lists inform,
// the others warn. (The multi-company list's Print waits for "Gather Information"; the proof
// listing's list has no favourites.)
TEST_F(LimitSetList, EachFamilysRefusalsCarryItsIcon) {
    const struct {
        const char* list;
        const char* family;  // nullptr: the fixed asset report's formats (EQLIMITS)
        qrv::Icon icon;
        bool printsEmpty;
        bool favourites;
    } kLists[] = {
        {"BROWSEGLTRANSLIMITS", kTrans, qrv::Icon::Exclamation, true, true},
        {"BROWSEGLDETAILLIMITS", "General Ledger Detail", qrv::Icon::Exclamation, true, true},
        {"BROWSEGLPROOFLIMITS", "Transaction Edit Listing", qrv::Icon::Exclamation, true, false},
        {"BROWSEGLTRIALBALANCELIMITS", "Trial Balance", qrv::Icon::Exclamation, true, true},
        {"BROWSEGLSUBSIDIARYLIMITS", "Subsidiary Schedule", qrv::Icon::Exclamation, true, true},
        {"BROWSEGLCASHDISBURSEMENTLIMITS", "Cash Disbursements", qrv::Icon::Exclamation, true, true},
        {"BROWSEGLACCOUNTLISTLIMITS", "Chart of Accounts Listing", qrv::Icon::Exclamation, true, true},
        {"BROWSEGLFINANCIALLIMITS", "Financial Statement", qrv::Icon::Exclamation, true, true},
        {"BROWSEGLBUDGETPROOFLIMITS", "Budget Proof Listing", qrv::Icon::Exclamation, true, true},
        {"BROWSECHECKREGISTERLIMITS", "Check Register", qrv::Icon::Information, true, true},
        {"BROWSEMCGLFINANCIALLIMITS", "MC Financial Statement", qrv::Icon::Information, false, true},
        {"BROWSEGLASSETREPORTLIMITS", nullptr, qrv::Icon::Exclamation, true, true},
    };
    for (const auto& l : kLists) {
        SCOPED_TRACE(l.list);
        if (l.printsEmpty) {
            // Has to run before the locked set is added, since it needs a list without rows. Sets
            // left by earlier passes do not disturb it because each entry names a different
            // family.
            auto empty = qrv::TestDriver::start(l.list);
            ASSERT_EQ(empty.rowCount("?Browse:1"), 0);
            empty.press("?Print");
            ASSERT_TRUE(empty.showsMessage());
            EXPECT_EQ(empty.message().title, "No Report Format Selected");
            EXPECT_EQ(empty.message().icon, l.icon);
            empty.answer(1).press("?Close");
        }
        if (l.family) {
            addSet(l.family, "Locked", [](qrv::GLLIMITSRecord& s) {
                s.USERID = "XYZ";
                s.LOCKED = 1;
            });
        } else {
            // These formats live in a table of their own, so addSet, which writes GLLIMITS, cannot
            // seed them.
            qrv::LocalRecord<qrv::EQLIMITSRecord> f;
            f.rec.REPORT = "Fixed Assets";
            f.rec.ReportTitle = "Locked";
            f.rec.USERID = "XYZ";
            f.rec.LOCKED = 1;
            ASSERT_EQ(f.file().tryInsert(), 0);
        }
        auto ui = qrv::TestDriver::start(l.list);
        ui.pick("?Browse:1", 1).press("?Delete");
        ASSERT_TRUE(ui.showsMessage());
        EXPECT_EQ(ui.message().title, "Report Cannot Be Deleted");
        EXPECT_EQ(ui.message().icon, l.icon);
        ui.answer(1);
        if (l.favourites) {
            // The first round adds the favourite and the second is refused. The last message
            // recorded is therefore the refusal, even though both have been answered.
            for (int time = 1; time <= 2; ++time) ui.pick("?Browse:1", 1).press("?Favorite").answer(1);
            const qrv::MessageBox again = ui.messages().back();
            EXPECT_EQ(again.title, "Report Already Added");
            EXPECT_EQ(again.icon, l.icon);
        }
        ui.press("?Close");
    }
}

// The fixed asset report's formats say a favourite's failed add with their own words.
TEST_F(LimitSetList, TheAssetFormatsSayAFavouritesFailedAddInTheirWords) {
    // Stored before failEachWriteOf takes over, so this insert succeeds and the list has a row to
    // pick.
    qrv::LocalRecord<qrv::EQLIMITSRecord> f;
    f.rec.REPORT = "Fixed Assets";
    f.rec.ReportTitle = "Assets";
    ASSERT_EQ(f.file().tryInsert(), 0);
    std::vector<qrv::MessageBox> shown;
    qrvtest::failEachWriteOf(
        [&] {
            shown.clear();
            auto ui = qrv::TestDriver::start("BROWSEGLASSETREPORTLIMITS");
            ui.pick("?Browse:1", 1).press("?Favorite");
            while (ui.showsMessage()) {
                shown.push_back(ui.message());
                ui.answer(1);
            }
            ui.press("?Close");
        },
        [&] {
            ASSERT_EQ(shown.size(), 1u) << "no word of an add that failed";
            EXPECT_TRUE(shown[0].text.ends_with(" Adding MemLimit")) << shown[0].text;
            EXPECT_EQ(rows<qrv::MEMLIMITRecord>(), 0);
        });
}

// A favourite that cannot be numbered is told so, and its row is still tried: here its insert fails
// too, so no "Report Added" follows.
TEST_F(LimitSetList, AFavouriteThatCannotBeNumberedIsToldAndStillTried) {
    {
        qrv::LocalRecord<qrv::MEMLIMITRecord> highest;
        // This is the largest 32-bit unsigned number, so there is no next one to give. The user
        // ZZZ keeps the row from counting as ABC's own favourite.
        highest.rec.RecordID = 4294967295u;
        highest.rec.UserID = "ZZZ";
        ASSERT_EQ(highest.file().tryInsert(), 0);
    }
    qrv::LocalRecord<qrv::EQLIMITSRecord> f;
    f.rec.REPORT = "Fixed Assets";
    f.rec.ReportTitle = "Assets";
    ASSERT_EQ(f.file().tryInsert(), 0);
    auto ui = qrv::TestDriver::start("BROWSEGLASSETREPORTLIMITS");
    ui.pick("?Browse:1", 1).press("?Favorite");
    std::vector<std::string> shown;
    while (ui.showsMessage()) {
        shown.push_back(ui.message().text);
        ui.answer(1);
    }
    ui.press("?Close");
    // Exactly two, in this order: the failed numbering, then the failed insert. A "Report Added"
    // would make a third.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].ends_with(" Autoincrementing MemLimit")) << shown[0];
    EXPECT_TRUE(shown[1].ends_with(" Adding MemLimit")) << shown[1];
    // The one row is the seeded one with the highest number.
    EXPECT_EQ(rows<qrv::MEMLIMITRecord>(), 1);
}

}  // namespace
}  // namespace qrvtest
