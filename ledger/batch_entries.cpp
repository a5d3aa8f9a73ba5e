/*
 * Reads entries and lines by placing a cursor on a key value and stepping forward until the key
 * leaves the wanted value or range. EntrySpanLines loads a whole run of entries and then finds
 * each one by binary search, in whatever order they are asked for. EntryLinePass holds one entry
 * at a time and moves only forward, so its callers must ask in ascending order.
 */
#include "ledger/batch_entries.h"

#include <algorithm>
#include <utility>

#include "runtime/records/local_record.h"
#include "runtime/values/text.h"

namespace qrv {

std::string batchIdText(uint16_t batch) { return leftJustify(std::to_string(batch), 10); }

std::vector<GLTRANSGROUPRecord> entriesOfBatch(uint16_t batch, std::vector<int64_t>* rows) {
    const std::string id = batchIdText(batch);
    std::vector<GLTRANSGROUPRecord> entries;
    LocalRecord<GLTRANSGROUPRecord> g;
    g.rec.BATCHID = id;
    g.file().setAt("KEYBATCHID");
    while (g.file().tryNext() == 0 && g.rec.BATCHID == id) {
        entries.push_back(std::move(g.rec));  // the next read fills every field again
        // The position belongs to the record just read, so it is taken before the next tryNext.
        // Numbers are appended without clearing the vector, so they match the entries by index
        // only if it came in empty.
        if (rows) rows->push_back(g.file().position());
    }
    return entries;
}

bool batchHoldsEntries(uint16_t batch) {
    LocalRecord<GLTRANSGROUPRecord> g;
    g.rec.BATCHID = batchIdText(batch);
    g.file().setAt("KEYBATCHID");
    // One read is enough: the cursor starts at the batch's place in the key, so a first record of
    // another batch means this one has none.
    return g.file().tryNext() == 0 && g.rec.BATCHID == batchIdText(batch);
}

std::vector<GLTRANSBRecord> linesOfEntry(uint16_t entry) {
    std::vector<GLTRANSBRecord> lines;
    LocalRecord<GLTRANSBRecord> l;
    l.rec.GROUPID = entry;
    l.file().setAt("KEYGROUPID");
    while (l.file().tryNext() == 0 && l.rec.GROUPID == entry) lines.push_back(l.rec);
    return lines;
}

void EntrySpanLines::read(uint16_t first, uint16_t last) {
    count_ = 0;
    rows_.clear();
    LocalRecord<GLTRANSBRecord> l;
    l.rec.GROUPID = first;
    l.file().setAt("KEYGROUPID");
    while (l.file().tryNext() == 0 && l.rec.GROUPID <= last) {
        // Old records are overwritten before the vector grows, which leaves stale lines beyond
        // count_ after a shorter run.
        if (count_ == lines_.size()) lines_.push_back(l.rec);
        else lines_[count_] = l.rec;
        ++count_;
        rows_.push_back(l.file().position());
    }
}

EntryLines EntrySpanLines::linesOf(uint16_t entry) const {
    // The search must stop at count_, since the stale records behind it would break the ascending
    // order lower_bound relies on.
    const auto end = lines_.begin() + long(count_);
    const auto byEntry = [](const GLTRANSBRecord& line, uint16_t e) { return line.GROUPID < e; };
    const auto from = std::lower_bound(lines_.begin(), end, entry, byEntry);
    auto to = from;
    while (to != end && to->GROUPID == entry) ++to;
    // With lines of entries 4, 4 and 6, asking for 4 gives b = 0 and n = 2; asking for 5 gives b =
    // 2 and n = 0, an empty result.
    const size_t b = size_t(from - lines_.begin()), n = size_t(to - from);
    // The spans point into this object's vectors, so the next read() overwrites or invalidates
    // them.
    return {{lines_.data() + b, n}, {rows_.data() + b, n}};
}

EntryLinePass::EntryLinePass(uint16_t first) {
    cursor_.rec.GROUPID = first;
    cursor_.file().setAt("KEYGROUPID");
}

EntryLines EntryLinePass::linesOf(uint16_t entry) {
    count_ = 0;
    rows_.clear();
    for (;;) {
        if (!ahead_) {
            if (ended_ || cursor_.file().tryNext() != 0) {
                ended_ = true;
                break;
            }
            ahead_ = true;
        }
        // A line of a later entry stays in the cursor with ahead_ still set, for a later call.
        // With lines of 4, 4 and 7, linesOf(4) returns two, linesOf(5) none, and linesOf(7) starts
        // with the line already read.
        if (cursor_.rec.GROUPID > entry) break;
        if (cursor_.rec.GROUPID == entry) {
            if (count_ == lines_.size()) lines_.push_back(cursor_.rec);
            else lines_[count_] = cursor_.rec;
            ++count_;
            rows_.push_back(cursor_.file().position());
        }
        ahead_ = false;
    }
    return {{lines_.data(), count_}, {rows_.data(), count_}};
}

}  // namespace qrv
