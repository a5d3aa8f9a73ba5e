/*
 * Declares one sample record through a field-and-key list and checks that the struct and the
 * descriptor built from that list agree. The first test compares the descriptor's names, types,
 * sizes, numbers, offsets and addresses with a live struct, and writes through a field description
 * into a member. The others check that a fresh record is blank, and that values inserted through a
 * file manager come back equal after the buffer is cleared and the row is fetched by its record
 * number.
 */
#include "runtime/records/record_declaration.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "runtime/records/file_manager.h"
#include "support/test_records.h"

namespace qrv {

// A record of every kind of field, declared once.
#define QRV_SAMPLE_RECORD(FIELD, KEY) \
    FIELD(RecordID, 1, 0, uint32_t) \
    FIELD(Code, 2, 4, Str<8>) /* upper case */ \
    FIELD(Amount, 4, 12, Dec<11, 2>) \
    FIELD(Posted, 5, 18, Date) \
    FIELD(Months, 6, -1, std::array<Dec<7, 2>, 3>) \
    FIELD(Level, 9, -1, int16_t) \
    FIELD(Ratio, 10, -1, double) \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RecordID") \
    KEY("KEYCODEDOWN", Key::NoCase, "Code", KeyPart("Posted", true))
struct SampleRecord {
    QRV_RECORD_MEMBERS(QRV_SAMPLE_RECORD)
    static const RecordDesc& descriptor();
};

QRV_RECORD_DESCRIPTOR(SampleRecord, "SAMPLES", "SMP", Store::Company, QRV_SAMPLE_RECORD)

}  // namespace qrv

namespace qrvtest {
namespace {

using namespace qrv;

TEST(RecordDeclaration, TheDescriptorMatchesTheStruct) {
    const RecordDesc& d = SampleRecord::descriptor();
    EXPECT_EQ(d.fileName(), "SAMPLES");
    EXPECT_EQ(d.prefix(), "SMP");
    EXPECT_EQ(d.store(), Store::Company);

    SampleRecord r;
    struct Expected {
        const char* name;
        FieldType type;
        int size, scale, number, offset;
        const void* member;  // nullptr for array elements, which are reached through get and set
    };
    // An array is spread over one entry per element, with one-based names and consecutive numbers:
    // Months is declared as number 6 with three elements, so it takes 6, 7 and 8, and Level has to
    // start at 9.
    const Expected expected[] = {
        {"RecordID", FieldType::ULong, 4, 0, 1, 0, &r.RecordID},
        {"Code", FieldType::String, 8, 0, 2, 4, static_cast<StrBase*>(&r.Code)},
        {"Amount", FieldType::Decimal, 11, 2, 4, 12, &r.Amount.value()},
        {"Posted", FieldType::Date, 4, 0, 5, 18, &r.Posted.day},
        {"Months_1", FieldType::Decimal, 7, 2, 6, -1, nullptr},
        {"Months_2", FieldType::Decimal, 7, 2, 7, -1, nullptr},
        {"Months_3", FieldType::Decimal, 7, 2, 8, -1, nullptr},
        {"Level", FieldType::Short, 2, 0, 9, -1, &r.Level},
        {"Ratio", FieldType::Real, 8, 0, 10, -1, &r.Ratio},
    };
    // The loop indexes both lists by the same i, so a difference in length has to stop the test
    // here.
    ASSERT_EQ(d.fields().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const FieldDesc& f = d.fields()[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(f.name, e.name);
        EXPECT_EQ(f.type, e.type);
        EXPECT_EQ(f.size, e.size);
        EXPECT_EQ(f.scale, e.scale);
        EXPECT_EQ(f.number, e.number);
        EXPECT_EQ(f.offset, e.offset);
        if (e.member) { EXPECT_EQ(f.address(&r), e.member); }
    }
    // The name counts from one and the array from zero, so Months_3 lands in Months[2] and leaves
    // Months[0] untouched.
    d.field("Months_3")->set(&r, Decimal::fromString("4.25"));
    EXPECT_EQ(r.Months[2].value().toString(), "4.25");
    EXPECT_TRUE(r.Months[0].value().isZero());

    ASSERT_EQ(d.keys().size(), 2u);
    EXPECT_EQ(d.keys()[0].flags, Key::Unique | Key::AutoNumber);
    const KeyDesc& down = d.keys()[1];
    EXPECT_EQ(down.name, "KEYCODEDOWN");
    EXPECT_EQ(down.flags, Key::NoCase);
    ASSERT_EQ(down.parts.size(), 2u);
    EXPECT_EQ(down.parts[0].field, "Code");
    EXPECT_FALSE(down.parts[0].descending);
    EXPECT_EQ(down.parts[1].field, "Posted");
    EXPECT_TRUE(down.parts[1].descending);
}

TEST(RecordDeclaration, MembersStartEmpty) {
    const SampleRecord r;
    EXPECT_EQ(r.RecordID, 0u);
    EXPECT_EQ(r.Code, "");
    EXPECT_TRUE(r.Amount.value().isZero());
    EXPECT_EQ(r.Posted.day, 0);
    for (const auto& m : r.Months) EXPECT_TRUE(m.value().isZero());
    EXPECT_EQ(r.Level, 0);
    EXPECT_EQ(r.Ratio, 0.0);
}

using RecordDeclarationFileTest = RecordFilesTest;

TEST_F(RecordDeclarationFileTest, ARecordRoundTripsThroughItsFile) {
    SampleRecord r;
    FileManager& f = access(r);
    r.Code = "ABC";
    r.Amount = Decimal::fromString("-1234.56");
    r.Posted = 80000;
    r.Months[1] = Decimal::fromString("12.5");
    r.Level = -3;
    r.Ratio = 0.25;
    ASSERT_EQ(f.tryInsert(), 0) << f.errorText();
    // The insert has numbered the record, though the test never set RecordID. The copy is taken
    // now because clearing the buffer blanks r.
    const SampleRecord written = r;
    EXPECT_GT(written.RecordID, 0u);

    f.clearBuffer();
    // The cleared buffer gets back nothing but the key value, so equal fields below must have come
    // from the file.
    r.RecordID = written.RecordID;
    ASSERT_EQ(f.tryFetch("KEYRECORDID"), 0) << f.errorText();
    // Going through the descriptor also covers the three Months elements, and comparing as text
    // lets one loop serve every field type.
    for (const FieldDesc& field : SampleRecord::descriptor().fields())
        EXPECT_EQ(valueToString(field.get(&r)), valueToString(field.get(&written))) << field.name;
    releaseAccess(&r);
}

}  // namespace
}  // namespace qrvtest
