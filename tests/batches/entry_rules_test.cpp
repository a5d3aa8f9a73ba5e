// The rules over an entry's lines that need no window: an instant check's undistributed amount,
// the subsidiary fields of a line, the cost-code shorthand, the batch number as entries write it and
// the check numbers proposed per check book of a checking account.
#include <gtest/gtest.h>

#include "batches/batch_reference.h"
#include "batches/check_number_queue.h"
#include "batches/entry_lines.h"
#include "batches/line_subsidiary.h"
#include "suite/services/session_globals.h"

namespace {

using namespace qrv;

Decimal d(const char* text) { return Decimal::fromString(text); }

JournalLine line(DebitCredit side, const char* amount) {
    JournalLine l;
    l.side = side;
    l.amount = d(amount);
    return l;
}

TEST(InstantCheckTotals, ACheckIsDistributedByItsDebitLinesAndANegativeOneByItsCreditLines) {
    struct Case {
        const char* amount;
        std::vector<JournalLine> lines;
        const char* undistributed;
    };
    const Case cases[] = {
        {"100.00", {line(DebitCredit::Debit, "100.00")}, "0.00"},
        {"100.00", {line(DebitCredit::Debit, "100.00"), line(DebitCredit::Credit, "20.00")}, "0.00"},
        {"100.00",
         {line(DebitCredit::Debit, "100.00"), line(DebitCredit::Credit, "20.00"), line(DebitCredit::Debit, "20.00")},
         "-20.00"},
        {"-50.00", {line(DebitCredit::Credit, "50.00")}, "0.00"},
        {"-50.00", {line(DebitCredit::Credit, "50.00"), line(DebitCredit::Debit, "10.00")}, "0.00"},
        {"-50.00", {}, "-50.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(undistributedCheckAmount(d(c.amount), entryTotals(c.lines)), d(c.undistributed)) << c.amount;
}

// The departmental copies of one bank account (numbers alike but for their last two characters)
// share one check book; accounts apart in their first ten characters keep their own.
TEST(CheckNumberQueue, AccountsAlikeInTheirFirstTenCharactersShareOneCheckBook) {
    CheckNumberQ.lock()->free();
    EXPECT_EQ(proposedCheckNumber("1000-000-001"), std::nullopt);
    rememberCheckNumber("1000-000-001", "5120");
    EXPECT_EQ(proposedCheckNumber("1000-000-002"), 5121u);
    rememberCheckNumber("1000-000-002", "5121");
    EXPECT_EQ(proposedCheckNumber("1000-000-001"), 5122u);
    EXPECT_EQ(proposedCheckNumber("1000-000-0"), 5122u);
    rememberCheckNumber("1000-001-001", "870");
    EXPECT_EQ(proposedCheckNumber("1000-001-001"), 871u);
    EXPECT_EQ(proposedCheckNumber("1000-000-001"), 5122u);
    CheckNumberQ.lock()->free();
}

// A check number the proposal cannot hold is not cut to its lower bits (4294967301 would propose 6):
// nothing is proposed after it, nor after the highest number it holds.
TEST(CheckNumberQueue, ANumberAboveWhatTheProposalHoldsLeavesNoProposal) {
    CheckNumberQ.lock()->free();
    rememberCheckNumber("1000-000-001", "5120");
    rememberCheckNumber("1000-000-001", "4294967301");
    EXPECT_EQ(proposedCheckNumber("1000-000-001"), std::nullopt);
    rememberCheckNumber("1000-000-001", "4294967294");
    EXPECT_EQ(proposedCheckNumber("1000-000-001"), 4294967295u);
    rememberCheckNumber("1000-000-001", "4294967295");
    EXPECT_EQ(proposedCheckNumber("1000-000-001"), std::nullopt);
    rememberCheckNumber("1000-000-001", "17");
    EXPECT_EQ(proposedCheckNumber("1000-000-001"), 18u);
    CheckNumberQ.lock()->free();
}

TEST(LineSubsidiary, AJobLineCarriesJobCostCodeTypeAndGroupAndTenZerosMeanTheJobsIncome) {
    COSTCODELEN = 3;
    struct Case {
        const char* type;
        const char* codeTypeGroup;
        const char* subsidiaryId;
        const char* costCode;
        const char* costType;
        const char* costGroup;
        const char* subsidiaryCode;
    };
    const Case cases[] = {
        {"Job", "100MABC", "J", "100", "M", "ABC", "J100      100       MABC"},
        {"Job", "0000000000", "J", "0000000000", "", "", "J100      0000000000"},
        {"Job", "", "J", "", "", "", "J100"},
        {"Equipment", "", "E", "", "", "", "EQ1       FUEL"},
        {"G/L Account", "100M", "N", "", "", "", ""},
    };
    for (const Case& c : cases) {
        GLTRANSBRecord line;
        line.DETAILTYPE = c.type;
        line.JobID = "J100";
        line.EquipmentID = "EQ1";
        line.CostCategory = "FUEL";
        line.CodeTypeGroup = c.codeTypeGroup;
        rebuildSubsidiaryFields(line);
        EXPECT_EQ(line.SubsidiaryID, c.subsidiaryId) << c.type << " " << c.codeTypeGroup;
        EXPECT_EQ(line.CostCode, c.costCode) << c.codeTypeGroup;
        EXPECT_EQ(line.CostType, c.costType) << c.codeTypeGroup;
        EXPECT_EQ(line.CostGroup, c.costGroup) << c.codeTypeGroup;
        EXPECT_EQ(line.SUBSIDIARYCODE, c.subsidiaryCode) << c.codeTypeGroup;
    }
    COSTCODELEN = 0;
}

TEST(LineSubsidiary, TheCostCodeShorthandEndsInTheTypeLetter) {
    COSTCODELEN = 3;
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0000000000"}, {"000", "0000000000"}, {"A121", "A12L"},       {"A122", "A12M"},
        {"A123", "A12S"},    {"A12.", "A12E"},      {"A126", "A12G"},       {"A129", "A12B"},
        {"A127", "A127"},    {"A12", "A12"},        {"A12MXYZ", "A12MXYZ"},
    };
    for (auto [typed, expanded] : cases) EXPECT_EQ(expandCostCodeShorthand(typed), expanded) << typed;
    COSTCODELEN = 0;
}

TEST(BatchReference, AnEntryNamesItsBatchByNumberLeftAligned) {
    EXPECT_EQ(batchIdText(7), "7         ");
    EXPECT_EQ(batchNumberOf("7         "), 7);
    EXPECT_EQ(batchNumberOf("65535"), 65535);
    EXPECT_EQ(batchNumberOf(""), 0);
    EXPECT_EQ(batchNumberOf("x"), 0);
    EXPECT_EQ(batchNumberOf("70000"), 0);
}

}  // namespace
