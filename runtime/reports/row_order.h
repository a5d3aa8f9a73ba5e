#pragma once
// Sorting report rows on small keys. A report's rows are often large (a ledger line with its
// texts); they are never compared or swapped while sorting: each row's key is worked out once,
// the positions are sorted stably by the keys, and then each row moves once, cycle by cycle, in
// place. Rows already in order are left as they are.
//
//     sortRowsBy(lines, [](const Line& l) { return std::tuple(l.period, l.record); });
//
// Texts in a key cost an allocation each; where a key would carry a text, rank the texts first
// (`valueRanks`) and sort on the ranks:
//
//     const auto accounts = valueRanks(lines, [](const Line& l) -> const std::string& { return l.account; });
//     sortRowsBy(lines, [&](const Line& l) { return std::pair(accounts.at(l.account), l.record); });

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <numeric>
#include <utility>
#include <vector>

namespace qrv {

// Puts the rows into the order `order` names (order[i]: the index of the row that goes to place i);
// each row moves once.
template <class Row>
void applyRowOrder(std::vector<Row>& rows, std::vector<size_t> order) {
    for (size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start) continue;
        Row held = std::move(rows[start]);
        size_t to = start;
        while (order[to] != start) {
            const size_t from = order[to];
            rows[to] = std::move(rows[from]);
            order[to] = to;
            to = from;
        }
        rows[to] = std::move(held);
        order[to] = to;
    }
}

// Sorts the rows by their keys (keys[i] is row i's), stably: rows whose keys are equivalent keep
// their order. `less` compares two keys.
template <class Row, class Key, class Less = std::less<>>
void sortRowsByKeys(std::vector<Row>& rows, const std::vector<Key>& keys, Less less = {}) {
    bool sorted = true;
    for (size_t i = 1; i < keys.size() && sorted; ++i) sorted = !less(keys[i], keys[i - 1]);
    if (sorted) return;
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return less(keys[a], keys[b]); });
    applyRowOrder(rows, std::move(order));
}

// Sorts the rows by the key `keyOf` gives each (worked out once per row), stably.
template <class Row, class KeyOf, class Less = std::less<>>
void sortRowsBy(std::vector<Row>& rows, KeyOf keyOf, Less less = {}) {
    std::vector<std::decay_t<decltype(keyOf(rows.front()))>> keys;
    keys.reserve(rows.size());
    for (const Row& r : rows) keys.push_back(keyOf(r));
    sortRowsByKeys(rows, keys, less);
}

// Each distinct value `valueOf` gives the rows, with its rank in ascending order (0 the lowest).
template <class Row, class ValueOf>
auto valueRanks(const std::vector<Row>& rows, ValueOf valueOf) {
    std::map<std::decay_t<decltype(valueOf(rows.front()))>, uint32_t> ranks;
    for (const Row& r : rows) ranks.try_emplace(valueOf(r), 0);
    uint32_t rank = 0;
    for (auto& [value, r] : ranks) r = rank++;
    return ranks;
}

}  // namespace qrv
