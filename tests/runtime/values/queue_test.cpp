/*
 * Exercises a queue that works through one row buffer and a pointer to the current row. Callers
 * fill the buffer and add it, or fetch a row into it, change it and put it back; positions count
 * from 1. Searches take their key from the same buffer, so the order of filling and calling
 * matters. The last test runs the shared form, where a lock guards rows, buffer and pointer
 * together.
 */
#include "runtime/values/queue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "runtime/values/decimal.h"
#include "runtime/values/field_types.h"

namespace {

// Line plays no part in most keys; it numbers the rows so that a test can state the order it
// expects.
struct Row {
    qrv::Str<12> Account;
    qrv::Dec<15, 2> Amount;
    int32_t Line = 0;
};

// The queue comes back with the last row still in its buffer and the pointer on it, which later
// steps build on.
qrv::Queue<Row> make(std::vector<std::tuple<const char*, int, int32_t>> rows) {
    qrv::Queue<Row> q;
    for (auto [a, amt, line] : rows) {
        q.row.Account = a;
        q.row.Amount = amt;
        q.row.Line = line;
        q.add();
    }
    return q;
}

// Walks the rows through a const reference, so neither the buffer nor the pointer moves.
std::vector<int32_t> lines(const qrv::Queue<Row>& q) {
    std::vector<int32_t> out;
    for (const auto& r : q) out.push_back(r.Line);
    return out;
}

TEST(Queue, GetByPositionIsOneBasedAndLeavesBufferOnFailure) {
    auto q = make({{"1000", 5, 1}, {"2000", 6, 2}});
    EXPECT_EQ(q.records(), 2u);
    EXPECT_EQ(q.pointer(), 2u);
    ASSERT_TRUE(q.get(1));
    EXPECT_EQ(q.row.Account, "1000");
    EXPECT_EQ(q.pointer(), 1u);
    EXPECT_FALSE(q.get(0));
    EXPECT_FALSE(q.get(3));
    EXPECT_EQ(q.row.Account, "1000");
    EXPECT_EQ(q.pointer(), 1u);
}

TEST(Queue, GetByFieldsMatchesTheBufferValues) {
    auto q = make({{"1000", 5, 1}, {"2000", 6, 2}, {"2000", 7, 3}});
    q.row.Account = "2000";
    ASSERT_TRUE(q.getBy(&Row::Account));
    EXPECT_EQ(q.row.Line, 2);  // the first match
    q.row.Account = "2000";
    q.row.Amount = 7;
    ASSERT_TRUE(q.getBy(&Row::Account, &Row::Amount));
    EXPECT_EQ(q.row.Line, 3);
    EXPECT_EQ(q.pointer(), 3u);
    q.row.Account = "3000";
    EXPECT_FALSE(q.getBy(&Row::Account));
    EXPECT_EQ(q.pointer(), 3u);
}

TEST(Queue, PutAndDeleteWorkOnTheRowAtThePointer) {
    auto q = make({{"1000", 5, 1}, {"2000", 6, 2}, {"3000", 7, 3}});
    ASSERT_TRUE(q.get(2));
    q.row.Amount = 60;
    ASSERT_TRUE(q.put());
    // Fetching the row again replaces the buffer, so the 60 checked next must come from the queue
    // itself.
    ASSERT_TRUE(q.get(2));
    EXPECT_EQ(q.row.Amount, qrv::Decimal(60));
    ASSERT_TRUE(q.get(1));
    ASSERT_TRUE(q.remove());
    EXPECT_EQ(lines(q), (std::vector<int32_t>{2, 3}));

    qrv::Queue<Row> empty;
    EXPECT_FALSE(empty.put());
    EXPECT_FALSE(empty.remove());
}

TEST(Queue, SortsOnSeveralFieldsAscendingAndDescending) {
    auto q = make({{"2000", 5, 1}, {"1000", 5, 2}, {"2000", 9, 3}, {"1000", 7, 4}, {"2000", 5, 5}});
    q.sort(qrv::asc(&Row::Account), qrv::desc(&Row::Amount));
    EXPECT_EQ(lines(q), (std::vector<int32_t>{4, 2, 3, 1, 5}));  // equal rows keep their order
    q.sort(qrv::descBy<Row>([](const Row& r) { return r.Line; }));
    EXPECT_EQ(lines(q), (std::vector<int32_t>{5, 4, 3, 2, 1}));
}

TEST(Queue, AddSortedInsertsAfterEqualRows) {
    auto q = make({{"1000", 1, 1}, {"2000", 1, 2}, {"3000", 1, 3}});
    q.row.Account = "2000";
    q.row.Line = 4;
    q.addSorted(qrv::asc(&Row::Account));
    EXPECT_EQ(lines(q), (std::vector<int32_t>{1, 2, 4, 3}));
    EXPECT_EQ(q.pointer(), 3u);
    // Accounts compare as text, so "0500" goes before "1000" and becomes row 1.
    q.row.Account = "0500";
    q.row.Line = 5;
    q.addSorted(qrv::asc(&Row::Account));
    EXPECT_EQ(q.at(1).Line, 5);
}

TEST(Queue, FreeEmptiesTheQueueAndKeepsTheBuffer) {
    auto q = make({{"1000", 5, 1}});
    q.free();
    EXPECT_EQ(q.records(), 0u);
    EXPECT_EQ(q.pointer(), 0u);
    EXPECT_EQ(q.row.Account, "1000");
}

TEST(SharedQueue, ThreadsAddWithoutLosingRows) {
    qrv::SharedQueue<Row> shared;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&shared, t] {
            for (int i = 0; i < 500; ++i) {
                // The buffer is shared by all threads, so filling it and adding it must happen
                // under one lock, held until q leaves scope at the end of each pass.
                auto q = shared.lock();
                q->row.Line = t * 1000 + i;
                q->add();
                // The first lock is still held here, so one that could not be taken twice by its
                // thread would wait for itself.
                auto again = shared.lock();  // re-entrant on the same thread
                EXPECT_EQ(again->row.Line, t * 1000 + i);
            }
        });
    }
    for (auto& th : threads) th.join();
    // Four threads add 500 rows each, and t * 1000 + i gives every row its own number.
    EXPECT_EQ(shared.lock()->records(), 2000u);
}

}  // namespace
