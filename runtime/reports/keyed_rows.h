#pragma once
// Rows a report gathers under a key, in the order their keys first came: a figure met again under
// the same key merges into its row (the distributions of a check by cost text, the accounts of a
// line item), a new key adds a row at the end. Looked up by key in logarithmic time.
//
//     KeyedRows<std::string, Distribution> rows;
//     auto [row, added] = rows.rowFor(text, [&] { return Distribution{text, account}; });
//     row.amount += amount;
//     for (const Distribution& d : rows) ...

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace qrv {

template <class Key, class Row>
class KeyedRows {
public:
    // The row of `key`, made by `make()` (and appended) when the key is new; `second`: it was new.
    template <class Make>
    std::pair<Row&, bool> rowFor(const Key& key, Make make) {
        auto [it, added] = index_.try_emplace(key, rows_.size());
        if (added) rows_.push_back(make());
        return {rows_[it->second], added};
    }
    Row* find(const Key& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &rows_[it->second];
    }
    const Row* find(const Key& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &rows_[it->second];
    }
    bool contains(const Key& key) const { return index_.contains(key); }

    size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    void clear() {
        rows_.clear();
        index_.clear();
    }
    // The rows in the order their keys came; taking them leaves this empty.
    const std::vector<Row>& rows() const { return rows_; }
    std::vector<Row> take() {
        index_.clear();
        return std::exchange(rows_, {});
    }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }
    auto begin() { return rows_.begin(); }
    auto end() { return rows_.end(); }

private:
    std::vector<Row> rows_;
    std::map<Key, size_t> index_;
};

}  // namespace qrv
