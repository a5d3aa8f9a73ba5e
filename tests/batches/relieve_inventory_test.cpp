// Inventory relief: the costing method of a line that relieves inventory, and the serial number of
// a serialised item kept in the serial file, its record left in the serial buffer for the caller.
#include <gtest/gtest.h>

#include <memory>

#include "batches/batch_procedures.h"
#include "data/gltrans.h"
#include "runtime/records/local_record.h"
#include "suite/records/inventory.h"
#include "tests/batches/batch_fixture.h"

namespace {

using namespace qrv;

class RelieveInventoryTest : public qrvtest::BatchTest {
protected:
    // The window on a line of the method and serial record given; what the line and the serial
    // buffer hold afterwards.
    TestDriver start(const char* method, uint32_t serialId, std::shared_ptr<GLTRANSRecord> after,
                     std::shared_ptr<INSERIALRecord> serialAfter = std::make_shared<INSERIALRecord>()) {
        return TestDriver::start([=] {
            GLT = GLTRANSRecord{};
            GLT.ITEMID = "GEN-5";
            GLT.LOCATIONID = "YARD";
            GLT.CostCategory = method;
            GLT.SerialID = serialId;
            RelieveInventory();
            *after = GLT;
            *serialAfter = INS;
        });
    }
    uint32_t addSerial(const char* number) {
        LocalRecord<INSERIALRecord> s;
        s.rec.SerialNumber = number;
        EXPECT_EQ(s.file().tryInsert(), 0);
        return s.rec.SerialID;
    }
};

TEST_F(RelieveInventoryTest, ALineWithoutAMethodOpensOnFifoAndFifoOrLifoNeverTouchesTheSerialFile) {
    auto after = std::make_shared<GLTRANSRecord>();
    auto ui = start("", 0, after);
    EXPECT_EQ(ui.title(), "Relieve Inventory");
    EXPECT_EQ(ui.text("?GLT:CostCategory"), "FIFO");
    EXPECT_EQ(ui.text("?GLT:ITEMID"), "GEN-5");
    ui.choose("?GLT:CostCategory", "LIFO").press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);
    EXPECT_EQ(after->CostCategory, "LIFO");
    EXPECT_LE(rowCount("INSERIAL"), 0);  // the serial file was not even opened
}

// The record added is left in the serial buffer; the line keeps the serial link it had.
TEST_F(RelieveInventoryTest, ASerializedLineNeedsItsNumberAndLeavesTheSerialRecordAddedInTheBuffer) {
    auto after = std::make_shared<GLTRANSRecord>();
    auto serial = std::make_shared<INSERIALRecord>();
    auto ui = start("Serialized", 0, after, serial);
    ui.press("?OK");
    EXPECT_EQ(ui.message().title, "No Serial Number");
    ui.answer(1);
    ui.type("?SerialNumber", "SN-77").press("?OK");
    ASSERT_TRUE(ui.finished());
    ASSERT_EQ(rowCount("INSERIAL"), 1);
    EXPECT_EQ(after->SerialID, 0u);
    EXPECT_EQ(after->CostCategory, "Serialized");
    LocalRecord<INSERIALRecord> s;
    s.rec.SerialID = serial->SerialID;
    ASSERT_EQ(s.file().tryFetch("KEYSERIALID"), 0);
    EXPECT_EQ(s.rec.SerialNumber, "SN-77");
    EXPECT_EQ(serial->SerialNumber, "SN-77");
}

TEST_F(RelieveInventoryTest, AnUnchangedSerialNumberWritesNothingAndAChangedOneRewritesItsRecord) {
    const uint32_t id = addSerial("SN-1");
    failWrites("INSERIAL", "UPDATE", "1");
    auto after = std::make_shared<GLTRANSRecord>();
    auto same = start("Serialized", id, after);
    EXPECT_EQ(same.text("?SerialNumber"), "SN-1");
    same.press("?OK");
    ASSERT_TRUE(same.finished());
    EXPECT_EQ(same.response(), RequestCompleted);
    auto refused = start("Serialized", id, after);  // a failed write is said and the window closes
    refused.type("?SerialNumber", "SN-2").press("?OK");
    EXPECT_NE(refused.message().text.find("Saving INSerial"), std::string::npos);
    refused.answer(1);
    ASSERT_TRUE(refused.finished());
    EXPECT_EQ(refused.response(), RequestCompleted);
    stopFailingWrites();
    auto changed = start("Serialized", id, after);
    changed.type("?SerialNumber", "SN-2").press("?OK");
    ASSERT_TRUE(changed.finished());
    EXPECT_EQ(after->SerialID, id);
    EXPECT_EQ(rowCount("INSERIAL"), 1);
}

}  // namespace
