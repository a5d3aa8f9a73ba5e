/*
 * Pairs the unmarked entries of a marking list with the open statement lines of one account and
 * period, and turns what is left over into the missing list. The matching runs on copies of the
 * lines and the marks, with OpenLines offering the next line for each entry; the changed line
 * states are then written in one unit of work, and after that the caller's lists are replaced. A
 * later step settles the tagged missing entries by moving their lines to matched. Both steps rely
 * on an entry's statementLineId being the RECORDID of its line.
 */
#include "bankrec/statement_matching.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "bankrec/check_number.h"
#include "bankrec/file_error_box.h"
#include "bankrec/ofx_values.h"
#include "bankrec/statement_lines.h"
#include "runtime/records/unit_of_work.h"
#include "runtime/records/file_error.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

// The open lines of the period by what they match on, each run oldest first with a cursor that
// passes the lines matched meanwhile.
class OpenLines {
public:
    // Holds a reference to the caller's vector and stores indices into it, so a state changed
    // there is seen at the next lookup. The vector must not be reordered or shortened while this
    // object is in use.
    OpenLines(std::vector<GLRECDETRecord>& lines, Date start, Date end) : lines_(lines) {
        for (size_t i = 0; i < lines.size(); ++i) {
            const GLRECDETRecord& l = lines[i];
            if (l.Date < start || l.Date > end) continue;
            const std::optional<StatementLineState> s = statementLineState(l.Marked);
            if (!s || !isOpenLine(*s)) continue;
            if (clip(l.CHECKNO.str()) == kNoCheckNumber) byAmount_[l.AMOUNT.value().toString(2)].lines.push_back(i);
            else byNumber_[checkNumberKey(l.CHECKNO.str())].lines.push_back(i);
        }
        // Equal dates are settled by the lower RECORDID, the same rule firstFor uses between its
        // two candidates.
        auto order = [&](Run& run) {
            std::stable_sort(run.lines.begin(), run.lines.end(), [&](size_t a, size_t b) {
                if (lines_[a].Date != lines_[b].Date) return lines_[a].Date < lines_[b].Date;
                return lines_[a].RECORDID < lines_[b].RECORDID;
            });
        };
        for (auto& [k, run] : byAmount_) order(run);
        for (auto& [k, run] : byNumber_) order(run);
    }

    // The first open line that matches the entry, oldest first; none when none does.
    std::optional<size_t> firstFor(const MarkingEntry& e) {
        std::optional<size_t> best;
        auto consider = [&](std::optional<size_t> i) {
            if (!i) return;
            if (!best || lines_[*i].Date < lines_[*best].Date ||
                (lines_[*i].Date == lines_[*best].Date && lines_[*i].RECORDID < lines_[*best].RECORDID))
                best = i;
        };
        // An entry whose number reads as 0 is looked up both by amount and by number, and the
        // older candidate wins: a line of the 3rd found by number beats one of the 5th found by
        // amount.
        if (checkNumberValue(e.checkNo) == 0) consider(first(byAmount_, e.amount.toString(2)));
        consider(first(byNumber_, checkNumberKey(e.checkNo)));
        return best;
    }

private:
    struct Run {
        std::vector<size_t> lines;
        size_t next = 0;
    };
    std::optional<size_t> first(std::unordered_map<std::string, Run>& runs, const std::string& key) {
        auto found = runs.find(key);
        if (found == runs.end()) return std::nullopt;
        Run& run = found->second;
        // The cursor passes a line once it is no longer open. A line still open is returned again,
        // which is how several entries of one check number reach the same numbered line.
        while (run.next < run.lines.size()) {
            const std::optional<StatementLineState> s = statementLineState(lines_[run.lines[run.next]].Marked);
            if (s && isOpenLine(*s)) return run.lines[run.next];
            ++run.next;
        }
        return std::nullopt;
    }
    std::vector<GLRECDETRecord>& lines_;
    std::unordered_map<std::string, Run> byAmount_, byNumber_;
};

// Changes the line in memory; writeMoves stores it later. A Marked value that gives no known state
// is left as it is.
void markMatched(GLRECDETRecord& line) {
    const std::optional<StatementLineState> s = statementLineState(line.Marked);
    if (s) line.Marked = static_cast<uint8_t>(afterEvent(*s, StatementLineEvent::Matched).to);
}

MissingEntry entryOf(const GLRECDETRecord& line) {
    MissingEntry e;
    e.checkNo = sub(clip(line.CHECKNO.str()), 1, 10);
    e.date = line.Date;
    e.amount = line.AMOUNT;
    e.name = clip(line.DESCRIPTION.str());
    e.memo = clip(line.Memo.str());
    e.type = clip(line.TranType.str());
    e.time = line.Time != 0 ? std::to_string(static_cast<int32_t>(line.Time)) : std::string();
    e.fitId = line.FitID.str();
    e.batchLineId = line.BatchLineID;
    e.postedLineId = line.GLTransID;
    e.statementLineId = line.RECORDID;
    return e;
}

// Writes the lines whose state the matching changed.
[[nodiscard]] bool writeMoves(const std::vector<GLRECDETRecord>& before, const std::vector<GLRECDETRecord>& after) {
    return tellFileError(UnitOfWork({&GLRECDETRecord::descriptor()}, "Change").attempt([&]() -> Result {
               LocalRecord<GLRECDETRecord> stored;
               for (size_t i = 0; i < after.size(); ++i) {
                   // Index i must mean the same line in both vectors, which holds because
                   // matchStatement copies one from the other and changes nothing but Marked.
                   if (after[i].Marked == before[i].Marked) continue;
                   stored.rec.RECORDID = after[i].RECORDID;
                   // The stored record is read afresh and just its Marked replaced, so its other
                   // fields keep their stored values. A line that cannot be fetched is passed
                   // over.
                   if (stored.file().tryFetch("KEYRECORDID") != 0) continue;
                   stored.rec.Marked = after[i].Marked;
                   const bool numbered = clip(stored.rec.CHECKNO.str()) != kNoCheckNumber;
                   if (Result saved = taggedFileError(stored.file().updated(""),
                                                      numbered ? "|Saving GLRecDet, MatchQueues ROUTINE(2)"
                                                               : "|Saving GLRecDet, MatchQueues ROUTINE(1)");
                       saved.failed())
                       return saved;
               }
               return {};
           }))
        .ok();
}

}  // namespace

bool matchStatement(const GLRECRecord& r, MarkingList& marks, MissingList& missing) {
    const std::vector<GLRECDETRecord> before = statementLinesOf(r.AccountNumber.str());
    std::vector<GLRECDETRecord> lines = before;
    MarkingList marked = marks;
    MissingList adjustments;
    std::map<std::string, size_t> adjustmentOf;  // by check number
    OpenLines open(lines, r.AutoStartDate, r.AutoEndDate);
    for (size_t i = 0; i < marked.size(); ++i) {
        const MarkingEntry& e = marked[i];
        if (e.marked) continue;
        const std::optional<size_t> found = open.firstFor(e);
        if (!found) continue;
        GLRECDETRecord& line = lines[*found];
        marked.mark(i);
        // A line without a check number was found through its amount or is accepted as it is; a
        // numbered line must also agree in amount to be matched at once.
        if (clip(line.CHECKNO.str()) == kNoCheckNumber || Decimal(line.AMOUNT) == e.amount) {
            markMatched(line);
            continue;
        }
        const std::string number = clip(line.CHECKNO.str());
        auto known = adjustmentOf.find(number);
        if (known == adjustmentOf.end()) {
            MissingEntry a = entryOf(line);
            a.adjustment = true;
            a.bankAmount = line.AMOUNT;
            a.bookAmount = e.amount;
            // With a line of 100.00 and a first entry of 60.00 the adjustment is 40.00 and the
            // line stays open. A second entry of 40.00 brings the books' side to 100.00 and the
            // difference to zero, which matches the line.
            a.amount = a.bankAmount - a.bookAmount;
            a.name = sub("Adjustment to Ck# " + number + ", " + e.description, 1, 50);
            // The index is taken before the push, so it is the position the new adjustment gets.
            adjustmentOf[number] = adjustments.size();
            adjustments.push_back(std::move(a));
            continue;
        }
        MissingEntry& a = adjustments[known->second];
        a.bookAmount += e.amount;
        a.amount = a.bankAmount - a.bookAmount;
        if (a.amount.isZero()) markMatched(line);
    }
    MissingList settled;
    for (MissingEntry& a : adjustments)
        if (!a.amount.isZero()) settled.push_back(std::move(a));
    // Must come before the caller's lists are replaced: returning here leaves marks and missing
    // untouched.
    if (!writeMoves(before, lines)) return false;

    // The open lines of the period that have no adjustment, newest first.
    std::set<uint32_t> adjusted;
    // A line with an adjustment is still open and would otherwise enter the missing list a second
    // time.
    for (const MissingEntry& a : settled) adjusted.insert(a.statementLineId);
    std::vector<const GLRECDETRecord*> rest;
    for (const GLRECDETRecord& line : lines) {
        const std::optional<StatementLineState> s = statementLineState(line.Marked);
        // The period is tested again because the vector holds lines from outside it as well.
        if (!s || !isOpenLine(*s) || line.Date < r.AutoStartDate || line.Date > r.AutoEndDate) continue;
        if (!adjusted.count(line.RECORDID)) rest.push_back(&line);
    }
    std::stable_sort(rest.begin(), rest.end(), [](const GLRECDETRecord* a, const GLRECDETRecord* b) {
        if (a->Date != b->Date) return a->Date > b->Date;
        return a->RECORDID > b->RECORDID;
    });
    marks = std::move(marked);
    missing = std::move(settled);
    for (const GLRECDETRecord* line : rest) missing.push_back(entryOf(*line));
    return true;
}

bool removeTagged(const GLRECRecord& r, MissingList& missing) {
    if (!anyTagged(missing)) return true;
    std::set<uint32_t> notFound;  // statement lines gone meanwhile: their entries stay
    const Result moved = tellFileError(UnitOfWork({&GLRECDETRecord::descriptor()}, "Change").attempt([&]() -> Result {
        // Starting empty keeps the set right should the body run more than once.
        notFound.clear();
        for (const MissingEntry& e : missing) {
            if (!e.tagged) continue;
            LocalRecord<GLRECDETRecord> line;
            line.rec.RECORDID = e.statementLineId;
            // A record that exists but belongs to another account counts as not found.
            if (line.file().tryFetch("KEYRECORDID") != 0 ||
                !sameTextNoCase(line.rec.GLACCOUNT.str(), r.AccountNumber.str())) {
                notFound.insert(e.statementLineId);
                continue;
            }
            if (Result m = moveStatementLine(line.rec, StatementLineEvent::Matched); m.failed())
                return Result::failed("GLRecDet write error" + std::to_string(m.code()) + ", FORWARD02")
                    .withCode(m.code());
        }
        return {};
    }));
    if (moved.failed()) return false;
    for (size_t i = 0; i < notFound.size(); ++i)
        message("GLRecDet read error" + std::to_string(FileErrorCode::RecordNotFound) + ", FORWARD01");
    // Reached after the unit of work succeeded; tagged entries whose line was not found stay, as
    // do the untagged ones.
    std::erase_if(missing, [&](const MissingEntry& e) { return e.tagged && !notFound.count(e.statementLineId); });
    return true;
}

}  // namespace qrv
