#pragma once
// What a saved statement print format (a GLLIMITS set of the family "Financial Statement") asks
// of a statement run, as typed values. The set's generic fields mean, in this family:
//
//   TYPEINCOME format        FPFROM/FPTO periods     REFFROM/REFTO year-to-date budget range
//   SELECTEDJOBS compare     JOURNALFROM/JOURNALTO compared periods
//   BUDGETARYANALYSIS budget layout                  SELECTEDAMOUNTS year-to-date column
//   TYPEB balance sheet      TYPES income statement  INCLUDECASHFLOW cash flow
//   PRINTACCOUNTNUMBERS, SKIPZEROBALANCE, INCLUDECHECKS (warn of unassigned accounts)
//   INCLUDENOBUDGETACCOUNTS commas, TYPEL brackets, TYPEM red, SELECTEDDATES date/time stamp,
//   INCLUDEMARKED capitals, CategoryFrom date picture, DATETO cut-off date
//   TYPEG over/under billings: AccountTo under-billings item, CostCodeTo over-billings item,
//         CostCodeFrom difference item
//   INCLUDECLEARED + Filename text file; SELECTEDACCOUNTS all departments on one page, with
//   AccountFrom 'Y' year to date or 'M' the period as their basis; SELECTEDCHECKS with
//   CheckFrom/CheckTo the departments selected
//   TYPEE design listing, SELECTEDJOURNALS trend statement, TRIALBALTYPE 'M' months / 'Y' years

#include <optional>
#include <string>

#include "runtime/values/field_types.h"
#include "suite/records/limits.h"

namespace qrv {

inline constexpr const char* kStatementFamily = "Financial Statement";
inline constexpr const char* kDefaultDatePicture = "@d01";

struct StatementOptions {
    uint32_t limitId = 0;
    int format = 1;
    int fpFrom = 0, fpTo = 0;
    int ytdBudgetFrom = 0, ytdBudgetTo = 0;
    bool compare = false;
    int compareFrom = 0, compareTo = 0;
    bool budget = false;
    bool ytdColumn = false;
    bool balanceSheet = false, incomeStatement = false, cashFlow = false;
    bool accountNumbers = false, skipZero = false, warnUnassigned = false;
    bool commas = false, brackets = false, red = false, dateStamp = false, capitals = false;
    std::string datePicture = kDefaultDatePicture;
    Date cutOff;  // 0: none
    bool overUnder = false;
    uint16_t underItem = 0, overItem = 0, differenceItem = 0;
    bool exportFile = false;
    std::string exportPath;  // as the set names it (frame/report_text_file.h finds the file)
    bool allDepartmentsOnOnePage = false;
    bool departmentColumnsYtd = false;  // else the period's activity
    bool selectDepartments = false;
    std::string departmentFrom, departmentTo;  // 12 characters, compared as text
    bool designListing = false, trend = false;
    bool multiCompany = false;  // the format is a multi-company one (GLCGROUP), over gathered companies
    bool trendMonths = true;
};

struct CompanyStatementSetup {
    bool multipleStatements = false;
    bool useDepartments = false;
    int departmentSegment = 0;
    int segmentLengths[3] = {0, 0, 0};
    std::string currentEarnings;
};
CompanyStatementSetup readCompanyStatementSetup();

// A department whose identifier is all zeros over the department segment's length ("000"): its
// statement is empty, while its line items still count in totals.
bool isZeroDepartment(const CompanyStatementSetup& company, std::string_view id);

// The set's options for a run. The printed format is 1 for a company with a single format or a set
// without one; an open To period of a selected range is the highest period on file.
StatementOptions statementOptions(const GLLIMITSRecord& set, const CompanyStatementSetup& company);

// A line item named by a set as text ("17"): none when blank or not a number.
uint16_t lineItemOfText(std::string_view text);

}  // namespace qrv
