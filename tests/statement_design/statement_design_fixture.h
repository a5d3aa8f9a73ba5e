#pragma once
// A company for the tests of the statement design: two fiscal periods, a set-up record whose
// switches a test chooses, accounts, formats, line items and their members, and readers that show
// the model as text. After every step a test asks whether the model still keeps its rules.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "data/glstmt.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/control.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"

namespace qrvtest {

struct CompanySwitches {
    bool multipleFormats = false;
    bool departments = false;
    uint8_t departmentSegment = 0;  // 2 or 3 with departments
    uint8_t segments[3] = {2, 1, 1};
};

struct Item {
    uint16_t format = 1;
    const char* type = "H";
    std::string description = {};
    uint16_t sort = 0;  // 0: one above the highest
    uint8_t incomeStart = 0;
    std::string department = {};
    uint8_t printAll = 0;
    std::string account = {};
    const char* creditDebit = "D";
    const char* headingType = "";
};

class StatementDesignTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void writeSetup(const CompanySwitches& s);
    static void addAccount(const std::string& number, const std::string& description, const char* type = "U",
                           const char* beginning = "0");
    static void addFormat(uint16_t id, const std::string& description, uint8_t multiCompany = 0);
    static void addDepartment(const std::string& id, const std::string& description);
    static uint16_t addItem(const Item& item);
    static void addMember(uint16_t group, const std::string& account);
    static void addItemMember(uint16_t group, uint16_t member);
    static void addConsolidationRow(uint16_t group, uint16_t member);
    // A single-account line holding the account.
    static uint16_t addSingle(uint16_t format, const std::string& account, const std::string& description,
                              uint16_t sort = 0);

    static qrv::GLGROUPRecord item(uint16_t group);
    // The format's items in sort order: "type description" ("S Cash", "T Total Assets").
    static std::vector<std::string> itemsOf(uint16_t format);
    // The items of every format in sort order: "format:type description@position".
    static std::vector<std::string> fileOrder();
    // The members of an item in key order: "A 1000" or "I description".
    static std::vector<std::string> membersOf(uint16_t group);
    // The consolidation rows of an item: the descriptions of the items it gathers.
    static std::vector<std::string> consolidationOf(uint16_t group);
    template <class R>
    static int rowsOf() {
        qrv::LocalRecord<R> r;
        r.file().setRecordOrder();
        int n = 0;
        while (r.file().tryNext() == 0) ++n;
        return n;
    }
    static void expectModelHolds();

    // The rows a list shows in its first column.
    static std::vector<std::string> column(const qrv::TestDriver& ui, const char* list, int col = 1);
    // The texts of the window's controls of these kinds (prompts, boxes), in window order.
    static std::vector<std::string> textsOf(const qrv::TestDriver& ui, std::initializer_list<qrv::ControlKind> kinds);
    // A line-item form (`form`) opened by the main program to view the item.
    static qrv::TestDriver viewLineItem(void (*form)(), uint16_t group);

    qrv::test::ScratchFolder folder;
};

}  // namespace qrvtest
