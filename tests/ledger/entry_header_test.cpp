// Unposted and posted entry headers map to one entry header and back, field by field.
#include "ledger/entry_header.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace qrv;

// Every field of the record a value of its own, worked out from its number.
template <class Record>
Record filled() {
    Record r;
    for (const FieldDesc& f : Record::descriptor().fields()) {
        const long long n = f.number;
        if (f.type == FieldType::String) f.set(&r, std::string(1, static_cast<char>('A' + n % 26)) + std::to_string(n));
        else if (f.type == FieldType::Decimal) f.set(&r, Decimal(static_cast<int64_t>(n * 100 + 1)));
        else f.set(&r, n + 1);
    }
    return r;
}

// The two records keep the same fields under the same numbers.
template <class From, class To>
void expectSameFields(const From& from, const To& to) {
    for (const FieldDesc& f : From::descriptor().fields()) {
        const FieldDesc* other = To::descriptor().fieldByNumber(f.number);
        ASSERT_NE(other, nullptr) << f.name;
        EXPECT_EQ(valueToString(other->get(&to)), valueToString(f.get(&from))) << f.name << " / " << other->name;
    }
}

TEST(EntryHeader, AnUnpostedEntryBecomesAPostedOneAndBackWithEveryField) {
    const GLTRANSGROUPRecord unposted = filled<GLTRANSGROUPRecord>();
    GLTGRPPRecord posted;
    putEntryHeader(entryHeaderOf(unposted), posted);
    expectSameFields(unposted, posted);
    EXPECT_EQ(entryHeaderOf(posted), entryHeaderOf(unposted));

    GLTRANSGROUPRecord back;
    ASSERT_TRUE(putEntryHeader(entryHeaderOf(posted), back).ok());
    expectSameFields(posted, back);
}

TEST(EntryHeader, AnEntryNumberTheUnpostedEntryCannotHoldIsRefused) {
    GLTGRPPRecord posted = filled<GLTGRPPRecord>();
    posted.GroupID = 70000;  // posted entries are numbered past 65535
    GLTRANSGROUPRecord unposted = filled<GLTRANSGROUPRecord>();
    EXPECT_TRUE(putEntryHeader(entryHeaderOf(posted), unposted).failed());
    EXPECT_EQ(entryHeaderOf(unposted), entryHeaderOf(filled<GLTRANSGROUPRecord>()));  // unchanged
}

// A reversal takes the period, date, journal code, check details with the amount turned, payee,
// parties and depreciation mark; nothing that is the posted entry's own.
TEST(EntryHeader, AReversalTakesTheCheckDetailsTurnedAndNothingOfThePostedEntrysOwn) {
    const EntryHeader posted = entryHeaderOf(filled<GLTGRPPRecord>());
    EntryHeader entry;
    entry.groupId = 12;
    entry.batchId = "7";
    entry.instantCheck = 1;
    takeReversedHeader(posted, entry);
    EXPECT_EQ(entry.fiscalPeriod, posted.fiscalPeriod);
    EXPECT_EQ(entry.fiscalPeriodLabel, posted.fiscalPeriodLabel);
    EXPECT_EQ(entry.date, posted.date);
    EXPECT_EQ(entry.journalId, posted.journalId);
    EXPECT_EQ(entry.checkAmount.value(), -posted.checkAmount.value());
    EXPECT_EQ(entry.checkAccount, posted.checkAccount);
    EXPECT_EQ(entry.payee1, posted.payee1);
    EXPECT_EQ(entry.payee5, posted.payee5);
    EXPECT_EQ(entry.vendorId, posted.vendorId);
    EXPECT_EQ(entry.checkPrinted, posted.checkPrinted);
    EXPECT_EQ(entry.autoDepreciation, posted.autoDepreciation);

    EXPECT_EQ(entry.groupId, 12u);  // the entry's own
    EXPECT_EQ(entry.batchId, "7");
    EXPECT_EQ(entry.instantCheck, 1);
    EXPECT_TRUE(entry.journalNo.value().isZero());  // the posted entry's own
    EXPECT_TRUE(entry.debits.value().isZero());
    EXPECT_EQ(entry.receiptNumber, 0u);
    EXPECT_EQ(entry.checkNumber, "");
    EXPECT_EQ(entry.description, "");
}

}  // namespace
