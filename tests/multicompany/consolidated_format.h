#pragma once
// The consolidated printing tests' frame: user ABC in the printing company (the group's first), a
// multi-company format 2 over the group's companies built line by line, its print format, and the
// print of that format from the print-format list, gathered and printed as a user does.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/values/field_types.h"
#include "runtime/reports/preview_scripted.h"
#include "suite/records/limits.h"

namespace qrvtest {

class ConsolidatedPrintingTest : public ::testing::Test {
protected:
    static constexpr uint16_t kFormat = 2;

    // Format 2 over `companies` (in that order), the current period and today's date.
    void prepare(const std::vector<std::string>& companies, int currentPeriod, qrv::Date today);
    void TearDown() override;

    static void heading(const char* text, bool incomeStatement = false);
    // A master line adding one account of each company: (company, account) pairs.
    static uint16_t master(const char* text, bool credit,
                           const std::vector<std::pair<std::string, std::string>>& companyAccounts);
    static void total(const char* text, bool credit, const std::vector<uint16_t>& members);

    // The one print format of format 2 ("Group Statement", month to date), with `settings` applied;
    // `changePrintFormat` applies them to the stored one.
    static void storePrintFormat(const std::function<void(qrv::GLLIMITSRecord&)>& settings);
    static void changePrintFormat(const std::function<void(qrv::GLLIMITSRecord&)>& settings);

    // Picks the print format in BROWSEMCGLFINANCIALLIMITS, gathers and prints it; the report's text
    // rows (the list's thread receives them).
    std::vector<std::string> gatherAndPrint();

    std::shared_ptr<qrv::ScriptedPreviewSink> preview = std::make_shared<qrv::ScriptedPreviewSink>();
};

}  // namespace qrvtest
