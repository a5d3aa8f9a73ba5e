/*
 * Turns the company's setup record and a saved print format into typed values, so that a statement
 * run need not know the generic field names. The setup is read first and handed to the two
 * functions that depend on it, the options reader and the zero-department test. Flags count as set
 * when they hold 1, except the departments switch, which any nonzero value turns on.
 */
#include "statements/statement_options.h"

#include "data/systems.h"
#include "ledger/fiscal_calendar.h"
#include "runtime/values/checked_narrow.h"
#include "runtime/values/text.h"

namespace qrv {

CompanyStatementSetup readCompanyStatementSetup() {
    CompanyStatementSetup c;
    const std::optional<SYSTEMSRecord> s = readSetupRecord();
    // Without a setup record the defaults stand: a single format, no departments and segment 0,
    // for which no department counts as a zero one.
    if (!s) return c;
    c.multipleStatements = s->MultipleStatements == 1;
    c.useDepartments = s->UseDepartments != 0;
    c.departmentSegment = s->DepartmentSegment;
    c.segmentLengths[0] = s->SegmentLength1;
    c.segmentLengths[1] = s->SegmentLength2;
    c.segmentLengths[2] = s->SegmentLength3;
    c.currentEarnings = clip(s->CurrentEarningsAccount.str());
    return c;
}

bool isZeroDepartment(const CompanyStatementSetup& company, std::string_view id) {
    const int segment = company.departmentSegment;
    if (segment < 1 || segment > 3) return false;
    const int length = company.segmentLengths[segment - 1];
    // The length must match exactly: with segment 2 and lengths 4, 3 and 0, "000" is the zero
    // department while "00" and "0000" are not.
    return length > 0 && id == std::string(static_cast<size_t>(length), '0');
}

uint16_t lineItemOfText(std::string_view text) {
    const std::string t = clip(leftJustify(text));
    // Five digits are enough for 65535, and the limit keeps the sum below 100000.
    if (t.empty() || t.size() > 5) return 0;
    long n = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    // A number such as 70000 passes the digit test but does not fit, and gives 0, which stands for
    // no item.
    return narrowed<uint16_t>(n).value_or(0);
}

StatementOptions statementOptions(const GLLIMITSRecord& s, const CompanyStatementSetup& company) {
    StatementOptions o;
    o.limitId = s.LimitID;
    o.format = (!company.multipleStatements || s.TYPEINCOME == 0) ? 1 : s.TYPEINCOME;
    o.fpFrom = static_cast<int>(s.FPFROM.value().toLong());
    o.fpTo = static_cast<int>(s.FPTO.value().toLong());
    // Without a selected range a To period of 0 stays 0. The last period is asked for only when
    // the calendar has one.
    if (s.SELECTEDFP == 1 && o.fpTo == 0) {
        // An open To period reaches the last period on file.
        const FiscalCalendar calendar = FiscalCalendar::read();
        if (!calendar.periods().empty()) o.fpTo = calendar.periods().back().number;
    }
    o.ytdBudgetFrom = static_cast<int>(s.REFFROM);
    o.ytdBudgetTo = static_cast<int>(s.REFTO);
    o.compare = s.SELECTEDJOBS == 1;
    o.compareFrom = static_cast<int>(s.JOURNALFROM.value().toLong());
    o.compareTo = static_cast<int>(s.JOURNALTO.value().toLong());
    o.budget = s.BUDGETARYANALYSIS == 1;
    o.ytdColumn = s.SELECTEDAMOUNTS == 1;
    o.balanceSheet = s.TYPEB == 1;
    o.incomeStatement = s.TYPES == 1;
    o.cashFlow = s.INCLUDECASHFLOW == 1;
    o.accountNumbers = s.PRINTACCOUNTNUMBERS == 1;
    o.skipZero = s.SKIPZEROBALANCE == 1;
    o.warnUnassigned = s.INCLUDECHECKS == 1;
    o.commas = s.INCLUDENOBUDGETACCOUNTS == 1;
    o.brackets = s.TYPEL == 1;
    o.red = s.TYPEM == 1;
    o.dateStamp = s.SELECTEDDATES == 1;
    o.capitals = s.INCLUDEMARKED == 1;
    o.datePicture = clip(s.CategoryFrom.str());
    if (o.datePicture.empty()) o.datePicture = kDefaultDatePicture;
    o.cutOff = s.DATETO;
    o.overUnder = s.TYPEG == 1;
    o.underItem = lineItemOfText(s.AccountTo.str());
    o.overItem = lineItemOfText(s.CostCodeTo.str());
    o.differenceItem = lineItemOfText(s.CostCodeFrom.str());
    o.exportFile = s.INCLUDECLEARED == 1;
    o.exportPath = clip(s.Filename.str());
    o.allDepartmentsOnOnePage = s.SELECTEDACCOUNTS == 1;
    // Anything but "M", a blank included, means year to date.
    o.departmentColumnsYtd = clip(s.AccountFrom.str()) != "M";
    o.selectDepartments = s.SELECTEDCHECKS == 1;
    // Both bounds are brought to twelve characters because they are compared as text. An empty To
    // of a selection becomes twelve Z's, which sort after digits and capitals; without a selection
    // it stays blank.
    o.departmentFrom = padTo(s.CheckFrom.str(), 12);
    o.departmentTo =
        clip(s.CheckTo.str()).empty() && o.selectDepartments ? std::string(12, 'Z') : padTo(s.CheckTo.str(), 12);
    o.designListing = s.TYPEE == 1;
    o.trend = s.SELECTEDJOURNALS == 1;
    o.trendMonths = clip(s.TRIALBALTYPE.str()) == "M";
    return o;
}

}  // namespace qrv
