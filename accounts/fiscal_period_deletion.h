#pragma once
// Deleting fiscal periods: only the highest-numbered period may go, and only while no posted
// journal line refers to it. A deleted period takes its notes and every account's balance row with it.
// These work on record buffers of their own; the thread's GLF buffer is left alone.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/records/record.h"
#include "runtime/values/result.h"

namespace qrv {

inline constexpr std::string_view kCannotDeleteTitle = "Cannot Delete";
inline constexpr std::string_view kOnlyHighestPeriodMessage =
    "You can only delete the most recently added|(highest numbered) fiscal period.";
inline constexpr std::string_view kPeriodHasPostingsMessage =
    "Transactions have already been posted to this|fiscal period.  It cannot be deleted.";
inline constexpr std::string_view kDeleteAllUnusedTitle = "Delete All Unused?";
inline constexpr std::string_view kDeleteAllUnusedButtons = "&All|&Highlighted|&Cancel";
// From this many unused periods below the highest one on, the list offers to delete them all.
inline constexpr int kUnusedPeriodsWorthAsking = 14;
// Notes of a period are kept under this entity code, keyed by the period number as text.
inline constexpr std::string_view kFiscalNotesEntity = "GLFiscal";
inline constexpr std::string_view kFiscalLogArea = "GL Fiscal Periods";

int highestFiscalPeriod();  // 0 when the calendar is empty
bool periodHasPostedLines(int period);
// Why the period may not be deleted (the message text), or nothing when it may.
std::optional<std::string_view> periodDeletionRefusal(int period);
// The highest period below `period` that has a posted line, if any.
std::optional<int> highestPostedPeriodBelow(int period);
// How many periods directly below `period` have no posted line, counting down at most
// kUnusedPeriodsCountLimit steps: with nothing posted below, the count is the limit.
inline constexpr int kUnusedPeriodsCountLimit = 10000;
int unusedPeriodsBelow(int period);
// The question that offers to delete `count` unused periods at once.
std::string deleteAllUnusedQuestion(int count);

// The files a deletion of periods changes, for its unit of work.
std::vector<const RecordDesc*> periodDeletionFiles();

// What goes with a deleted period: its notes and its balance rows, inside the caller's unit of work;
// the work stops at the first failure.
Result deletePeriodCompanions(int period);

struct DeletedPeriod {
    int number = 0;
    std::string description;
};
// Deletes the highest period, without a question, with its companions, when it has no posted
// line, inside the caller's unit of work. `deleted` names it; none when the calendar is empty or its
// highest period is in use.
Result deleteHighestUnusedPeriod(std::optional<DeletedPeriod>& deleted);

}  // namespace qrv
