/*
 * Turns one saved limit set into the options the statement engine runs with, reading each choice
 * from the record field that carries it. The format number comes from the set itself when the
 * first SYSTEMS record allows several formats, and otherwise from a scan of GLSTMT. Both lookups
 * read through local records and change nothing on file.
 */
#include "multicompany/mc_statement_options.h"

#include "data/glstmt.h"
#include "data/systems.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"

namespace qrv {

bool keepsSeveralFormats() {
    LocalRecord<SYSTEMSRecord> s;
    s.file().setRecordOrder();
    // With no SYSTEMS record tryNext is not 0, so the answer is false and the set's own TYPEINCOME
    // is ignored.
    return s.file().tryNext() == 0 && s.rec.MultipleStatements == 1;
}

uint16_t firstMultiCompanyFormat() {
    LocalRecord<GLSTMTRecord> f;
    f.file().setRecordOrder();
    while (f.file().tryNext() == 0)
        if (f.rec.MultiCompany == 1) return f.rec.StatementID;
    return 0;
}

StatementOptions multiCompanyStatementOptions(const GLLIMITSRecord& s) {
    StatementOptions o;
    o.multiCompany = true;
    o.limitId = s.LimitID;
    o.format = keepsSeveralFormats() ? s.TYPEINCOME : firstMultiCompanyFormat();
    o.fpFrom = static_cast<int>(s.FPFROM.value().toLong());
    o.fpTo = static_cast<int>(s.FPTO.value().toLong());
    o.compare = s.SELECTEDJOBS == 1;
    // Both ends take JOURNALFROM, so exactly one period is compared.
    o.compareFrom = o.compareTo = static_cast<int>(s.JOURNALFROM.value().toLong());
    o.budget = s.BUDGETARYANALYSIS == 1;
    // Month to date: the budget of every period gathered (the chosen range and the period before it).
    const bool monthToDate = clip(s.BUDGETCOMPARE.str()) != "Y";
    // A blank BUDGETCOMPARE also counts as month to date; REFFROM and REFTO are then not read.
    o.ytdBudgetFrom = monthToDate ? 1 : static_cast<int>(s.REFFROM);
    o.ytdBudgetTo = monthToDate ? 9999 : static_cast<int>(s.REFTO);
    o.ytdColumn = true;
    o.balanceSheet = s.TYPEB == 1;
    o.incomeStatement = s.TYPES == 1;
    o.accountNumbers = s.PRINTACCOUNTNUMBERS == 1;
    o.skipZero = s.SKIPZEROBALANCE == 1;
    o.warnUnassigned = s.INCLUDECHECKS == 1;
    o.brackets = s.TYPEL == 1;
    o.red = s.TYPEM == 1;
    o.datePicture = clip(s.CategoryFrom.str());
    if (o.datePicture.empty()) o.datePicture = kDefaultDatePicture;
    o.exportFile = s.INCLUDECLEARED == 1;
    o.exportPath = clip(s.Filename.str());
    o.designListing = s.TYPEE == 1;
    o.trend = s.SELECTEDJOURNALS == 1;
    o.trendMonths = clip(s.TRIALBALTYPE.str()) != "Y";
    return o;
}

}  // namespace qrv
