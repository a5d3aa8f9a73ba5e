#pragma once
// A company for the tests of loans and fixed assets: signed-in user ABC, the year 2024 in monthly
// periods (the clock at 15 January 2024), a chart with the loan, interest, depreciation and control
// accounts, two lenders (payables vendors), a customer and an employee, payables and receivables
// invoice batches (one of them repeating), a ledger batch for depreciation; all in a scratch folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/glloan.h"
#include "runtime/reports/preview_scripted.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"

namespace qrvtest {

struct LoanSeed {
    std::string type = "AP";  // "AP" or "AR"
    std::string description = "Truck note";
    uint32_t vendor = 0, customer = 0, employee = 0;
    std::string loanAccount = "2500", interestAccount = "7000";
    std::string amount = "12000.00", rate = "6", payment = "1032.80";
    int term = 12;
    qrv::Date first{};  // the first payment; 15 January 2024 when none is given
    std::string loanNumber{};
    uint16_t batch = 0;
};

struct AssetSeed {
    std::string id{}, description{}, classCode{};
    int method = 1;
    std::string chargeType = "G/L Account";
    std::string chargeAccount = "6500", chargeCategory{}, assetAccount = "1510";
    std::string cost = "0", salvage = "0";
    int months = 0;
    qrv::Date purchased{};
    qrv::Date sold{};
};

class LoansTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A loan with its schedule made by the engine; its number.
    uint32_t addLoan(const LoanSeed& seed, bool withSchedule = true);
    qrv::GLLOANRecord loan(uint32_t id);
    std::vector<qrv::GLAMORTRecord> schedule(uint32_t loanId);
    void addAsset(const AssetSeed& seed);
    // A depreciation line of the asset for the month of `date`: SL, SYD, DDB amounts and values.
    uint32_t addDepreciationLine(const std::string& asset, qrv::Date date,
                                 const std::vector<std::string>& amountsAndValues);
    void addNote(const std::string& entity, const std::string& key, const std::string& heading,
                 const std::string& equipment = "");
    long long rowCount(const char* table);
    std::vector<std::string> logTexts();
    std::shared_ptr<qrv::ScriptedPreviewSink> scriptPreviews();

    qrv::test::ScratchFolder folder;
    qrv::test::ScratchFolder outputs;  // the user's own files: never the company's folder
};

// The text of a PDF file as pdftotext reads it (its layout kept).
std::string pdfText(const std::string& path);

}  // namespace qrvtest
