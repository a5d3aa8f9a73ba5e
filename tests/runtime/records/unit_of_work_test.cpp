#include "runtime/records/unit_of_work.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "runtime/records/database.h"
#include "runtime/records/file_manager.h"
#include "runtime/records/write_fault.h"
#include "support/test_driver.h"
#include "support/test_records.h"

namespace qrvtest {
namespace {

using namespace std::chrono_literals;
using qrv::Result;
using qrv::UnitOfWork;
using UnitOfWorkTest = RecordFilesTest;

const qrv::RecordDesc* items() { return &ItemRecord::descriptor(); }

// Adds the items in order, stopping at the first that cannot be added.
Result addItems(std::initializer_list<const char*> codes) {
    ItemRecord r;
    auto& f = qrv::access(r);
    Result done;
    for (const char* code : codes) {
        f.clearBuffer();
        r.Code = code;
        done = f.inserted("Inserting ITEMS");
        if (done.failed()) break;
    }
    qrv::releaseAccess(&r);
    return done;
}

int itemCount() {
    ItemRecord r;
    const int n = static_cast<int>(qrv::access(r).records());
    qrv::releaseAccess(&r);
    return n;
}

TEST(ResultTest, AFailureCarriesItsMessageStepAndCode) {
    const Result done;
    EXPECT_TRUE(done.ok());
    EXPECT_EQ(done.text(), "");

    const Result refused = Result::failed("No batch is selected.");
    EXPECT_TRUE(refused.failed());
    EXPECT_EQ(refused.text(), "No batch is selected.");
    EXPECT_EQ(refused.code(), 0);
}

TEST_F(UnitOfWorkTest, WritesThatAllSucceedAreKept) {
    const Result r = UnitOfWork({items()}, "Insert").run([] { return addItems({"A", "B"}); });
    EXPECT_TRUE(r.ok()) << r.text();
    EXPECT_FALSE(qrv::inTransaction());
    EXPECT_EQ(itemCount(), 2);
}

// run() shows a failure once and writes nothing; attempt() only returns it; a failure the step
// showed itself is not shown again.
TEST_F(UnitOfWorkTest, AFailedWriteUndoesTheUnitAndIsShownOnce) {
    addItem("TAKEN", 1, 1);
    std::optional<Result> shown, returned, told;
    auto ui = qrv::TestDriver::start([&] {
        shown = UnitOfWork({items()}, "Insert").run([] { return addItems({"NEW", "TAKEN"}); });
        returned = UnitOfWork({items()}, "Insert").attempt([] { return addItems({"NEW", "TAKEN"}); });
        told = UnitOfWork({items()}, "Insert").run([] {
            if (Result r = addItems({"NEW"}); r.failed()) return r;
            return Result::told("The step said why.");
        });
    });
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "Creates Duplicate Key Inserting ITEMS");
    ui.answer("&OK");
    ASSERT_TRUE(ui.finished()) << "attempt() and a told failure showed a message";
    ASSERT_TRUE(shown && returned && told);
    for (const Result* r : {&*shown, &*returned}) {
        EXPECT_TRUE(r->failed());
        EXPECT_EQ(r->code(), qrv::FileErrorCode::DuplicateKey);
    }
    EXPECT_TRUE(shown->wasTold());
    EXPECT_FALSE(returned->wasTold());
    EXPECT_EQ(told->message(), "The step said why.");
    EXPECT_EQ(itemCount(), 1);
}

// Writes inside a failed unit are refused even when the work goes on as if nothing happened: the
// commit answers the failure and keeps nothing.
TEST_F(UnitOfWorkTest, AFailureTheWorkIgnoredIsAnsweredByTheCommit) {
    std::optional<Result> r;
    auto ui = qrv::TestDriver::start([&] {
        r = UnitOfWork({items()}, "Insert").attempt([] {
            qrv::failWriteAfter(1);
            (void)addItems({"A", "B"});
            return Result{};
        });
    });
    ASSERT_TRUE(ui.finished());
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->failed());
    EXPECT_EQ(r->step(), "Committing");
    EXPECT_NE(r->message().find(qrv::kInjectedWriteFault), std::string::npos) << r->message();
    EXPECT_EQ(itemCount(), 0);
}

TEST_F(UnitOfWorkTest, AUnitInsideAnotherThatFailsFailsTheWhole) {
    const Result outer = UnitOfWork({items()}, "Insert").attempt([] {
        if (Result r = addItems({"OUTER"}); r.failed()) return r;
        (void)UnitOfWork({items()}, "Insert").attempt([] { return Result::told("inner refused"); });
        return addItems({"AFTER"});
    });
    EXPECT_TRUE(outer.failed());
    EXPECT_EQ(itemCount(), 0);
}

// A unit that cannot begin runs none of the work and is refused with the framing warning.
TEST_F(UnitOfWorkTest, WhenTheFilesAreHeldElsewhereTheStepIsRefusedWithTheFramingWarning) {
    ASSERT_EQ(itemCount(), 0);  // the table exists
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(qrv::databasePath(qrv::Store::Company).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    bool ran = false;
    std::optional<Result> r;
    auto ui = qrv::TestDriver::start([&] {
        r = UnitOfWork({items()}, "Insert", 100ms).run([&] {
            ran = true;
            return addItems({"A"});
        });
    });
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Transaction Framing Error");
    EXPECT_NE(ui.message().text.find("attempting to frame the insert transaction on ITEMS"), std::string::npos)
        << ui.message().text;
    ui.answer("&OK");
    ASSERT_TRUE(ui.finished());
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_FALSE(ran);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->failed());
    EXPECT_TRUE(r->wasTold());
    EXPECT_EQ(r->step(), "Insert");
    EXPECT_EQ(itemCount(), 0);
}

// A provisional write is read back inside its unit and kept nowhere; while the files are held
// elsewhere the caller is told each time the unit could not begin, and the unit begins once they
// are free.
TEST_F(UnitOfWorkTest, AProvisionalWriteIsReadBackAndRolledBack) {
    ASSERT_EQ(itemCount(), 0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(qrv::databasePath(qrv::Store::Company).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    int refusals = 0, seen = 0;
    const Result r = UnitOfWork({items()}, "Change", 50ms)
                         .provisionally(
                             [&] {
                                 Result added = addItems({"A", "B"});
                                 seen = itemCount();
                                 return added;
                             },
                             [&] {
                                 if (++refusals == 2) sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
                             });
    sqlite3_close(other);
    EXPECT_TRUE(r.ok()) << r.text();
    EXPECT_EQ(refusals, 2);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(itemCount(), 0);
}

// Damages the company's database as a failed disk would: its first page no longer says what it is.
void damageTheFirstPage() {
    const std::string path = qrv::databasePath(qrv::Store::Company);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file << "not a database at all";
    ASSERT_TRUE(file.good());
}

// What keeps a provisional unit from beginning other than another station's write does not pass
// with time: the unit is refused with the framing warning, at once, and nothing of the work runs.
TEST_F(UnitOfWorkTest, AProvisionalWriteEndsOnAFailureThatIsNotAnotherStationsLock) {
    ASSERT_EQ(itemCount(), 0);  // the table exists
    struct StillWaiting {};
    enum class Harm { ReadOnly, FailedUnitAround, DamagedPage };
    struct Case {
        Harm harm;
        const char* refusal;  // the database's reason, in the framing warning
    };
    for (const Case& c : {Case{Harm::ReadOnly, "attempt to write a readonly database"},
                          Case{Harm::FailedUnitAround, qrv::kInjectedWriteFault.data()},
                          Case{Harm::DamagedPage, "file is not a database"}}) {
        SCOPED_TRACE(testing::Message() << "harm " << static_cast<int>(c.harm));
        int refusals = 0;
        bool ran = false;
        std::optional<Result> r;
        auto provisionally = [&] {
            try {
                r = UnitOfWork({items()}, "Change", 50ms)
                        .provisionally(
                            [&] {
                                ran = true;
                                return addItems({"B"});
                            },
                            [&] {
                                if (++refusals == 3) throw StillWaiting{};
                            });
            } catch (const StillWaiting&) {}
        };
        auto ui = qrv::TestDriver::start([&] {
            switch (c.harm) {
                case Harm::ReadOnly: {
                    // The connection may not write, as one to a file opened read-only may not.
                    qrv::Database& db = qrv::Database::forStore(qrv::Store::Company);
                    ASSERT_EQ(db.exec("PRAGMA query_only=ON"), SQLITE_OK);
                    provisionally();
                    db.exec("PRAGMA query_only=OFF");
                    return;
                }
                case Harm::FailedUnitAround:
                    (void)UnitOfWork({items()}, "Insert").attempt([&] {
                        qrv::failWriteAfter(0);
                        (void)addItems({"A"});
                        provisionally();
                        return Result{};
                    });
                    return;
                case Harm::DamagedPage:
                    damageTheFirstPage();
                    provisionally();
                    return;
            }
        });
        ASSERT_TRUE(ui.showsMessage()) << ui.describe();
        EXPECT_EQ(ui.message().title, "Transaction Framing Error");
        EXPECT_NE(ui.message().text.find(c.refusal), std::string::npos) << ui.message().text;
        EXPECT_NE(ui.message().text.find("attempting to frame the change transaction on ITEMS"), std::string::npos)
            << ui.message().text;
        ui.answer("&OK");
        ASSERT_TRUE(ui.finished()) << ui.describe();
        EXPECT_EQ(refusals, 0) << "waited for what no other station holds";
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->failed());
        EXPECT_TRUE(r->wasTold());
        EXPECT_FALSE(ran);
        if (c.harm != Harm::DamagedPage) { EXPECT_EQ(itemCount(), 0); }
    }
}

// A write that must not wait, begun inside another unit, would be a part of that unit (and wait as
// it waited): it is refused, runs nothing, and the outer unit goes on.
TEST_F(UnitOfWorkTest, AttemptNowInsideAnOpenUnitIsRefused) {
    bool ran = false;
    std::optional<std::optional<Result>> inner;
    const Result outer = UnitOfWork({items()}, "Insert").attempt([&] {
        inner = UnitOfWork({items()}, "Insert").attemptNow([&] {
            ran = true;
            return addItems({"INNER"});
        });
        return addItems({"OUTER"});
    });
    EXPECT_TRUE(outer.ok()) << outer.text();
    ASSERT_TRUE(inner && *inner);
    EXPECT_TRUE((*inner)->failed());
    EXPECT_EQ((*inner)->message(), qrv::kAttemptNowInsideAUnit);
    EXPECT_FALSE(ran);
    EXPECT_EQ(itemCount(), 1);
}

// A write that must not keep the user waiting: while another station holds the files it runs
// nothing, shows nothing and waits for nothing, and says so; once they are free it is made.
TEST_F(UnitOfWorkTest, AttemptNowLeavesTheWorkWhileTheFilesAreHeldElsewhere) {
    ASSERT_EQ(itemCount(), 0);  // the table exists
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(qrv::databasePath(qrv::Store::Company).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    int ran = 0;
    std::optional<std::optional<Result>> r;
    auto attempt = [&] {
        r = UnitOfWork({items()}, "Insert").attemptNow([&] {
            ++ran;
            return addItems({"A"});
        });
    };
    auto ui = qrv::TestDriver::start(attempt);
    EXPECT_TRUE(ui.finished()) << ui.describe();  // no framing warning to answer
    EXPECT_TRUE(ui.messages().empty());
    ASSERT_TRUE(r);
    EXPECT_FALSE(*r);
    EXPECT_EQ(ran, 0);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    attempt();
    ASSERT_TRUE(r && *r);
    EXPECT_TRUE((*r)->ok());
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(itemCount(), 1);
}

}  // namespace
}  // namespace qrvtest
