// The sales item's inventory lookup: "..." beside "Item ID", or F2 in it, opens the inventory's item
// list; the chosen item gives the identifier, the description (30 characters), the cost and, when
// the item has a price, the price, each kept to two places; closing the list changes nothing.
#include <gtest/gtest.h>

#include "data/glstmt.h"
#include "projections/projection_item_procedures.h"
#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "suite/records/inventory.h"
#include "suite/records/limits.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"

namespace qrv {
namespace {

class SalesItemLookup : public ::testing::Test {
protected:
    void SetUp() override {
        setDataFolder(folder.path().string());
        LocalRecord<GLSTMTRecord> format;
        format.rec.StatementID = 1;
        format.rec.Description = "Standard";
        ASSERT_EQ(format.file().tryInsert(), 0);
        item("PUMP-100", "Submersible Pump, 2 HP, Stainless Steel Housing", 412.375, "689.995");
        item("VALVE-2", "Gate Valve", 18.5, nullptr);
    }
    static void item(const char* id, const char* description, double cost, const char* price) {
        LocalRecord<INMASTERRecord> m;
        m.rec.ItemID = id;
        m.rec.Description = description;
        m.rec.Cost = cost;
        ASSERT_EQ(m.file().tryInsert(), 0);
        if (!price) return;
        LocalRecord<INPRICERecord> p;
        p.rec.ItemID = id;
        p.rec.Price1 = Decimal::fromString(price);
        ASSERT_EQ(p.file().tryInsert(), 0);
    }
    static TestDriver addingASale() {
        return TestDriver::start([] {
            GLL.LimitID = 1;
            GLL.TYPEINCOME = 1;
            globalRequest() = InsertRecord;
            UpdateGLPSales();
        });
    }
    test::ScratchFolder folder;
};

TEST_F(SalesItemLookup, TheChosenItemGivesItsDescriptionPriceAndCost) {
    auto ui = addingASale();
    const auto expectItem = [&ui](const char* id, const char* description, const char* price, const char* cost) {
        EXPECT_EQ(ui.text("?GLPS:ItemID"), id);
        EXPECT_EQ(ui.text("?GLPS:Description"), description);
        EXPECT_EQ(ui.text("?GLPS:AMOUNT"), price);
        EXPECT_EQ(ui.text("?GLPS:COST"), cost);
    };
    ui.type("?GLPS:AMOUNT", "50");
    ui.press("?ItemLookup");
    ASSERT_EQ(ui.title(), "Select an Item");
    ui.pick("?Browse:1", 1).press("?Select");
    expectItem("PUMP-100", "Submersible Pump, 2 HP, Stainl", "690.00", "412.38");

    // F2 in the field opens the same list; an item without a price keeps the price as it was.
    ui.key("?GLPS:ItemID", Key::F2);
    ASSERT_EQ(ui.title(), "Select an Item");
    ui.pick("?Browse:1", 2).press("?Select");
    expectItem("VALVE-2", "Gate Valve", "690.00", "18.50");

    // Closing the list without a choice changes nothing.
    ui.press("?ItemLookup").press("?Close");
    expectItem("VALVE-2", "Gate Valve", "690.00", "18.50");
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
}

}  // namespace
}  // namespace qrv
