// The consolidated statement's list of accounts on no line item, sorted by account number whatever
// company they belong to: the first company's 2000 comes after the second's 1500. Beside it, the
// balance sheet of the same small company with zero lines left out.
#include <gtest/gtest.h>

#include "multicompany/multicompany_model.h"
#include "runtime/values/date.h"
#include "suite/records/limits.h"
#include "tests/multicompany/company_group.h"
#include "tests/multicompany/consolidated_format.h"

namespace {

using namespace qrv;
using qrvtest::GroupCompany;

const GroupCompany kDemo{
    "DEMO",
    "Demo Builders",
    1,
    2026,
    12,
    "3900",
    {{"1000", "Cash", "C", "500"}, {"2000", "Accounts Payable", "U", "-500"}, {"3900", "Earnings"}}};
const GroupCompany kEquip{"EQUIP",
                          "Equipment Co.",
                          1,
                          2026,
                          12,
                          "3900",
                          {{"1000", "Cash", "C", "300"},
                           {"1500", "Equipment", "U", "200"},
                           {"3000", "Equity", "U", "-500"},
                           {"3900", "Earnings"}}};

class ConsolidatedUnassigned : public qrvtest::ConsolidatedPrintingTest {
protected:
    void SetUp() override {
        prepare({"DEMO", "EQUIP"}, 3, makeDate(4, 15, 2026));
        heading("Group Balance Sheet");
        master("Cash", false, {{"DEMO", "1000"}, {"EQUIP", "1000"}});
        master("Current Earnings", true, {{"DEMO", "3900"}, {"EQUIP", "3900"}});
        storePrintFormat([](GLLIMITSRecord& set) {
            set.FPFROM = 2;
            set.FPTO = 3;
            set.TYPEB = 1;
            set.INCLUDECHECKS = 1;
        });
    }

    qrvtest::CompanyGroup group{{kDemo, kEquip}};
};

TEST_F(ConsolidatedUnassigned, TheUnassignedAccountsAreSortedByAccountNumber) {
    const std::vector<std::string> expected = {"(EQUIP) 1500 - Equipment", "(DEMO) 2000 - Accounts Payable",
                                               "(EQUIP) 3000 - Equity"};
    const std::vector<std::string> rows = gatherAndPrint();
    const auto title =
        std::find(rows.begin(), rows.end(),
                  std::string("The following accounts have not been assigned to a financial statement line item."));
    ASSERT_NE(title, rows.end());
    // The list follows the statement without a page break; its text rows start with an empty row.
    EXPECT_EQ(std::vector<std::string>(rows.begin(), title),
              (std::vector<std::string>{"Group Balance Sheet", "\tCash\t800.00", "\tCurrent Earnings\t0.00", ""}));
    EXPECT_EQ(std::vector<std::string>(std::next(title), rows.end()), expected);

    // The printed page lists them in the same order.
    const std::vector<ScriptedPreviewSink::Shown> shown = preview->shown();
    ASSERT_FALSE(shown.empty());
    const std::string page = shown.back().pages.back().plainText();
    size_t at = 0;
    for (const std::string& account : expected) {
        const size_t found = page.find(account, at);
        ASSERT_NE(found, std::string::npos) << account << "\n" << page;
        at = found + account.size();
    }
}

// An account that another multi-company format names is not unassigned.
TEST_F(ConsolidatedUnassigned, AnAccountAnotherFormatNamesIsNotListed) {
    qrvtest::storeMultiCompanyFormat(3, "Equipment Only");
    ASSERT_TRUE(addCompanyToFormat(3, "EQUIP").ok());
    qrvtest::addSingleAccountItem(3, "Equipment", "EQUIP", "1500");
    const std::vector<std::string> rows = gatherAndPrint();
    const auto title =
        std::find(rows.begin(), rows.end(),
                  std::string("The following accounts have not been assigned to a financial statement line item."));
    ASSERT_NE(title, rows.end());
    EXPECT_EQ(std::vector<std::string>(std::next(title), rows.end()),
              (std::vector<std::string>{"(DEMO) 2000 - Accounts Payable", "(EQUIP) 3000 - Equity"}));
}

// The consolidated statement lists no accounts standing on more than one line item: an account
// two lines of the format hold counts on both, and only the unassigned accounts are listed.
TEST_F(ConsolidatedUnassigned, NoListOfAccountsOnMoreThanOneLineItem) {
    const uint16_t again = master("Cash Again", false, {{"DEMO", "1000"}});  // against the model's rules
    const std::vector<std::string> rows = gatherAndPrint();
    EXPECT_EQ(std::find(rows.begin(), rows.end(),
                        std::string("The following accounts have been assigned to more than one financial "
                                    "statement line item.")),
              rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), std::string("\tCash Again\t500.00")), rows.end());
    const auto title =
        std::find(rows.begin(), rows.end(),
                  std::string("The following accounts have not been assigned to a financial statement line item."));
    ASSERT_NE(title, rows.end());
    EXPECT_EQ(std::vector<std::string>(std::next(title), rows.end()),
              (std::vector<std::string>{"(EQUIP) 1500 - Equipment", "(DEMO) 2000 - Accounts Payable",
                                        "(EQUIP) 3000 - Equity"}));
    const std::string page = preview->shown().back().pages.back().plainText();
    EXPECT_EQ(page.find("more than one"), std::string::npos) << page;
    ASSERT_TRUE(removeAllMultiCompanyMembers(again).ok());  // the model holds again for the fixture's check
}

// With zero lines left out, a company's current-earnings account on a line of its own is left out
// too when the company earned nothing.
class ConsolidatedZeroEarnings : public qrvtest::ConsolidatedPrintingTest {
protected:
    qrvtest::CompanyGroup group{{kDemo}};
};

TEST_F(ConsolidatedZeroEarnings, AZeroCurrentEarningsLineIsLeftOut) {
    prepare({"DEMO"}, 3, makeDate(4, 15, 2026));
    heading("Group Balance Sheet");
    master("Cash", false, {{"DEMO", "1000"}, {"DEMO", "2000"}});
    qrvtest::addSingleAccountItem(kFormat, "Current Earnings", "DEMO", "3900");
    storePrintFormat([](GLLIMITSRecord& set) {
        set.FPFROM = 2;
        set.FPTO = 3;
        set.TYPEB = 1;
        set.SKIPZEROBALANCE = 1;
    });
    EXPECT_EQ(gatherAndPrint(), (std::vector<std::string>{"Group Balance Sheet"}));
}

}  // namespace
