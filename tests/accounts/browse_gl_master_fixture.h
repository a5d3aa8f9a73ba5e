#pragma once
// Files for the tests of the account lists: a scratch company with a signed-in user, a few accounts,
// and the account form (the program's own, or a small stand-in where the program has none).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scratch_folder.h"
#include "support/test_driver.h"

namespace qrvtest {

struct AccountRow {
    const char* number;
    const char* description;
    const char* type;
    uint8_t active;
};

class AccountListTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void addUser(uint8_t mayChangeAccounts);
    uint32_t addAccount(const AccountRow& a);  // its record number
    bool accountExists(const std::string& number);
    void writeSwitches(const std::string& entry);
    std::string switchesEntry();

    // The account numbers the list shows, top to bottom.
    static std::vector<std::string> listed(const qrv::TestDriver& ui, const char* list = "?BROWSE:1");
    // Answers the account form's own confirmation of a delete, where the form asks one.
    static void confirmFormDelete(qrv::TestDriver& ui);

    qrv::test::ScratchFolder folder;
};

// Accounts of every type, in record order not in number order.
extern const std::vector<AccountRow> kChart;

}  // namespace qrvtest
