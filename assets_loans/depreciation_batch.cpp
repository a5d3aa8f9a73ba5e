/*
 * Takes depreciation from GLDEPR to a journal entry in stages: a scan collects the lines that may
 * be offered together with their months, a filter picks one month's lines, and the writer checks
 * those lines again, builds the entry and links them to it. The scan's results may be old by the
 * time of writing, so the writer goes by each record's pointer and reads it afresh. The posted
 * lines, the generated lines and the returned line ids share one index, and the links depend on
 * that common order.
 */
#include "assets_loans/depreciation_batch.h"

#include <algorithm>
#include <map>

#include "batches/generated_entry.h"
#include "data/gltrans.h"
#include "ledger/batch_entries.h"
#include "ledger/kinds.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"
#include "suite/records/equipment.h"

namespace qrv {

namespace {

// The limit is inclusive: a line dated 100 days from today is offered, one dated 101 days ahead is
// not.
constexpr int kDaysAhead = 100;
constexpr const char* kJournal = "G/J";
const GeneratedEntrySteps kDepreciationSteps{"Autoincrementing GLTransGroup", "Inserting GLTransGroup",
                                             "Autoincrementing GLTransB", "Inserting GLTransB", "Saving GLTransGroup"};

// With another charge type, a blank one included, the asset's lines are left out of the offer.
bool charged(const std::string& chargeType) { return chargeType == "G/L Account" || chargeType == "Category"; }

// A line that a line of an unposted batch carries already.
bool carried(const GLDEPRRecord& line) {
    // Zero means the line was never linked, so no file needs to be read.
    if (line.BatchLineID == 0) return false;
    LocalRecord<GLTRANSBRecord> batchLine;
    batchLine.rec.RECORDID = line.BatchLineID;
    if (batchLine.file().tryFetch("KEYRECORDID") != 0) return false;
    LocalRecord<GLTRANSGROUPRecord> entry;  // a number taken again by another entry's line is no link
    entry.rec.GROUPID = batchLine.rec.GROUPID;
    // The link counts while both the batch line and its group exist and the group is marked as
    // automatic depreciation, the mark depreciationEntry sets. Once the batch line is gone the
    // depreciation line is free again, even though its BatchLineID still holds the old number.
    return entry.file().tryFetch("KEYGROUPID") == 0 && entry.rec.AutoDepreciation == 1;
}

// There is no lower date limit, so overdue months stay on offer. The test that reads other files
// comes last, after the line's own fields have passed.
bool offered(const GLDEPRRecord& line, Date today) {
    return line.ACTUALAMOUNT == 0 && line.POSTED == 0 && line.Date.day <= today.day + kDaysAhead && !carried(line);
}

struct PostedLine {
    std::string account;
    DebitCredit side;
    Decimal amount;
    // Points into the vector given to entryLines, which must stay alive and unchanged while the
    // posted lines are in use.
    const DepreciationLine* source = nullptr;  // the depreciation line an expense line carries
};

// The entry's lines: one expense line per depreciation line, then one balancing line per
// accumulated-depreciation account in the order the accounts first occur.
std::vector<PostedLine> entryLines(const std::vector<DepreciationLine>& lines) {
    std::vector<PostedLine> posted;
    std::vector<std::pair<std::string, Decimal>> totals;
    // Lines of 100 and -20 on asset account A and 50 on B give expense lines of debit 100, credit
    // 20 and debit 50, then balancing credits of 80 for A and 50 for B: 150 on each side.
    for (const DepreciationLine& l : lines) {
        posted.push_back({expenseAccountOf(l), l.amount < Decimal(0) ? DebitCredit::Credit : DebitCredit::Debit,
                          l.amount.abs(), &l});
        // A search through a vector, not a map, keeps the accounts in order of first occurrence.
        auto found =
            std::find_if(totals.begin(), totals.end(), [&](const auto& t) { return t.first == l.assetAccount; });
        if (found == totals.end()) totals.emplace_back(l.assetAccount, l.amount);
        else found->second += l.amount;
    }
    // The sides are the reverse of the expense lines'. An account whose amounts cancel out still
    // gets a line, a credit of zero.
    for (const auto& [account, total] : totals)
        posted.push_back(
            {account, total < Decimal(0) ? DebitCredit::Debit : DebitCredit::Credit, total.abs(), nullptr});
    return posted;
}

// The entry as the batch desk's generated entries are written.
GeneratedEntry depreciationEntry(const DepreciationRequest& request, const std::vector<PostedLine>& posted) {
    GeneratedEntry entry{.batch = request.batch,
                         .period = request.period,
                         .periodLabel = request.periodLabel,
                         .date = request.date,
                         .journalId = kJournal,
                         .autoDepreciation = true,
                         .userId = request.user,
                         .lines = {}};
    for (const PostedLine& p : posted) {
        GeneratedLine line;
        line.account = p.account;
        line.side = p.side;
        line.amount = p.amount;
        line.description = "Depreciation";
        // Balancing lines have no source: they keep the plain description and name no equipment.
        if (const DepreciationLine* d = p.source) {
            if (d->chargeType == "Category") {
                line.equipmentId = d->assetId;
                line.costCategory = d->chargeCategory;
            }
            line.description = cutToChars("Depreciation (" + d->assetId + ") " + d->description, 60);
        }
        entry.lines.push_back(std::move(line));
    }
    return entry;
}

// Each depreciation line points at the entry's line that carries it.
Result linkLines(const std::vector<PostedLine>& posted, const AddedEntry& added) {
    LocalRecord<GLDEPRRecord> depreciation;
    for (size_t i = 0; i < posted.size(); ++i) {
        // Balancing lines are skipped but still counted, so that i stays the right index into
        // lineIds.
        if (!posted[i].source) continue;
        depreciation.rec.RecordID = posted[i].source->pointer;
        // The record is fetched before BatchLineID is set, so the update keeps its other fields.
        if (Result found = depreciation.file().fetched("KEYRECORDID", "Getting GLDepr"); found.failed()) return found;
        depreciation.rec.BatchLineID = added.lineIds[i];
        if (Result saved = depreciation.file().updated("Saving GLDepr"); saved.failed()) return saved;
    }
    return {};
}

}  // namespace

std::optional<Decimal> depreciationOf(const GLDEPRRecord& line, int method) {
    // An unknown method gives no amount rather than zero: a zero amount of a known method is still
    // offered.
    switch (method) {
        case 1: return line.SLAMOUNT.value();
        case 2: return line.SYAMOUNT.value();
        case 3: return line.DDBAMOUNT.value();
        case 4: return line.UD1AMOUNT.value();
        case 5: return line.UD2Amount.value();
        default: return std::nullopt;
    }
}

DepreciationLists offeredDepreciation(Date today) {
    DepreciationLists lists;
    // Each asset is looked up once, however many months it has; an empty entry remembers that the
    // asset is not on file.
    std::map<std::string, std::optional<EQHEADERRecord>> assets;
    LocalRecord<GLDEPRRecord> line;
    line.file().setRecordOrder();
    while (line.file().tryNext() == 0) {
        if (!offered(line.rec, today)) continue;
        const std::string id = clip(line.rec.EquipmentID.str());
        auto found = assets.find(id);
        if (found == assets.end()) {
            LocalRecord<EQHEADERRecord> asset;
            asset.rec.EQUIPMENTID = id;
            found =
                assets
                    .emplace(id, asset.file().tryFetch("KEYEQUIPMENTID") == 0 ? std::optional(asset.rec) : std::nullopt)
                    .first;
        }
        if (!found->second) continue;
        const EQHEADERRecord& asset = *found->second;
        const std::string chargeType = clip(asset.ChargeType.str());
        const std::optional<Decimal> amount = depreciationOf(line.rec, asset.DepreciationMethod);
        if (!charged(chargeType) || !amount) continue;
        // Dates are brought to the first of the month here because depreciationOfMonth compares
        // them for equality.
        const Date month = firstDayOfMonth(line.rec.Date);
        lists.lines.push_back({id, clip(asset.DESCRIPTION.str()), *amount, month, clip(asset.AssetAccount.str()),
                               chargeType, clip(asset.ChargeAccount.str()), clip(asset.ChargeCategory.str()),
                               line.rec.RecordID});
        // Reached after the tests above, so no month is listed without a line to post.
        addDueMonth(lists.months, month);
    }
    return lists;
}

std::vector<DepreciationLine> depreciationOfMonth(const DepreciationLists& lists, Date month) {
    std::vector<DepreciationLine> lines;
    for (const DepreciationLine& l : lists.lines)
        if (l.month == firstDayOfMonth(month)) lines.push_back(l);
    // Stable, so lines of the same asset stay in file order. This order carries through to the
    // entry's lines.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const DepreciationLine& a, const DepreciationLine& b) { return a.assetId < b.assetId; });
    return lines;
}

std::string expenseAccountOf(const DepreciationLine& line) {
    if (line.chargeType != "Category") return line.chargeAccount;
    LocalRecord<EQCOSTRecord> category;
    category.rec.EquipmentID = line.assetId;
    category.rec.CostCategory = line.chargeCategory;
    // A cost category that is not on file gives an empty account, not a failure.
    return category.file().tryFetch("KEYRECORDID") == 0 ? clip(category.rec.AccountNumber.str()) : std::string();
}

std::optional<uint16_t> writeDepreciationBatch(const DepreciationRequest& request,
                                               const std::vector<DepreciationLine>& lines) {
    // Declared outside the unit of work so that the group number is still there after it ends.
    AddedEntry added;
    const Result r =
        UnitOfWork({&GLTRANSGROUPRecord::descriptor(), &GLTRANSBRecord::descriptor(), &GLDEPRRecord::descriptor()},
                   "Insert")
            .run([&]() -> Result {
                // Lines another station batched or posted meanwhile are left to that batch.
                std::vector<DepreciationLine> open;
                for (const DepreciationLine& l : lines) {
                    LocalRecord<GLDEPRRecord> d;
                    d.rec.RecordID = l.pointer;
                    // The conditions of offered() without the day limit, tested on the record as
                    // it is now and inside the unit of work.
                    if (d.file().tryFetch("KEYRECORDID") == 0 && d.rec.ACTUALAMOUNT == 0 && d.rec.POSTED == 0 &&
                        !carried(d.rec))
                        open.push_back(l);
                }
                // Returning here keeps an entry without lines from being written.
                if (open.empty()) return Result::told();  // nothing left to batch
                // The posted lines point into open, so open must not change from here on.
                const std::vector<PostedLine> posted = entryLines(open);
                if (Result written = addGeneratedEntry(depreciationEntry(request, posted), kDepreciationSteps, added);
                    written.failed())
                    return written;
                // The links come last because the batch lines have ids only once the entry is
                // written.
                return linkLines(posted, added);
            });
    if (r.failed()) return std::nullopt;
    return added.groupId;
}

}  // namespace qrv
