// The controls of windows of the statements, multi-company, reconciliation, loans, assets and import
// subsystems as a user meets them on the demo installation: each window's prompts, descriptions,
// list headings, kinds of control, button captions and their order, as `show` prints them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/scripted_installation.h"

namespace {

using namespace qrv;

// Needs no helper for order, unlike a test that compares positions: where order matters here, it
// is written into a single run of lines.
class WindowControlsPartsB : public test::ScriptedInstallation {};

// Each row pairs what a window must print with what it must not, so a control of the wrong kind is
// caught from both sides: the billing instructions must appear as a prompt and must not appear as
// a string.
TEST_F(WindowControlsPartsB, EachWindowShowsTheControlsOfItsOwnList) {
    struct Case {
        const char* window;
        // A script can act before it shows, and can show more than once. For the cut-off date,
        // 1/5/27 and one Up give 1/ 6/27 at the first show, and two Downs from there give 1/ 4/27
        // at the second. Both are looked for in the same transcript.
        const char* script;
        // The entries are looked up one by one, so their order in the list proves nothing. Only
        // lines joined in one text, as for the batch export, must follow each other directly. A
        // caption with a line break in it, as in the loan calculator, also takes up two lines of
        // the transcript.
        std::vector<const char*> shown;  // lines, or runs of lines, of the transcript
        // Must not occur anywhere in the transcript, which includes windows the script passed
        // through on its way to the one under test. Short fragments therefore forbid more than
        // long ones.
        std::vector<const char*> absent;
    };
    // Some rows check the result of an entry, not just the layout. In the check register row -5 is
    // refused with a message, which the script has to answer with OK before it goes on to show. In
    // the fixed asset row DT-14 is typed into the From field alone, yet the description is
    // expected at both ends of the range.
    const Case cases[] = {
        {"statement print format: the date formats stand without headings, no frame without a caption",
         "start BROWSEGLFINANCIALLIMITS\npress ?Insert\nshow\n",
         {"  list ?DateFormatList (4 rows, row 1 highlighted)\n     |  | \n    1> mm/dd/yy | "},
         {"Format | Sample | Picture", "group ?OptionsGroup", "group ?DataGroup", "group ?CompareGroup"}},
        {"budget proof format: each account of the range is named beside it",
         "start BROWSEGLBUDGETPROOFLIMITS\npress ?Insert\ncheck ?GLL:SELECTEDACCOUNTS on\n"
         "type ?GLL:AccountFrom 10100000\nfocus ?GLL:AccountTo\ntype ?GLL:AccountTo 10200000\nshow\n",
         {"  string ?AccountFromDescription \"Cash - Operating Checking\"\n",
          "  string ?AccountToDescription \"Cash - Payroll Checking\"\n"},
         {}},
        {"check register format: amounts of nineteen characters, none below zero",
         "start UPDATECHECKREGISTERLIMITS insert\ncheck ?GLL:SELECTEDAMOUNTS on\n"
         "type ?GLL:AMOUNTFROM 1234567890123.45\nfocus ?GLL:AMOUNTTO\ntype ?GLL:AMOUNTTO -5\nanswer OK\nshow\n",
         {"message \"Invalid Entry\": To does not take \"-5\": it cannot be negative.",
          "  entry ?GLL:AMOUNTFROM \"1234567890123.45\"\n"},
         {"###"}},
        {"payment form: only the additional principal has a prompt",
         "start UPDATEGLAMORT\nshow\n",
         {"  entry ?MONTHYEAR read-only\n  entry ?GLA:PRINCIPALAMOUNT \"0.00\" focus\n  entry ?GLA:INTERESTAMOUNT",
          "  entry ?GLA:ACTUALPRINCIPAL \"0.00\"\n  prompt ?GLA:ADDPRINCIPAL:Prompt \"Add Principal:\"\n"},
         {"Scheduled Principal:", "Scheduled Interest:", "Scheduled Payment:", "Actual Principal:", "Actual Interest:",
          "Actual Payment:"}},
        {"loan calculator: each recalculation's caption on two lines",
         "start LOANCALCULATOR\nshow\n",
         {"  button ?RecalculateAmount \"Recalculate Loan\nAmount (F2)\"\n",
          "  button ?RecalculatePayment \"Recalculate Monthly\nPayment (F2)\"\n"},
         {}},
        {"prior reconciliation: the cut-off date is a spin box whose arrows step a day",
         "start UPDATEPRIOR\ntab ?Sheet Outstanding Transactions\ntype ?CutoffDate 1/5/27\nkey ?CutoffDate Up\n"
         "show\nkey ?CutoffDate Down\nkey ?CutoffDate Down\nshow\n",
         {"  spin ?CutoffDate \"1/ 6/27\" focus\n", "  spin ?CutoffDate \"1/ 4/27\" focus\n"},
         {"entry ?CutoffDate"}},
        {"the account question: names shown, not edited, and the lookup button before the account",
         "start GETCORRECTGLACCOUNT\nshow\n",
         {"  string ?TransferAccount\n  button ?CallLookup \"...\"\n  prompt ?ReturnAccount:Prompt \"GL Account "
          "Number\"\n  entry ?ReturnAccount focus\n  string ?AccountDescription\n"},
         {"group ?AccountGroup"}},
        {"conversion row: the account's description is shown, not edited",
         "start UPDATEACCOUNTCONVERSION insert\nshow\n",
         {"  button ?CallLookup \"...\"\n  string ?GLM:Description\n"},
         {}},
        {"batch export: its controls in the order written, the file name last",
         "start EXPORTGLTRANS\nshow\n",
         {"  prompt ?PROMPT1 \"This will create a text file containing the transactions in the highlighted batch.  "
          "Please indicate a filename for the export file.\"\n  button ?FileLookup \"...\" focus\n  check "
          "?PreviewFile \"Preview the text file before closing\" [x]\n  button ?Proceed \"&Proceed\"\n  button "
          "?Cancel \"&Cancel\"\n  entry ?ExportFilename\n"},
         {"group ?FileGroup"}},
        {"loan billing: the instructions are a prompt",
         "start CREATELOANBATCH\nshow\n",
         {"  prompt ?Instructions \"Highlight the desired Transaction Month"},
         {"string ?Instructions"}},
        {"depreciation batch: the instructions are a prompt",
         "start CREATEDEPRECIATIONBATCH\nshow\n",
         {"  prompt ?Instructions \"Highlight the desired Transaction Month"},
         {"string ?Instructions"}},
        {"fixed asset format: the assets' descriptions are shown, not edited",
         "start BROWSEGLASSETREPORTLIMITS\npress ?Insert\ncheck ?EQLM:SELECTEDEQUIPMENT on\n"
         "type ?EQLM:EquipmentFrom DT-14\nshow\n",
         {"  string ?EQFROMDESC \"Tandem Dump Truck\"\n", "  string ?EQTODESC \"Tandem Dump Truck\"\n"},
         {"entry ?EQFROMDESC", "entry ?EQTODESC"}},
        {"transaction source: the customer's id and name stand under one heading",
         "start VIEWTRANSINFO\ntab ?Sheet AR\nshow\n",
         {"  list ?ARList (0 rows)\n    Customer | Check # | Date | Amount\n"},
         {}},
        {"import window: the highlighted source heads the preview's columns as the window opens",
         "start IMPORTGLTRANS\nshow\n",
         {"  list ?ImportList (0 rows)\n    FP | FP Label | Journal ID | Date | GL Account | Job ID | Cost Code | "
          "Equipment | Category | Description | Check No. | Quantity | Amount | CD\n"},
         {}},
        {"over/under billings: the placement lists offer the line items alone, none chosen shows blank",
         "start BROWSEGLFINANCIALLIMITS\npress ?Insert\npress ?OverUnder\nshow\n",
         {"  droplist ?UnderBillings disabled\n", "  droplist ?OverBillings disabled\n",
          "  droplist ?Difference disabled\n"},
         {"(None)"}},
        {"multi-company line item: arrow buttons, and the single account's prompt",
         "start DESIGNMULTICOMPANYFINANCIALS\ntab ?Sheet Design Financial Statement\npress ?Insert\n"
         "press ?Type:Single\nshow\n",
         {"  prompt ?SinglePrompt \"(Line Item will display G/L Account Description on Financial Statement)\"\n",
          "  button ?AddAccount \">\"\n", "  button ?Remove \"<\"\n  button ?RemoveAll \"<<\"\n"},
         {"Add >", "< Remove", "Remove All"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // A wrong result is recorded but does not end the row, so the texts below are still
        // compared with whatever was printed.
        EXPECT_EQ(run(c.script), 0) << transcript;
        // Prints the text itself on failure, since the window's name alone would not tell which
        // entry of the row was not found.
        for (const char* text : c.shown) EXPECT_TRUE(says(text)) << text << "\n" << transcript;
        // These checks would pass on an empty transcript too. They carry weight because each row
        // also has at least one text that must be shown, which proves that the window was printed.
        for (const char* text : c.absent) EXPECT_FALSE(says(text)) << text << "\n" << transcript;
    }
}

}  // namespace
