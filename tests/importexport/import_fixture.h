#pragma once
// A company for the tests of batch import and export: the periods January to March 2024 (labels
// JAN24 .. MAR24; January current), a few accounts (9999 the Missing Accounts account), job J100
// with cost code 100L (control account 5100, unit HR), equipment EQ1 with category FUEL (6200,
// GAL), employees 3 (pay rate 25.00) and 4 (no rate), and batch 7 of user ABC; all in a scratch
// folder. Files the user reads or writes go to `outputs`.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/gltrans.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"

namespace qrvtest {

class ImportTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A file among the user's files with the text given.
    std::filesystem::path userFile(const std::string& name, const std::string& text);
    static std::string fileText(const std::filesystem::path& file);

    std::vector<qrv::GLTRANSGROUPRecord> entries(uint16_t batch);  // as the batch desk lists them
    std::vector<qrv::GLTRANSBRecord> lines(uint16_t group);  // in line order
    // "account side amount" per line of an entry, as "6000 D 100.00".
    std::vector<std::string> lineSummary(uint16_t group);
    void addConversionRow(const std::string& name, const std::string& account);

    qrv::test::ScratchFolder folder;
    qrv::test::ScratchFolder outputs;
};

}  // namespace qrvtest
