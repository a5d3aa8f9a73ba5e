#pragma once
// In-memory queues: a list of typed rows plus one row buffer, as procedures use them.
//
//     struct CheckRow { qrv::Str<12> Account; qrv::Dec<15, 2> Amount; int32_t Line = 0; };
//     qrv::Queue<CheckRow> q;
//     q.row.Account = "1000"; q.row.Amount = 5; q.add();          // ADD(Q)
//     q.addSorted(qrv::asc(&CheckRow::Account));                  // ADD(Q, +Q:Account)
//     if (q.get(2)) ...                                           // GET(Q, 2): buffer := row 2
//     q.row.Account = "1000"; if (q.getBy(&CheckRow::Account))    // GET(Q, Q:Account)
//     q.row.Amount = 7; q.put();                                  // PUT(Q): row at pointer := buffer
//     q.remove();                                                 // DELETE(Q)
//     q.sort(qrv::asc(&CheckRow::Account), qrv::desc(&CheckRow::Amount));
//     q.records(); q.free();
//
// Positions are 1-based like the runtime's. `pointer()` is the position of the row last added,
// read or written (0 when none). A failed get leaves the buffer and the pointer as they were.
//
// A queue shared by every thread of the process is a SharedQueue: its lock() hands out the queue
// under a (re-entrant) mutex for as long as the returned handle lives.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace qrv {

// One component of a sort order: compares two rows, negative / zero / positive.
template <class Row>
struct SortKey {
    std::function<int(const Row&, const Row&)> compare;
};

namespace detail {
template <class T>
int threeWay(const T& a, const T& b) {
    if (a < b) return -1;
    if (b < a) return 1;
    return 0;
}
}  // namespace detail

// Ascending / descending on a field (member pointer) or on a value computed from the row.
template <class Row, class T>
SortKey<Row> asc(T Row::*field) {
    return {[field](const Row& a, const Row& b) { return detail::threeWay(a.*field, b.*field); }};
}
template <class Row, class T>
SortKey<Row> desc(T Row::*field) {
    return {[field](const Row& a, const Row& b) { return detail::threeWay(b.*field, a.*field); }};
}
template <class Row, class Projection>
SortKey<Row> ascBy(Projection p) {
    return {[p](const Row& a, const Row& b) { return detail::threeWay(p(a), p(b)); }};
}
template <class Row, class Projection>
SortKey<Row> descBy(Projection p) {
    return {[p](const Row& a, const Row& b) { return detail::threeWay(p(b), p(a)); }};
}

template <class Row>
class Queue {
public:
    Row row{};  // the row buffer

    size_t records() const { return rows_.size(); }
    size_t pointer() const { return pointer_; }
    bool empty() const { return rows_.empty(); }

    // Appends a copy of the buffer (or of `r`); the pointer moves to the new row.
    void add() { add(row); }
    void add(const Row& r) {
        rows_.push_back(r);
        pointer_ = rows_.size();
    }

    // Inserts a copy of the buffer in the order the keys give, after the rows that compare equal.
    template <class... Keys>
    void addSorted(const Keys&... keys) {
        const std::vector<SortKey<Row>> order{keys...};
        auto at = std::upper_bound(rows_.begin(), rows_.end(), row,
                                   [&](const Row& a, const Row& b) { return compareRows(order, a, b) < 0; });
        pointer_ = static_cast<size_t>(at - rows_.begin()) + 1;
        rows_.insert(at, row);
    }

    // GET(Q, n): loads row n into the buffer; false when n is not a row.
    bool get(size_t n) {
        if (n < 1 || n > rows_.size()) return false;
        row = rows_[n - 1];
        pointer_ = n;
        return true;
    }

    // GET(Q, Q:Field, ...): loads the first row whose given fields equal the buffer's.
    template <class... Fields>
    bool getBy(Fields... fields) {
        static_assert(sizeof...(Fields) > 0, "name at least one field");
        return getIf([&](const Row& r) { return ((r.*fields == row.*fields) && ...); });
    }

    // Loads the first row that satisfies `pred`.
    template <class Pred>
    bool getIf(Pred pred) {
        for (size_t i = 0; i < rows_.size(); ++i) {
            if (pred(rows_[i])) return get(i + 1);
        }
        return false;
    }

    // PUT(Q): writes the buffer over the row at the pointer; false when the pointer names no row.
    bool put() {
        if (pointer_ < 1 || pointer_ > rows_.size()) return false;
        rows_[pointer_ - 1] = row;
        return true;
    }

    // DELETE(Q): removes the row at the pointer; false when the pointer names no row.
    bool remove() {
        if (pointer_ < 1 || pointer_ > rows_.size()) return false;
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(pointer_ - 1));
        return true;
    }

    // SORT(Q, +a, -b, ...): stable, so rows equal on every key keep their order.
    template <class... Keys>
    void sort(const Keys&... keys) {
        const std::vector<SortKey<Row>> order{keys...};
        std::stable_sort(rows_.begin(), rows_.end(),
                         [&](const Row& a, const Row& b) { return compareRows(order, a, b) < 0; });
    }

    // FREE(Q): removes every row; the buffer keeps its values.
    void free() {
        rows_.clear();
        rows_.shrink_to_fit();
        pointer_ = 0;
    }

    // Read access to the rows without moving the buffer.
    const Row& at(size_t n) const { return rows_.at(n - 1); }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }

private:
    static int compareRows(const std::vector<SortKey<Row>>& order, const Row& a, const Row& b) {
        for (const auto& k : order) {
            if (int c = k.compare(a, b); c != 0) return c;
        }
        return 0;
    }

    std::vector<Row> rows_;
    size_t pointer_ = 0;
};

// A queue that exists once for the whole process. Every use goes through lock(); the lock is
// re-entrant, so a procedure holding it may call another that takes it again on the same thread.
template <class Row>
class SharedQueue {
public:
    class Access {
    public:
        explicit Access(SharedQueue& s) : lock_(s.mutex_), queue_(&s.queue_) {}
        Queue<Row>* operator->() const { return queue_; }
        Queue<Row>& operator*() const { return *queue_; }

    private:
        std::unique_lock<std::recursive_mutex> lock_;
        Queue<Row>* queue_;
    };

    Access lock() { return Access(*this); }

private:
    std::recursive_mutex mutex_;
    Queue<Row> queue_;
};

}  // namespace qrv
