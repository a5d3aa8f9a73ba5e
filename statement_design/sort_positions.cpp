/*
 * Plans new sort positions in memory from a snapshot, then writes them to the file. The planning
 * functions touch no record; they return only the items whose position changes. writePositions
 * hands a plan to PositionWriter inside a unit of work. The writer keeps track of who holds each
 * position, and each move frees a position that may let a waiting item go next. When nobody can
 * go, one item is parked to break the ring.
 */
#include "statement_design/sort_positions.h"

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <type_traits>

#include "data/glcgroup.h"
#include "data/glstmt.h"
#include "runtime/records/local_record.h"
#include "runtime/records/unit_of_work.h"

namespace qrv {

namespace {

constexpr uint16_t kHighestPosition = std::numeric_limits<uint16_t>::max();

std::optional<uint16_t> positionOf(const std::vector<ItemPosition>& items, uint16_t groupId) {
    for (const ItemPosition& i : items)
        if (i.groupId == groupId) return i.position;
    return std::nullopt;
}

// An item already at its position is left out, so an empty plan means there is nothing to write.
void plan(PositionPlan& p, const ItemPosition& item, long position) {
    if (position != item.position) p[item.groupId] = static_cast<uint16_t>(position);
}

template <class R>
std::vector<ItemPosition> positionsIn() {
    std::vector<ItemPosition> out;
    LocalRecord<R> g;
    g.file().set("KeySortID");
    while (g.file().tryNext() == 0) out.push_back({g.rec.GROUPID, g.rec.SortID, g.rec.StatementID});
    return out;
}

// Writes the items of the file of `R` to their positions in an order in which each lands on a free
// position.
template <class R>
class PositionWriter {
public:
    // The holders are read from the file now, not taken from the snapshot the plan was made from.
    // Items that are gone or already in place drop out here. Targets must be distinct, because
    // waiting_ keeps one item for each target.
    PositionWriter(const PositionPlan& plan, uint16_t moving) : moving_(moving) {
        for (const ItemPosition& i : positionsIn<R>()) {
            holder_[i.position] = i.groupId;
            at_[i.groupId] = i.position;
        }
        for (const auto& [item, target] : plan) {
            auto where = at_.find(item);
            if (where == at_.end() || where->second == target) continue;
            pending_[item] = target;
            waiting_[target] = item;
        }
    }

    Result run() {
        // This check runs before the first write. A target must be free or held by an item that is
        // itself due to move; a holder that stays would block the waiting item for good.
        for (const auto& [target, item] : waiting_) {
            auto held = holder_.find(target);
            if (held == holder_.end()) ready_.push_back(item);
            else if (!pending_.count(held->second))
                return failedAt(target, Result::failed("Sort position " + std::to_string(target) +
                                                       " is held by another line item."));
        }
        // Each pass lands one item or parks one. Say items 1, 2 and 3 stand at 1, 2 and 3, and
        // item 3 moves to 1: all targets are held, so item 3 parks at 4. That frees 3 for item 2,
        // then 2 for item 1, then 1 for item 3: four writes, no position held twice.
        while (!pending_.empty()) {
            if (ready_.empty()) {
                if (Result parked = parkOne(); parked.failed()) return parked;
                continue;
            }
            const uint16_t item = ready_.back();
            ready_.pop_back();
            const uint16_t target = pending_[item];
            if (Result moved = move(item, target, parked_.count(item) ? PositionWrite::FromPark : PositionWrite::Shift);
                moved.failed())
                return moved;
            // The item leaves pending_ only once it has landed; a parked item stays there with its
            // target.
            pending_.erase(item);
            waiting_.erase(target);
        }
        return {};
    }

    // Meaningful only after run has failed. Position 0 then means that no position was being
    // written, as when no free one was found for parking.
    uint16_t failedPosition() const { return failedPosition_; }
    PositionWrite failedWrite() const { return failedWrite_; }

private:
    // Every item left waits for another's position: the item being moved steps aside to a position
    // nobody holds or wants (else the first left), so that the items it passes shift and it lands last.
    // It parks past the file's last item, or, when no position is left there, on the highest free one.
    Result parkOne() {
        // A plan can hold several separate rings, and each needs its own parked item. Once the
        // moving item has been parked, or when none was named, the pending item with the lowest
        // number is taken.
        const uint16_t item = pending_.count(moving_) && !parked_.count(moving_) ? moving_ : pending_.begin()->first;
        parked_.insert(item);
        auto isFree = [&](long position) { return !holder_.count(position) && !waiting_.count(position); };
        // The counter is a long so that it can pass 65535 and end the loop. If the last item
        // stands at 65535, the search starts at 65536, finds nothing here, and the next loop looks
        // downwards from the top, stopping before 0.
        for (long free = holder_.empty() ? 1 : holder_.rbegin()->first + 1L; free <= kHighestPosition; ++free)
            if (isFree(free)) return move(item, static_cast<uint16_t>(free), PositionWrite::Park);
        for (long free = kHighestPosition; free > 0; --free)
            if (isFree(free)) return move(item, static_cast<uint16_t>(free), PositionWrite::Park);
        return Result::failed("No sort position is free.");
    }

    Result move(uint16_t item, uint16_t position, PositionWrite write) {
        // Set before the fetch, so that a failure to read is reported with its kind of write as
        // well as a failure to save.
        failedWrite_ = write;
        const std::string file = std::is_same_v<R, GLGROUPRecord> ? "GLGroup" : "GLCGroup";
        LocalRecord<R> g;
        // The record is read again by its number, so the save changes its SortID and keeps its
        // other fields as the file has them.
        g.rec.GROUPID = item;
        if (Result found = g.file().fetched("KEYGROUPID", "Getting " + file); found.failed()) {
            if (write != PositionWrite::FromPark) return failedAt(position, found);
            failedWrite_ = PositionWrite::FetchParked;
            return failedAt(at_[item], found);  // read by the position it is parked on
        }
        g.rec.SortID = position;
        if (Result saved = g.file().updated("Saving " + file); saved.failed()) return failedAt(position, saved);
        // The maps change only after the save succeeded, so they keep matching what was written.
        // The old position must be taken before at_ is overwritten, since an item waiting for it
        // becomes ready now.
        const uint16_t left = at_[item];
        holder_.erase(left);
        holder_[position] = item;
        at_[item] = position;
        if (auto w = waiting_.find(left); w != waiting_.end()) ready_.push_back(w->second);
        return {};
    }

    Result failedAt(uint16_t position, Result failure) {
        failedPosition_ = position;
        return failure;
    }

    // Kept as the inverse of at_. The map is ordered, which lets parkOne read the last position in
    // use from its end.
    std::map<uint16_t, uint16_t> holder_;  // position -> item
    std::map<uint16_t, uint16_t> at_;  // item -> position
    std::map<uint16_t, uint16_t> pending_;  // item -> target
    std::map<uint16_t, uint16_t> waiting_;  // target -> item
    std::vector<uint16_t> ready_;  // items whose target is free
    std::set<uint16_t> parked_;
    uint16_t moving_ = 0;
    uint16_t failedPosition_ = 0;
    PositionWrite failedWrite_ = PositionWrite::Shift;
};

}  // namespace

std::vector<ItemPosition> itemPositions(LineItemFile file) {
    return file == LineItemFile::Company ? positionsIn<GLGROUPRecord>() : positionsIn<GLCGROUPRecord>();
}

// With formats 2, 1, 2 at positions 1, 2, 3, the item of format 1 goes to 1 and the first of
// format 2 to 2; the last stays at 3 and is not in the plan.
PositionPlan renumberedByFormat(const std::vector<ItemPosition>& items) {
    std::vector<ItemPosition> ordered = items;
    std::stable_sort(ordered.begin(), ordered.end(), [](const ItemPosition& a, const ItemPosition& b) {
        return a.format != b.format ? a.format < b.format : a.position < b.position;
    });
    PositionPlan p;
    long next = 0;
    for (const ItemPosition& i : ordered) plan(p, i, ++next);
    return p;
}

// With positions 1, 2, 3 and `from` 2, the last two go to 3 and 4, and 2 stays empty for the new
// item.
PositionPlan roomMadeAt(const std::vector<ItemPosition>& items, uint16_t from) {
    PositionPlan p;
    for (const ItemPosition& i : items)
        if (i.position >= from) plan(p, i, i.position + 1L);
    return p;
}

// An item going from 5 to 2 sends those at 2, 3, 4 to 3, 4, 5; going from 2 to 5 it sends those at
// 3, 4, 5 to 2, 3, 4. An unknown item gives an empty plan.
PositionPlan movedTo(const std::vector<ItemPosition>& items, uint16_t groupId, uint16_t target) {
    PositionPlan p;
    const std::optional<uint16_t> place = positionOf(items, groupId);
    if (!place || *place == target) return p;
    for (const ItemPosition& i : items) {
        if (i.groupId == groupId) plan(p, i, target);
        else if (target < *place && i.position >= target && i.position < *place) plan(p, i, i.position + 1L);
        else if (target > *place && i.position > *place && i.position <= target) plan(p, i, i.position - 1L);
    }
    return p;
}

PositionPlan exchanged(const std::vector<ItemPosition>& items, uint16_t a, uint16_t b) {
    PositionPlan p;
    const std::optional<uint16_t> pa = positionOf(items, a), pb = positionOf(items, b);
    if (!pa || !pb || a == b) return p;
    p[a] = *pb;
    p[b] = *pa;
    return p;
}

// Works by index in the snapshot, which must be in sort order, so gaps between positions survive.
// With A, B, C at 10, 20, 30 and C taken to A's place, C gets 10, A gets 20 and B gets 30.
PositionPlan rotated(const std::vector<ItemPosition>& items, uint16_t groupId, uint16_t end) {
    PositionPlan p;
    auto indexOf = [&](uint16_t id) {
        return std::find_if(items.begin(), items.end(), [id](const ItemPosition& i) { return i.groupId == id; }) -
               items.begin();
    };
    const long from = indexOf(groupId), to = indexOf(end), n = static_cast<long>(items.size());
    // An index equal to the size means the item was not found.
    if (from == n || to == n || from == to) return p;
    const long step = to < from ? 1 : -1;  // where each item between takes its neighbour's position
    for (long k = to; k != from; k += step) plan(p, items[k], items[k + step].position);
    plan(p, items[from], items[to].position);
    return p;
}

// With positions 1, 2, 4, 5 and `from` 3, the last two become 3 and 4. Later gaps close too,
// because the numbering runs on without a break.
PositionPlan closedUpFrom(const std::vector<ItemPosition>& items, uint16_t from) {
    PositionPlan p;
    long next = from;
    for (const ItemPosition& i : items)  // in sort order
        if (i.position >= from) plan(p, i, next++);
    return p;
}

// The copies must already be among the items, and each source may appear once, or two copies would
// share a position. With A, B, C at 1, 2, 3 and copies of A and C, the order becomes A 1, its copy
// 2, B 3, C 4, its copy 5.
PositionPlan placedAfterSources(const std::vector<ItemPosition>& items,
                                const std::vector<std::pair<uint16_t, uint16_t>>& copyAndSource) {
    std::set<uint16_t> copies;
    std::vector<uint16_t> sourcePositions;
    for (const auto& [copy, source] : copyAndSource) {
        copies.insert(copy);
        if (auto at = positionOf(items, source)) sourcePositions.push_back(*at);
    }
    std::sort(sourcePositions.begin(), sourcePositions.end());
    auto newPosition = [&](uint16_t position) {
        // Counts only the sources strictly before the position, so a source is not pushed on by
        // its own copy.
        const long before =
            std::lower_bound(sourcePositions.begin(), sourcePositions.end(), position) - sourcePositions.begin();
        return position + before;
    };
    PositionPlan p;
    for (const ItemPosition& i : items)
        if (!copies.count(i.groupId)) plan(p, i, newPosition(i.position));
    for (const auto& [copy, source] : copyAndSource) {
        const std::optional<uint16_t> at = positionOf(items, source);
        if (!at) continue;
        for (const ItemPosition& i : items)
            if (i.groupId == copy) plan(p, i, newPosition(*at) + 1);
    }
    return p;
}

namespace {

template <class R>
Result writePositionsIn(const PositionPlan& plan, uint16_t moving, uint16_t* failedAt, PositionWrite* failedWrite) {
    PositionWriter<R> writer(plan, moving);
    const Result written =
        UnitOfWork({&R::descriptor()}, "Reorder", Transaction::kReorderTimeout).attempt([&] { return writer.run(); });
    // The writer outlives the unit of work, so its account of the failure can still be read here.
    if (written.failed() && failedAt) *failedAt = writer.failedPosition();
    if (written.failed() && failedWrite) *failedWrite = writer.failedWrite();
    return written;
}

}  // namespace

Result writePositions(const PositionPlan& plan, uint16_t* failedAt, LineItemFile file, PositionWrite* failedWrite,
                      uint16_t moving) {
    // The position is cleared even for an empty plan; `failedWrite` keeps the caller's value
    // unless the writing fails.
    if (failedAt) *failedAt = 0;
    if (plan.empty()) return {};
    return file == LineItemFile::Company ? writePositionsIn<GLGROUPRecord>(plan, moving, failedAt, failedWrite)
                                         : writePositionsIn<GLCGROUPRecord>(plan, moving, failedAt, failedWrite);
}

}  // namespace qrv
