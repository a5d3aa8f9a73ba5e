/*
 * Posts batches of journal entries to the ledger inside one unit of work, so that a refusal
 * anywhere leaves nothing posted. Control passes from the unit to each batch, entry and line, and
 * the first failed Result ends the rest. Inserted lines add to the activity held in memory; the
 * balance rows and the last journal number are written once, after the last batch. New entry, line
 * and journal numbers are counted up from values read inside the unit. The balance query at the
 * end uses the same reading and summing but writes nothing.
 */
#include "ledger/posting_engine.h"

#include <algorithm>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>

#include "data/glbatch.h"
#include "data/gldepr.h"
#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/glrec.h"
#include "data/systems.h"
#include "ledger/balance_rule.h"
#include "ledger/batch_entries.h"
#include "ledger/entries_in_forms.h"
#include "ledger/fiscal_calendar.h"
#include "ledger/entry_header.h"
#include "ledger/journal_line.h"
#include "ledger/period_activity.h"
#include "ledger/posted_links.h"
#include "ledger/repeating_batch.h"
#include "runtime/values/clock.h"
#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "runtime/records/page_cache.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"
#include "suite/records/notes.h"
#include "suite/records/receivables.h"

namespace qrv {

namespace {

constexpr uint32_t kHighestJournalNumber = 9999999;  // GLT:JournalNo holds seven digits

// A batch's entries are posted in runs, the lines of a run read in one pass over its span of entry
// numbers. Batches entered in turns interleave their numbers: a run ends before its span grows far
// wider than its entries, so the pass never reads many lines of other batches.
constexpr size_t kEntriesPerRun = 256;
// A run of n entries may span 4n + 32 numbers: ten entries may lie within 72.
constexpr uint32_t kSpanPerEntry = 4;
constexpr uint32_t kSpanSlack = 32;

struct Sides {
    Decimal debits;
    Decimal credits;
    // The comparison has no tolerance. An entry without lines has zero on both sides and so
    // balances.
    bool balanced() const { return debits == credits; }
};

Sides sidesOf(std::span<const GLTRANSBRecord> lines) {
    Sides s;
    // A line of neither side is left out of both sums, so a balanced result does not prove that
    // every line has a side; checkEntry tests that separately.
    for (const GLTRANSBRecord& l : lines) {
        const auto side = kindOf<DebitCredit>(l.CREDITDEBIT.str());
        if (side == DebitCredit::Debit) s.debits += l.AMOUNT.value();
        if (side == DebitCredit::Credit) s.credits += l.AMOUNT.value();
    }
    return s;
}

std::string entryName(const GLTRANSGROUPRecord& e) {
    std::string name = "Journal entry " + std::to_string(e.GROUPID) + " of batch " + clip(e.BATCHID.str());
    if (!e.Description.empty()) name += " (" + e.Description.str() + ")";
    return name;
}

GLTGRPPRecord postedEntryOf(const GLTRANSGROUPRecord& e) {
    // Only the header is filled here; postEntry sets the number, the journal number and the two
    // sums afterwards.
    GLTGRPPRecord p;
    putEntryHeader(entryHeaderOf(e), p);
    return p;
}

// The end of the run of entries that starts at `first`.
size_t endOfRun(const std::vector<GLTRANSGROUPRecord>& entries, size_t first) {
    uint32_t low = entries[first].GROUPID, high = low;
    // The run holds at least its first entry, whatever its number, so the caller's loop moves on
    // each time.
    size_t end = first + 1;
    for (; end < entries.size() && end - first < kEntriesPerRun; ++end) {
        const uint32_t id = entries[end].GROUPID;
        const uint32_t newLow = std::min(low, id), newHigh = std::max(high, id);
        // With entries 10, 11 and 60, taking in 60 would make the span 51 against a limit of 4 * 3
        // + 32 = 44, so the run ends after 11.
        if (newHigh - newLow + 1 > kSpanPerEntry * uint32_t(end - first + 1) + kSpanSlack) break;
        low = newLow;
        high = newHigh;
    }
    return end;
}

// Whether the entries' numbers ascend in posting order and lie close enough together for one pass
// over their span to read few lines of other batches.
bool readableInOnePass(const std::vector<GLTRANSGROUPRecord>& entries) {
    for (size_t n = 1; n < entries.size(); ++n)
        if (entries[n].GROUPID <= entries[n - 1].GROUPID) return false;
    // The test for an empty list must come first, as front and back need an element. A hundred
    // ascending entries may span at most 432 numbers.
    return entries.empty() || uint32_t(entries.back().GROUPID - entries.front().GROUPID) + 1 <=
                                  kSpanPerEntry * uint32_t(entries.size()) + kSpanSlack;
}

// Calls visit(n, lines of entries[n]) for each entry in turn until it answers false; answers whether
// it went through them all. The lines are read in one pass when the entries allow, else run by run.
template <class Visit>
bool forEachEntryWithLines(const std::vector<GLTRANSGROUPRecord>& entries, EntrySpanLines& buffer, Visit visit) {
    if (readableInOnePass(entries)) {
        if (entries.empty()) return true;
        EntryLinePass pass(entries.front().GROUPID);
        for (size_t n = 0; n < entries.size(); ++n)
            if (!visit(n, pass.linesOf(entries[n].GROUPID))) return false;
        return true;
    }
    // The inner loop advances first up to end, so there is no step here. Entries are visited in
    // the order given even when their numbers jump, because the lines are fetched by number.
    for (size_t first = 0; first < entries.size();) {
        const size_t end = endOfRun(entries, first);
        // Numbers within a run may stand in any order, so its ends are not necessarily the lowest
        // and the highest.
        const auto [low, high] =
            std::minmax_element(entries.begin() + long(first), entries.begin() + long(end),
                                [](const auto& a, const auto& b) { return a.GROUPID < b.GROUPID; });
        // The same buffer serves every run, so a visitor must be finished with its lines when it
        // returns.
        buffer.read(low->GROUPID, high->GROUPID);
        for (; first < end; ++first)
            if (!visit(first, buffer.linesOf(entries[first].GROUPID))) return false;
    }
    return true;
}

// The highest number a key's only field holds, 0 in an empty file.
template <class R, class Field>
uint32_t highest(const char* key, Field R::*field) {
    LocalRecord<R> r;
    // Started without a key value and read backwards, the key yields its last row first.
    r.file().set(key);
    return r.file().tryPrevious() == 0 ? static_cast<uint32_t>(r.rec.*field) : 0;
}

// One object serves one request: outcome_ and activity_ only grow and are not reset, so a second
// run on the same object would post the first run's activity again.
class PostingRun {
public:
    // Date and time are taken once, so all lines of a posting carry the same stamp even when it
    // runs past midnight.
    explicit PostingRun(const PostingRequest& request) : request_(request), today_(today()), now_(now()) {}

    PostingOutcome run() {
        try {
            Database& ledger = Database::forStore(GLTRANSRecord::descriptor().store());
            // Nothing uses the cache by name; it works by being alive, and it is released only
            // after the unit has ended.
            const WorkPageCache cache(ledger, pageCacheFor(ledger));
            return runUnit();
        } catch (const DatabaseError& e) {
            // This catches what is thrown outside the attempt, such as while the store is reached
            // or the unit starts; postAllGuarded deals with errors inside it.
            PostingOutcome refused;
            refused.failure = refusal("Posting Failed", std::string(e.what()) + ". Nothing was posted.");
            return refused;
        }
    }

private:
    PostingOutcome runUnit() {
        // The list includes files that are only looked up here, such as the accounts and the
        // fiscal periods. A new step that writes to another file has to add it.
        const Result done =
            UnitOfWork({&GLBATCHRecord::descriptor(), &GLTRANSGROUPRecord::descriptor(), &GLTRANSBRecord::descriptor(),
                        &GLTGRPPRecord::descriptor(), &GLTRANSRecord::descriptor(), &GLBALRecord::descriptor(),
                        &SYSTEMSRecord::descriptor(), &GLMASTERRecord::descriptor(), &GLFISCALRecord::descriptor(),
                        &NOTESRecord::descriptor(), &GLRECDETRecord::descriptor(), &GLDEPRRecord::descriptor(),
                        &ARRCPTRecord::descriptor()},
                       "Post")
                .attempt([&] { return postAllGuarded(); });
        if (done.ok()) {
            outcome_.posted = true;
            return outcome_;
        }
        // A fresh outcome is returned because outcome_ may already count entries and lines whose
        // writes did not last.
        PostingOutcome refused;
        refused.failure = done;  // a refusal of the posting's own, or the unit's refusal already shown
        // A failure with a title is a refusal worded in this class, and one that was told has
        // already been shown. What remains is a bare failure from a write, which gets a title here
        // and keeps its code.
        if (done.title().empty() && !done.wasTold())
            refused.failure = refusal("Posting Failed", done.text() + ". Nothing was posted.").withCode(done.code());
        return refused;
    }

    Result postAllGuarded() {
        // Exceptions become a failed Result before they reach the unit, so it ends the same way as
        // for an ordinary refusal. An overflow can come from adding amounts as well as from a
        // single one.
        try {
            return postAll();
        } catch (const DecimalOverflow& e) {
            return refusal("Posting Failed",
                           std::string("An amount is too large for the ledger: ") + e.what() + ". Nothing was posted.");
        } catch (const DatabaseError& e) {
            return refusal("Posting Failed", std::string(e.what()) + ". Nothing was posted.");
        }
    }

    Result postAll() {
        std::optional<SYSTEMSRecord> setup = readSetupRecord();
        if (!setup) return refusal("Missing Company Set-Up", "The company has no set-up record. Nothing was posted.");
        suspense_ = setup->SuspenseAccount.str();
        lastJournal_ = setup->LastJournalNumber;
        calendar_ = FiscalCalendar::read();
        links_ = PostedLinks::read();
        // Numbers are counted up from here without looking at the files again, so nothing else may
        // add posted entries or lines until the unit ends.
        lastEntry_ = highest<GLTGRPPRecord>("KEYGROUPID", &GLTGRPPRecord::GroupID);
        lastLine_ = highest<GLTRANSRecord>("KEYRECORDID", &GLTRANSRecord::RecordID);
        // A batch listed twice is posted once: 4, 7, 4 posts 4 and then 7. Without this a
        // repeating batch, whose entries stay, would be posted again.
        std::set<uint16_t> done;
        for (uint16_t batch : request_.batches)
            if (done.insert(batch).second)
                if (Result posted = postBatch(batch); posted.failed()) return posted;
        // Done after the last batch, so a balance row touched by several batches is written once.
        if (Result balances = addActivityToBalances(activity_); balances.failed()) {
            // A failed write has no title and goes up as it is for runUnit to word; a missing
            // balance row has one and only gains the closing sentence.
            if (balances.title().empty()) return balances;
            return refusal(balances.title(), balances.message() + " Nothing was posted.");
        }
        return saveLastJournal();
    }

    Result postBatch(uint16_t batchId) {
        batch_.rec.BATCHID = batchId;
        if (batch_.file().tryFetch("KEYBATCHID") != 0)
            return refusal("Missing Batch",
                           "Batch " + std::to_string(batchId) + " is no longer on file. Nothing was posted.");
        const bool stays = keepsEntries(batch_.rec);
        // Runs parallel to entries: rows[n] is the row number of entries[n].
        std::vector<int64_t> rows;
        const std::vector<GLTRANSGROUPRecord> entries = entriesOfBatch(batchId, &rows);
        // Read inside the unit: a form that opens an entry marks it before it touches the entry.
        std::vector<EntryOpenInForm> open;
        if (Result read = entriesOpenInForms(entries, open); read.failed())
            return refusal("Posting Failed", read.message() + ". Nothing was posted.");
        if (!open.empty())
            return refusal(kEntryInUseTitle,
                           openInFormsText(open) + "|Close the form, then post again. Nothing was posted.");
        Result posted;
        // The answer of the loop is not needed, since posted holds the reason it stopped. With no
        // entries posted keeps its default, which is success, and the batch still gets its posting
        // date.
        forEachEntryWithLines(entries, runLines_, [&](size_t n, const EntryLines& lines) {
            posted = postEntry(entries[n], rows[n], lines, stays);
            return posted.ok();
        });
        if (posted.failed()) return posted;
        // Rows are deleted only after the last entry has been read, so the pass over the lines
        // does not run across its own deletions.
        if (Result removed = removePosted(); removed.failed()) return removed;
        if (Result moved = moveEntriesForward(batch_.rec); moved.failed()) return moved;
        batch_.rec.DATELASTPOSTING = today_;
        return batch_.file().updated("Saving GLBatch");
    }

    Result postEntry(const GLTRANSGROUPRecord& entry, int64_t row, const EntryLines& entryLines, bool stays) {
        const std::span<const GLTRANSBRecord> lines = entryLines.lines;
        const Sides sides = sidesOf(lines);
        // Checked before a number is taken or a record written for this entry.
        if (Result checked = checkEntry(entry, lines, sides); checked.failed()) return checked;
        uint32_t journal = 0;
        if (Result numbered = assignJournalNumber(entry, journal); numbered.failed()) return numbered;

        postedEntry_.rec = postedEntryOf(entry);
        // postLine and the carrying of links take the entry's number from this record, so it is
        // set before either runs.
        postedEntry_.rec.GroupID = ++lastEntry_;
        if (!sides.balanced()) acceptOutOfBalanceEntry(postedEntry_.rec.GroupID);  // checkEntry let it through
        postedEntry_.rec.JournalNo = Decimal(static_cast<int64_t>(journal));
        postedEntry_.rec.Debits = sides.debits;
        postedEntry_.rec.Credits = sides.credits;
        if (Result added = postedEntry_.file().inserted("Adding GLTGrpP"); added.failed()) return added;

        // Sized for this entry before the lines are posted; elements left from the previous entry
        // are overwritten.
        posted_.resize(lines.size());
        for (size_t i = 0; i < lines.size(); ++i)
            if (Result line = postLine(lines[i], journal, posted_[i]); line.failed()) return line;

        // The pairs hold references to the unposted lines and into posted_, so they are rebuilt
        // for every entry once posted_ has its full size.
        pairs_.clear();
        for (size_t i = 0; i < lines.size(); ++i) pairs_.push_back({lines[i], posted_[i]});
        if (Result carried = links_.carry(entry, postedEntry_.rec.GroupID, pairs_, stays); carried.failed())
            return carried;
        // The rows are only noted here; removePosted deletes them at the end of the batch. An
        // entry that stays keeps its rows.
        if (!stays) {
            postedEntryRows_.push_back(row);
            postedLineRows_.insert(postedLineRows_.end(), entryLines.rows.begin(), entryLines.rows.end());
        }
        ++outcome_.entries;
        return {};
    }

    Result postLine(const GLTRANSBRecord& unposted, uint32_t journal, GLTRANSRecord& posted) {
        JournalLine line = journalLineOf(unposted);
        line.recordId = ++lastLine_;
        line.groupId = postedEntry_.rec.GroupID;
        // Dereferenced without a test because checkEntry has refused any line for which accountFor
        // finds nothing, and the answer is cached since then.
        line.accountNumber = *accountFor(unposted.AccountNumber.str());
        line.journalNo = Decimal(static_cast<int64_t>(journal));
        line.posted = true;
        line.postingDate = today_;
        line.postingTime = now_;
        line.userId = request_.userId;
        postedLine_.rec = blankLine_;  // assigned, not made anew: the fields' text keeps its storage
        putJournalLine(line, postedLine_.rec);
        if (Result added = postedLine_.file().inserted("Adding GLTrans"); added.failed()) return added;
        const Decimal amount = line.amount.value();
        // The activity goes to the account actually posted to, which may be the suspense account,
        // so balances follow the posted lines. A debit of 250 adds 250 and a credit of 250 adds
        // -250; checkEntry has ruled out lines of neither side.
        activity_.add(line.accountNumber.str(), static_cast<int>(line.fiscalPeriod.value().toLong()),
                      line.side == DebitCredit::Debit ? amount : -amount);
        // Copied out because the next line overwrites the record, while the links need every
        // posted line of the entry.
        posted = postedLine_.rec;
        ++outcome_.lines;
        return {};
    }

    // Everything that must hold before an entry is posted; refuses the posting otherwise.
    Result checkEntry(const GLTRANSGROUPRecord& entry, std::span<const GLTRANSBRecord> lines, const Sides& sides) {
        // The header's period and each line's own period are both checked, since a line posts to
        // its own.
        if (Result period = checkPeriod(entry, entry.FISCALPERIOD); period.failed()) return period;
        for (const GLTRANSBRecord& l : lines) {
            if (!kindOf<DebitCredit>(l.CREDITDEBIT.str()))
                return refusal("Invalid Journal Line", "Line " + l.LINENO.value().toString() + " of " +
                                                           entryName(entry) +
                                                           " is neither a debit nor a credit. Nothing was posted.");
            if (Result period = checkPeriod(entry, static_cast<int>(l.FISCALPERIOD.value().toLong())); period.failed())
                return period;
            if (!accountFor(l.AccountNumber.str()))
                return refusal("Invalid Account", "Line " + l.LINENO.value().toString() + " of " + entryName(entry) +
                                                      " names account " + l.AccountNumber.str() +
                                                      ", which does not exist, and the suspense account set up for "
                                                      "such lines does not exist either. Nothing was posted.");
        }
        if (!sides.balanced() && !request_.acceptUnbalanced)
            return refusal("Entry Out of Balance", entryName(entry) + " does not balance: debits " +
                                                       sides.debits.toString(2) + ", credits " +
                                                       sides.credits.toString(2) + ". Nothing was posted.");
        return {};
    }

    Result checkPeriod(const GLTRANSGROUPRecord& entry, int number) {
        const FiscalPeriod* period = calendar_.find(number);
        // Only an open period passes. A period that is missing, locked or closed is refused, each
        // with its own wording.
        if (period && period->open()) return {};
        const std::string where = entryName(entry) + " falls in fiscal period " + std::to_string(number);
        if (!period) return refusal("Invalid Fiscal Period", where + ", which does not exist. Nothing was posted.");
        return refusal("Invalid Fiscal Period", where + ", which is " +
                                                    (period->status == PeriodStatus::Locked ? "locked" : "closed") +
                                                    ". Nothing was posted.");
    }

    // The account a line posts to as the chart stores it: its own, else the suspense account;
    // none (nullptr) when neither exists.
    const std::string* accountFor(const std::string& account) {
        // Misses are cached too, so an unknown account costs one search however many lines name
        // it. The pointer handed out stays valid as the map grows, because rehashing an
        // unordered_map does not move its elements.
        auto found = accounts_.find(account);
        if (found == accounts_.end()) {
            std::optional<std::string> stored = storedAccount(account);
            if (!stored) stored = storedAccount(suspense_);
            found = accounts_.emplace(account, std::move(stored)).first;
        }
        return found->second ? &*found->second : nullptr;
    }

    std::optional<std::string> storedAccount(const std::string& account) {
        // A blank text is never looked up, so an empty suspense setting means that there is no
        // suspense account.
        if (clip(account).empty()) return std::nullopt;
        account_.rec.AccountNumber = account;
        if (account_.file().tryFetch("KEYACCOUNT") != 0) return std::nullopt;
        // Answered from the fetched record, so lines take the chart's spelling instead of the one
        // typed on the line.
        return account_.rec.AccountNumber.str();
    }

    // The entry's own journal number, or the next one.
    Result assignJournalNumber(const GLTRANSGROUPRecord& entry, uint32_t& number) {
        const long long own = entry.JOURNALNO.value().toLong();
        // An own number leaves the counter and the reported range alone. With 41 as the last
        // number, an automatic entry, one with its own 9 and another automatic one get 42, 9 and
        // 43, and the outcome reports 42 to 43.
        if (entry.AUTOASSIGNJOURNAL != 1 && own > 0) {
            number = static_cast<uint32_t>(own);
            return {};
        }
        // 9999999 itself can still be given out; the entry after it is refused.
        if (lastJournal_ >= kHighestJournalNumber)
            return refusal("Journal Numbers Used Up", "Journal number " + std::to_string(kHighestJournalNumber) +
                                                          " has been assigned; no higher number can be posted. Nothing "
                                                          "was posted.");
        number = ++lastJournal_;
        // Zero marks that no number has been assigned yet, so only the first one is kept here.
        if (outcome_.firstJournal == 0) outcome_.firstJournal = number;
        outcome_.lastJournal = number;
        return {};
    }

    // The batch's posted entries and lines go by the row numbers they were read at in this unit of
    // work, a run of consecutive numbers at a time.
    Result removePosted() {
        if (Result lines = removeRows(unpostedLine_.file(), postedLineRows_, "Deleting GLTransB"); lines.failed())
            return lines;
        return removeRows(unpostedEntry_.file(), postedEntryRows_, "Deleting GLTransGroup");
    }

    // Done, or the failure of the delete that failed, at `step`.
    static Result removeRows(FileManager& file, std::vector<int64_t>& rows, std::string_view step) {
        // Sorting brings neighbours together so that each stretch goes in one call: rows 7, 3, 4
        // and 5 take two deletes, 3 to 5 and then 7.
        std::sort(rows.begin(), rows.end());
        for (size_t first = 0; first < rows.size();) {
            size_t last = first;
            while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1) ++last;
            if (file.tryDeletePositions(rows[first], rows[last]) != 0) return file.failure(step);
            first = last + 1;
        }
        // Emptied for the next batch, which would otherwise delete at these positions again.
        rows.clear();
        return {};
    }

    Result saveLastJournal() {
        LocalRecord<SYSTEMSRecord> setup;
        setup.file().setRecordOrder();
        if (setup.file().tryNext() != 0) return setup.file().failure("Getting Systems");
        // When every entry brought its own journal number the counter has not moved, and the
        // record is left unwritten.
        if (setup.rec.LastJournalNumber == lastJournal_) return {};
        setup.rec.LastJournalNumber = lastJournal_;
        return setup.file().updated("Saving Systems");
    }

    static Result refusal(std::string title, std::string text) {
        return Result::failed(std::move(text)).withTitle(std::move(title));
    }

    // Held by reference, so the request must outlive the run.
    const PostingRequest& request_;
    const Date today_;
    const Time now_;
    PostingOutcome outcome_;
    std::string suspense_;
    // This and the next two hold the last number in use, so each is raised before it is taken.
    uint32_t lastJournal_ = 0;
    uint32_t lastEntry_ = 0;
    uint32_t lastLine_ = 0;
    FiscalCalendar calendar_;
    PostedLinks links_;
    PeriodActivity activity_;
    EntrySpanLines runLines_;
    std::vector<GLTRANSRecord> posted_;  // of the entry being posted
    std::vector<PostedLine> pairs_;
    std::vector<int64_t> postedEntryRows_;  // of the batch being posted, removed once it is through
    std::vector<int64_t> postedLineRows_;
    std::unordered_map<std::string, std::optional<std::string>> accounts_;  // looked up twice a line: hashed
    LocalRecord<GLBATCHRecord> batch_;
    LocalRecord<GLMASTERRecord> account_;
    LocalRecord<GLTGRPPRecord> postedEntry_;
    LocalRecord<GLTRANSRecord> postedLine_;
    const GLTRANSRecord blankLine_{};
    // This record and the next serve only to reach their files when posted rows are deleted.
    LocalRecord<GLTRANSGROUPRecord> unpostedEntry_;
    LocalRecord<GLTRANSBRecord> unpostedLine_;
};

}  // namespace

PostingOutcome postBatches(const PostingRequest& request) { return PostingRun(request).run(); }

// The visitor always answers true, so every entry of every batch is looked at. A batch listed
// twice is reported twice, unlike in posting. The result holds only for the moment of reading;
// posting sums the lines again for itself.
std::vector<EntryOutOfBalance> entriesOutOfBalance(const std::vector<uint16_t>& batches) {
    std::vector<EntryOutOfBalance> out;
    EntrySpanLines buffer;
    for (uint16_t batch : batches) {
        const std::vector<GLTRANSGROUPRecord> entries = entriesOfBatch(batch);
        forEachEntryWithLines(entries, buffer, [&](size_t n, const EntryLines& lines) {
            const Sides sides = sidesOf(lines.lines);
            if (!sides.balanced()) out.push_back({batch, entries[n].GROUPID, sides.debits, sides.credits});
            return true;
        });
    }
    return out;
}

}  // namespace qrv
