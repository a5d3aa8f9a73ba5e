// The bank statement reader on a table of files written as banks send them, in every form it
// takes, and on broken files: each gives its statements or one error naming the line. A file is a
// statement file only when one of its first eleven non-empty lines begins with "OFXHEADER".
#include "bankrec/statement_file_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "bankrec/ofx_values.h"
#include "runtime/values/date.h"

namespace {

using namespace qrv;

const std::string kSgmlHeader =
    "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\nCHARSET:1252\n"
    "COMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n";
const std::string kXmlHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
    "<?OFX OFXHEADER=\"200\" VERSION=\"220\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" NEWFILEUID=\"NONE\"?>\n";

// A checking statement of two transactions, one element to a line, leaves without closing tags.
const std::string kSgmlBody =
    "<OFX>\n<SIGNONMSGSRSV1>\n<SONRS>\n<STATUS>\n<CODE>0\n<SEVERITY>INFO\n</STATUS>\n<DTSERVER>20240131120000\n"
    "<LANGUAGE>ENG\n</SONRS>\n</SIGNONMSGSRSV1>\n<BANKMSGSRSV1>\n<STMTTRNRS>\n<TRNUID>1\n<STATUS>\n<CODE>0\n"
    "<SEVERITY>INFO\n</STATUS>\n<STMTRS>\n<CURDEF>USD\n<BANKACCTFROM>\n<BANKID>121000358\n<ACCTID>000123456789\n"
    "<ACCTTYPE>CHECKING\n</BANKACCTFROM>\n<BANKTRANLIST>\n<DTSTART>20240101\n<DTEND>20240131\n"
    "<STMTTRN>\n<TRNTYPE>CHECK\n<DTPOSTED>20240105120000[-5:EST]\n<TRNAMT>-200.00\n<FITID>20240105-1\n"
    "<CHECKNUM>001001\n<NAME>Ready Mix &amp; Sons\n</STMTTRN>\n"
    "<STMTTRN>\n<TRNTYPE>DEP\n<DTPOSTED>20240110\n<TRNAMT>1500.5\n<FITID>20240110-1\n<NAME>Deposit\n"
    "<MEMO>Draw 4\n</STMTTRN>\n</BANKTRANLIST>\n<LEDGERBAL>\n<BALAMT>5300.50\n<DTASOF>20240131\n</LEDGERBAL>\n"
    "<AVAILBAL>\n<BALAMT>9999.99\n<DTASOF>20240131\n</AVAILBAL>\n</STMTRS>\n</STMTTRNRS>\n</BANKMSGSRSV1>\n</OFX>\n";

// The same statement with every value closed, as XML writers and many SGML writers give it.
std::string closedValues(std::string body) {
    // A match needs some text between the tag and the line end, so an aggregate's own line such as
    // "<STMTRS>" is left alone, and so is a closing tag, whose slash is not in the character
    // class. "<CODE>0" becomes "<CODE>0</CODE>".
    static const std::regex leaf(R"(<([A-Z0-9.]+)>([^<\n]+)\n)");
    // The line end taken by the match is put back, so the closed form keeps the same number of
    // lines as the plain one.
    return std::regex_replace(body, leaf, "<$1>$2</$1>\n");
}
// Expects text with bare line feeds. Text that already has CR LF would come out with two carriage
// returns before each line feed, so the conversion is applied once, to the finished text.
std::string crlf(const std::string& s) { return std::regex_replace(s, std::regex("\n"), "\r\n"); }
std::string cr(const std::string& s) { return std::regex_replace(s, std::regex("\n"), "\r"); }
// Takes out line feeds alone, so it must be given LF text and not the output of crlf. The SGML
// header is left out of what is joined, because its lines are needed to find "OFXHEADER" and the
// values after it.
std::string oneLine(const std::string& s) { return std::regex_replace(s, std::regex("\n"), ""); }

// The shared check for files that should give the statement in kSgmlBody. A failing ASSERT here
// returns from this function but not from the test that called it, so a loop over several forms
// goes on to the next one; the caller's SCOPED_TRACE says which form failed.
void expectTheCheckingStatement(const StatementReading& r) {
    ASSERT_TRUE(r.ok()) << r.error.text();
    ASSERT_EQ(r.file.statements.size(), 1u);
    const BankStatement& s = r.file.statements[0];
    EXPECT_EQ(s.accountId, "000123456789");
    EXPECT_EQ(s.accountType, "CHECKING");
    EXPECT_EQ(s.start, makeDate(1, 1, 2024));
    EXPECT_EQ(s.end, makeDate(1, 31, 2024));
    EXPECT_EQ(s.ledgerBalance, Decimal::fromString("5300.50"));  // not the available balance
    EXPECT_EQ(s.ledgerBalanceDate, makeDate(1, 31, 2024));
    ASSERT_EQ(s.transactions.size(), 2u);
    const StatementTransaction& check = s.transactions[0];
    EXPECT_EQ(check.type, "CHECK");
    EXPECT_EQ(check.posted, makeDate(1, 5, 2024));
    // The six digits after the date, kept as one number: "20240105120000[-5:EST]" gives the day
    // January 5 and 120000. The zone in brackets shifts neither of them.
    EXPECT_EQ(check.timeDigits, 120000);
    EXPECT_EQ(check.amount, Decimal::fromString("-200.00"));
    EXPECT_EQ(check.fitId, "20240105-1");
    // The reader hands on the number as the bank wrote it, zeros included. Stripping them is the
    // work of statementCheckNumber, tested at the end of this file.
    EXPECT_EQ(check.checkNumber, "001001");
    // The file has "&amp;" here, so this also checks that character entities are decoded.
    EXPECT_EQ(check.name, "Ready Mix & Sons");
    EXPECT_EQ(check.memo, "");
    const StatementTransaction& deposit = s.transactions[1];
    EXPECT_EQ(deposit.amount, Decimal::fromString("1500.50"));
    // The deposit's date has no time part, which reads as 0, the same value midnight would give.
    EXPECT_EQ(deposit.timeDigits, 0);
    EXPECT_EQ(deposit.checkNumber, "");
    EXPECT_EQ(deposit.memo, "Draw 4");
}

TEST(StatementFileReader, ReadsTheSameStatementInEveryForm) {
    // This is the SGML body with its values closed. Under the SGML header it must read the same as
    // the unclosed body, both with line ends and joined into one line.
    const std::string xmlBody = closedValues(kSgmlBody);
    const struct {
        const char* form;
        std::string file;
    } forms[] = {
        {"SGML, one element a line, LF", kSgmlHeader + kSgmlBody},
        {"SGML, CR LF", crlf(kSgmlHeader + kSgmlBody)},
        {"SGML, CR alone", cr(kSgmlHeader + kSgmlBody)},
        {"SGML, the body on one line", crlf(kSgmlHeader) + oneLine(kSgmlBody)},
        {"SGML with closing tags", kSgmlHeader + xmlBody},
        {"SGML with closing tags on one line", kSgmlHeader + oneLine(xmlBody)},
        {"SGML, indented, header after blank lines",
         "\n\n   " + kSgmlHeader + std::regex_replace(kSgmlBody, std::regex("\n<"), "\n    <")},
        {"QFX", kSgmlHeader + std::regex_replace(kSgmlBody, std::regex("<BANKMSGSRSV1>"),
                                                 "<INTU.BID>3000\n<INTU.USERID>ACME\n<BANKMSGSRSV1>")},
        {"the header on the eleventh non-empty line", "1\n2\n\n3\n4\n5\n6\n7\n8\n9\n10\n" + kSgmlHeader + kSgmlBody},
    };
    // In the last form ten non-empty lines and a blank one stand before the header. The blank line
    // does not count, so "OFXHEADER" is the eleventh non-empty line, the last place where it is
    // still found.
    for (const auto& f : forms) {
        SCOPED_TRACE(f.form);
        expectTheCheckingStatement(readStatementFile(f.file));
    }
}

// The XML form carries "OFXHEADER" inside its "<?OFX ...?>" instruction, never at the start of a
// line: it is refused as every file is whose first eleven non-empty lines have no such line.
TEST(StatementFileReader, RefusesAFileWithoutAnOfxHeaderLine) {
    const std::string xmlBody = closedValues(kSgmlBody);
    std::string twelfth;
    // Writes "Junk 0" to "Junk 10", eleven non-empty lines with a blank line after each. A header
    // put after them is on the twelfth non-empty line, one too late. Parts of this text are used
    // again below for files that end early.
    for (int i = 0; i < 11; ++i) twelfth += "Junk " + std::to_string(i) + "\n\n";
    const struct {
        const char* what;
        std::string file;
    } files[] = {
        {"the header on the twelfth non-empty line", twelfth + kSgmlHeader + kSgmlBody},
        {"the body without its header", kSgmlBody},
        {"XML, LF", kXmlHeader + xmlBody},
        {"XML, CR LF", crlf(kXmlHeader + xmlBody)},
        {"XML, all on one line", oneLine(kXmlHeader + xmlBody)},
        {"XML with a byte order mark", "\xEF\xBB\xBF" + kXmlHeader + xmlBody},
        {"XML declared, its values written without closing tags", kXmlHeader + kSgmlBody},
        {"XML with a document type",
         kXmlHeader + "<!DOCTYPE OFX [<!ENTITY a \"aaaaaaaaaa\">]><OFX><NAME>&a;</NAME></OFX>"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        const StatementReading r = readStatementFile(f.file);
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.file.statements.empty());
        EXPECT_EQ(r.error.line, 0);
        EXPECT_EQ(r.error.reason, kNotAStatementFile);
        // Tells this refusal apart from that of a file with no line at all, which has the flag set
        // and a different reason.
        EXPECT_FALSE(r.firstLineUnread);
    }
    // How the look for the header ended when the file ran out before its eleventh non-empty line.
    const struct {
        const char* what;
        std::string file;
        // True for the empty file, where not even a first line could be read. The reason is then
        // "Record Not Available" and not the wrong format.
        bool firstLineUnread;
        // Whether the last line read before the end was an empty one. No value means that
        // headerRanOut itself must be absent, as it is for the file without lines.
        std::optional<bool> afterEmptyLine;
        // Non-empty lines read before the file ended. "a", CR LF and an empty line give 1, with
        // afterEmptyLine true. The last case is cut just before "Junk 10", so it holds "Junk 0" to
        // "Junk 9" and gives 10.
        int passed;
    } short_[] = {
        {"no line at all", "", true, std::nullopt, 0},
        {"three lines", "a\nb\nc\n", false, false, 3},
        {"an empty line last", "a\r\n\r\n", false, true, 1},
        {"the XML form on one line", oneLine(kXmlHeader + xmlBody), false, false, 1},
        {"eleven lines", twelfth.substr(0, twelfth.find("Junk 10")), false, true, 10},
    };
    for (const auto& c : short_) {
        SCOPED_TRACE(c.what);
        const StatementReading r = readStatementFile(c.file);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.firstLineUnread, c.firstLineUnread);
        // The std::string around the constant gives both branches of the conditional a common
        // type.
        EXPECT_EQ(r.error.reason, c.firstLineUnread ? "Record Not Available" : std::string(kNotAStatementFile));
        ASSERT_EQ(r.headerRanOut.has_value(), c.afterEmptyLine.has_value());
        // The line above has shown that both sides agree on whether there is a value, so leaving
        // here when there is none keeps the two dereferences below valid.
        if (!r.headerRanOut) continue;
        EXPECT_EQ(r.headerRanOut->afterEmptyLine, *c.afterEmptyLine);
        EXPECT_EQ(r.headerRanOut->linesPassed, c.passed);
    }
    EXPECT_FALSE(readStatementFile(twelfth).headerRanOut);  // eleven lines passed: not ran out
}

// A statement that leaves out its period dates or its ledger balance (or gives them empty) is read
// with none: the import then works from no dates and a balance of 0.
TEST(StatementFileReader, ReadsAStatementWithoutItsPeriodOrLedgerBalance) {
    // The first argument is a regular expression and every match is replaced. Text that occurs
    // twice needs its neighbours in the pattern: "<DTASOF>20240131" stands in both the ledger and
    // the available balance, so the cases that change one of them include the lines beside it.
    auto withBody = [](const std::string& from, const std::string& to) {
        return kSgmlHeader + std::regex_replace(kSgmlBody, std::regex(from), to);
    };
    const struct {
        const char* what;
        std::string file;
        Date start, end;
        // Whether the statement has a ledger balance, kept apart from the amount because a missing
        // balance and a balance of zero both read as 0. The available balance of 9999.99 stays in
        // each of these files and must never stand in for the missing one.
        bool ledgerBalance;
        const char* balance;
        // Date() means no date. With an empty BALAMT the file still has its DTASOF, yet no date is
        // expected: a date without an amount is dropped with the balance. The other way round, an
        // amount without its DTASOF is kept, undated.
        Date asOf;
    } cases[] = {
        {"no DTSTART", withBody("<DTSTART>20240101\n", ""), Date(), makeDate(1, 31, 2024), true, "5300.50",
         makeDate(1, 31, 2024)},
        {"no DTEND", withBody("<DTEND>20240131\n", ""), makeDate(1, 1, 2024), Date(), true, "5300.50",
         makeDate(1, 31, 2024)},
        {"empty DTSTART and DTEND", withBody("<DTSTART>20240101\n<DTEND>20240131", "<DTSTART>\n<DTEND>"), Date(),
         Date(), true, "5300.50", makeDate(1, 31, 2024)},
        {"no LEDGERBAL", withBody("<LEDGERBAL>\n<BALAMT>5300.50\n<DTASOF>20240131\n</LEDGERBAL>\n", ""),
         makeDate(1, 1, 2024), makeDate(1, 31, 2024), false, "0", Date()},
        {"an empty BALAMT", withBody("<BALAMT>5300.50", "<BALAMT>"), makeDate(1, 1, 2024), makeDate(1, 31, 2024), false,
         "0", Date()},
        {"a BALAMT without its DTASOF", withBody("<BALAMT>5300.50\n<DTASOF>20240131\n", "<BALAMT>5300.50\n"),
         makeDate(1, 1, 2024), makeDate(1, 31, 2024), true, "5300.50", Date()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StatementReading r = readStatementFile(c.file);
        ASSERT_TRUE(r.ok()) << r.error.text();
        ASSERT_EQ(r.file.statements.size(), 1u);
        const BankStatement& s = r.file.statements[0];
        EXPECT_FALSE(s.unread);
        EXPECT_EQ(s.start, c.start);
        EXPECT_EQ(s.end, c.end);
        EXPECT_EQ(s.hasLedgerBalance, c.ledgerBalance);
        EXPECT_EQ(s.ledgerBalance, Decimal::fromString(c.balance));
        EXPECT_EQ(s.ledgerBalanceDate, c.asOf);
        // A missing period or balance must not cost the statement its transactions.
        EXPECT_EQ(s.transactions.size(), 2u);
    }
}

// A file with its header but no line beginning "<OFX>" is read one element to a line from its top.
TEST(StatementFileReader, ReadsAFileWithoutAnOfxElementOneElementToALine) {
    // The alternation removes both the opening and the closing OFX line; the rest of the body is
    // unchanged.
    const std::string body = std::regex_replace(kSgmlBody, std::regex("<OFX>\n|</OFX>\n"), "");
    expectTheCheckingStatement(readStatementFile(kSgmlHeader + body));
    // The second variant has an extra blank line after the header, closed values and CR LF line
    // ends.
    expectTheCheckingStatement(readStatementFile(crlf(kSgmlHeader + "\n" + closedValues(body))));
}

// A file cut off inside its ledger balance, or just after it (as a transfer cut short leaves it), is
// read with the balance it holds, dated or not; its transactions are all there.
TEST(StatementFileReader, ReadsTheLedgerBalanceOfAFileCutOffInsideOrAfterIt) {
    const std::string whole = kSgmlHeader + kSgmlBody;
    // Returns the file up to and including the first occurrence of the text, which must be in the
    // file. "<DTASOF>20240131" occurs twice; the first one belongs to the ledger balance, which
    // stands before the available balance, so the cut falls where the cases need it.
    auto upTo = [&](const std::string& text) { return whole.substr(0, whole.find(text) + text.size()); };
    const struct {
        const char* what;
        std::string file;
        Date asOf;
    } cases[] = {
        {"after its DTASOF", upTo("<DTASOF>20240131\n"), makeDate(1, 31, 2024)},
        {"after its BALAMT", upTo("<BALAMT>5300.50\n"), Date()},
        {"without the line end of its DTASOF", upTo("<DTASOF>20240131"), makeDate(1, 31, 2024)},
        {"just after it", upTo("</LEDGERBAL>\n"), makeDate(1, 31, 2024)},
        {"on one line, after its DTASOF",
         crlf(kSgmlHeader) + oneLine(upTo("<DTASOF>20240131\n").substr(kSgmlHeader.size())), makeDate(1, 31, 2024)},
        {"with closing tags, just after it",
         kSgmlHeader + closedValues(kSgmlBody).substr(0, closedValues(kSgmlBody).find("</LEDGERBAL>") + 12),
         makeDate(1, 31, 2024)},
    };
    // In the case with closing tags, the 12 added to the found position is the length of
    // "</LEDGERBAL>", so the cut comes right after that tag and before its line end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StatementReading r = readStatementFile(c.file);
        ASSERT_TRUE(r.ok()) << r.error.text();
        ASSERT_EQ(r.file.statements.size(), 1u);
        const BankStatement& s = r.file.statements[0];
        EXPECT_EQ(s.accountId, "000123456789");
        EXPECT_TRUE(s.hasLedgerBalance);
        EXPECT_EQ(s.ledgerBalance, Decimal::fromString("5300.50"));
        // The date is lost only where the cut comes before the DTASOF line. A DTASOF whose line
        // end is missing still counts as complete.
        EXPECT_EQ(s.ledgerBalanceDate, c.asOf);
        EXPECT_EQ(s.transactions.size(), 2u);
    }
}

// A file whose body holds no bank statement is refused whatever else it holds: an account list, an
// investment statement without bank transactions (trades and positions only, or nothing at all). A
// statement is one that holds a transaction or a ledger balance; an account list beside a statement
// is no second statement.
TEST(StatementFileReader, RefusesAFileThatHoldsNoStatementWhateverElseItHolds) {
    const std::string signOn =
        "<OFX>\n<SIGNONMSGSRSV1>\n<SONRS>\n<STATUS>\n<CODE>0\n<SEVERITY>INFO\n</STATUS>\n<DTSERVER>20240131120000\n"
        "<LANGUAGE>ENG\n</SONRS>\n</SIGNONMSGSRSV1>\n";
    // Holds a BANKACCTFROM with an ACCTID and an ACCTTYPE, the same elements that name a
    // statement's account. They must not be enough to make a statement.
    const std::string accountList =
        "<SIGNUPMSGSRSV1>\n<ACCTINFOTRNRS>\n<TRNUID>1\n<STATUS>\n<CODE>0\n<SEVERITY>INFO\n</STATUS>\n<ACCTINFORS>\n"
        "<DTACCTUP>20240131\n<ACCTINFO>\n<DESC>Savings\n<BANKACCTINFO>\n<BANKACCTFROM>\n<BANKID>121000358\n"
        "<ACCTID>0000000001\n<ACCTTYPE>SAVINGS\n</BANKACCTFROM>\n<SUPTXDL>Y\n<XFERSRC>Y\n<XFERDEST>Y\n"
        "<SVCSTATUS>ACTIVE\n</BANKACCTINFO>\n</ACCTINFO>\n</ACCTINFORS>\n</ACCTINFOTRNRS>\n</SIGNUPMSGSRSV1>\n";
    // Opens the investment statement and leaves it open; investmentClose must follow whatever the
    // case puts between them. It gives an account and a date, but neither a transaction nor a
    // ledger balance.
    const std::string investmentOpen =
        "<INVSTMTMSGSRSV1>\n<INVSTMTTRNRS>\n<TRNUID>1\n<STATUS>\n<CODE>0\n<SEVERITY>INFO\n</STATUS>\n<INVSTMTRS>\n"
        "<DTASOF>20240131\n<CURDEF>USD\n<INVACCTFROM>\n<BROKERID>broker.example\n<ACCTID>777\n</INVACCTFROM>\n";
    // The trade has a FITID, a date and a total, and the list has a period, but no STMTTRN
    // element, so nothing here counts as a bank transaction.
    const std::string trades =
        "<INVTRANLIST>\n<DTSTART>20240101\n<DTEND>20240131\n<BUYSTOCK>\n<INVBUY>\n<INVTRAN>\n<FITID>T1\n"
        "<DTTRADE>20240115\n</INVTRAN>\n<SECID>\n<UNIQUEID>123456789\n<UNIQUEIDTYPE>CUSIP\n</SECID>\n<UNITS>10\n"
        "<UNITPRICE>25.00\n<TOTAL>-250.00\n<SUBACCTSEC>CASH\n<SUBACCTFUND>CASH\n</INVBUY>\n<BUYTYPE>BUY\n"
        "</BUYSTOCK>\n</INVTRANLIST>\n";
    // The INVBAL amounts, such as an AVAILCASH of 100.00, are not a ledger balance either.
    const std::string positions =
        "<INVPOSLIST>\n<POSSTOCK>\n<INVPOS>\n<SECID>\n<UNIQUEID>123456789\n<UNIQUEIDTYPE>CUSIP\n</SECID>\n"
        "<HELDINACCT>CASH\n<POSTYPE>LONG\n<UNITS>10\n<UNITPRICE>25.00\n<MKTVAL>250.00\n<DTPRICEASOF>20240131\n"
        "</INVPOS>\n</POSSTOCK>\n</INVPOSLIST>\n<INVBAL>\n<AVAILCASH>100.00\n<MARGINBALANCE>0\n<SHORTBALANCE>0\n"
        "</INVBAL>\n";
    const std::string investmentClose = "</INVSTMTRS>\n</INVSTMTTRNRS>\n</INVSTMTMSGSRSV1>\n";
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"an account list", signOn + accountList},
        {"an account list without sign-on", accountList},
        {"an investment statement of trades and positions",
         signOn + investmentOpen + trades + positions + investmentClose},
        {"an investment statement of positions alone", signOn + investmentOpen + positions + investmentClose},
        {"an investment statement of an empty transaction list",
         signOn + investmentOpen + "<INVTRANLIST>\n<DTSTART>20240101\n<DTEND>20240131\n</INVTRANLIST>\n" +
             investmentClose},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = kSgmlHeader + "<OFX>\n" + c.body + "</OFX>\n";
        const StatementReading r = readStatementFile(file);
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.file.statements.empty());
        EXPECT_EQ(r.error.reason, "the file holds no bank statement.");
        // The fault is known only when the whole file has been read, so it is placed at the end:
        // the number of line feeds plus one, the line that begins after the last line end.
        EXPECT_EQ(r.error.line, static_cast<int>(std::count(file.begin(), file.end(), '\n')) + 1);
    }
    std::string withList = kSgmlHeader + kSgmlBody;
    // The account list goes before the statement, so its account "0000000001" is met first. The
    // checks below show that it neither adds a statement nor replaces the account id of the real
    // one.
    withList.insert(withList.find("<BANKMSGSRSV1>"), accountList);
    const StatementReading r = readStatementFile(withList);
    ASSERT_TRUE(r.ok()) << r.error.text();
    ASSERT_EQ(r.file.statements.size(), 1u);
    EXPECT_EQ(r.file.statements[0].accountId, "000123456789");
}

TEST(StatementFileReader, ReadsEveryStatementOfAFileOfSeveralAccounts) {
    // A credit card statement on one line without closing tags on its values, while the statement
    // before it has one element to a line. One file may thus mix both layouts.
    const std::string card =
        "<CREDITCARDMSGSRSV1><CCSTMTTRNRS><TRNUID>2<CCSTMTRS><CURDEF>USD<CCACCTFROM><ACCTID>4111222233334444"
        "</CCACCTFROM><BANKTRANLIST><DTSTART>20240101<DTEND>20240131<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240103"
        "<TRNAMT>-45.10<FITID>C1<NAME>Fuel</STMTTRN></BANKTRANLIST><LEDGERBAL><BALAMT>-45.10<DTASOF>20240131"
        "</LEDGERBAL></CCSTMTRS></CCSTMTTRNRS></CREDITCARDMSGSRSV1>";
    std::string file = kSgmlHeader + kSgmlBody;
    // Inserted before the closing OFX tag, so both statements are inside the same OFX element.
    file.insert(file.find("</OFX>"), card);
    const StatementReading r = readStatementFile(file);
    ASSERT_TRUE(r.ok()) << r.error.text();
    ASSERT_EQ(r.file.statements.size(), 2u);
    EXPECT_EQ(r.file.statements[0].transactions.size(), 2u);
    const BankStatement& c = r.file.statements[1];
    EXPECT_EQ(c.accountId, "4111222233334444");
    // A CCACCTFROM has no ACCTTYPE. The type must be empty here and not the "CHECKING" of the
    // statement before.
    EXPECT_EQ(c.accountType, "");
    ASSERT_EQ(c.transactions.size(), 1u);
    EXPECT_EQ(c.transactions[0].amount, Decimal::fromString("-45.10"));
    EXPECT_EQ(c.ledgerBalance, Decimal::fromString("-45.10"));
}

TEST(StatementFileReader, TakesEmptyElementsAsNothingAndWindows1252AsText) {
    // Empties the memo with a closing tag and adds a check number that has neither value nor
    // closing tag. The next line after that is "</STMTTRN>", which must not be taken as its value.
    std::string body = std::regex_replace(kSgmlBody, std::regex("<MEMO>Draw 4\n"), "<MEMO></MEMO>\n<CHECKNUM>\n");
    // The byte E9 is an accented e in Windows-1252, the character set the header names as 1252.
    // The reader gives text in UTF-8, where the same letter is the two bytes C3 A9.
    body = std::regex_replace(body, std::regex("Ready Mix &amp; Sons"), "Caf\xE9 Ren\xE9");
    const StatementReading r = readStatementFile(kSgmlHeader + body);
    ASSERT_TRUE(r.ok()) << r.error.text();
    const auto& t = r.file.statements[0].transactions;
    EXPECT_EQ(t[0].name, "Caf\xC3\xA9 Ren\xC3\xA9");
    EXPECT_EQ(t[1].memo, "");
    EXPECT_EQ(t[1].checkNumber, "");
    EXPECT_EQ(t[1].name, "Deposit");
}

TEST(StatementFileReader, RefusesBrokenFilesNamingTheLine) {
    auto withBody = [](const std::string& from, const std::string& to) {
        return kSgmlHeader + std::regex_replace(kSgmlBody, std::regex(from), to);
    };
    std::string deep = kSgmlHeader + "<OFX>";
    for (int i = 0; i < 70; ++i) deep += "<AGG><X>1";
    for (int i = 0; i < 70; ++i) deep += "</AGG>";
    const struct {
        const char* what;
        std::string file;
        int line;
        const char* reason;  // a regular expression over the reason
    } cases[] = {
        {"no body", kSgmlHeader, 11, "holds no bank statement"},
        {"cut off inside its ledger balance, before its amount",
         (kSgmlHeader + kSgmlBody).substr(0, (kSgmlHeader + kSgmlBody).find("<BALAMT>5300.50")), 56,
         "ends inside the ledger balance"},
        {"a ledger balance that is no amount", withBody("<BALAMT>5300.50", "<BALAMT>lots"), 56,
         "ledger balance \"lots\""},
        {"a ledger balance dated no day", withBody("<DTASOF>20240131\n</LEDGERBAL>", "<DTASOF>20241331\n</LEDGERBAL>"),
         56, "date of the ledger balance \"20241331\""},
        {"a period that is not two dates", withBody("<DTEND>20240131", "<DTEND>2024-01-31"), 29, "not two dates"},
        {"cut off inside a transaction", (kSgmlHeader + kSgmlBody).substr(0, (kSgmlHeader + kSgmlBody).find("<MEMO>")),
         47, "ends inside the transaction"},
        {"nested too deep", deep, 11, "nested more than 64 deep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StatementReading r = readStatementFile(c.file);
        ASSERT_FALSE(r.ok());
        // Nothing read before the fault is handed out. In the ledger balance cases both
        // transactions came earlier in the file, and still no statement is returned.
        EXPECT_TRUE(r.file.statements.empty());
        EXPECT_EQ(r.error.line, c.line) << r.error.text();
        EXPECT_TRUE(std::regex_search(r.error.reason, std::regex(c.reason))) << r.error.reason;
    }
    // One byte over the limit. The content has no header line either, so the reason also shows
    // that the size is what gets reported and not the missing header.
    const StatementReading big = readStatementFile(std::string(kMaxStatementFileBytes + 1, 'x'));
    EXPECT_NE(big.error.reason.find("larger than 20 MB"), std::string::npos);
}

// A transaction whose date or amount cannot be read is left out with its line and reason; the
// file's other transactions are read.
TEST(StatementFileReader, LeavesOutATransactionItCannotReadNamingItsLine) {
    auto withBody = [](const std::string& from, const std::string& to) {
        return kSgmlHeader + std::regex_replace(kSgmlBody, std::regex(from), to);
    };
    const struct {
        const char* what;
        std::string file;
        int line;
        const char* reason;
    } cases[] = {
        {"a date that is no day", withBody("<DTPOSTED>20240110", "<DTPOSTED>20241310"), 47,
         "posting date \"20241310\""},
        {"a short date", withBody("<DTPOSTED>20240110", "<DTPOSTED>2024-01-"), 47, "is not a date"},
        {"an amount that is not one", withBody("<TRNAMT>1500.5", "<TRNAMT>1,500.50"), 47, "amount \"1,500.50\""},
        {"an amount of three places", withBody("<TRNAMT>1500.5", "<TRNAMT>1500.505"), 47,
         "not an amount.*fraction of a cent"},
        {"an amount of fourteen whole digits", withBody("<TRNAMT>1500.5", "<TRNAMT>12345678901234.00"), 47,
         "more than 13 digits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StatementReading r = readStatementFile(c.file);
        // The file as a whole is accepted. A fault in one transaction is reported in the
        // statement's skipped list and not in the error.
        ASSERT_TRUE(r.ok()) << r.error.text();
        const BankStatement& s = r.file.statements.at(0);
        ASSERT_EQ(s.transactions.size(), 1u);
        // The transaction left is the first one, so it is the faulty second one that was left out.
        EXPECT_EQ(s.transactions[0].fitId, "20240105-1");
        ASSERT_EQ(s.skipped.size(), 1u);
        EXPECT_EQ(s.skipped[0].line, c.line);
        EXPECT_TRUE(std::regex_search(s.skipped[0].reason, std::regex(c.reason))) << s.skipped[0].reason;
    }
}

TEST(StatementFileValues, ReadsDatesAmountsAndCheckNumbers) {
    EXPECT_EQ(ofxDate("20240229"), makeDate(2, 29, 2024));
    // 2023 is not a leap year, so February 29 is no date, while the same day of 2024 above is one.
    EXPECT_EQ(ofxDate("20230229"), std::nullopt);
    EXPECT_EQ(ofxDate("2024013"), std::nullopt);
    // The fraction of a second and the zone are ignored.
    EXPECT_EQ(ofxTimeDigits("20240105235959.123[-5:EST]"), 235959);
    // There is no hour 24. A time that is not valid reads as 0, as a missing one does, and does
    // not make the transaction unreadable.
    EXPECT_EQ(ofxTimeDigits("20240105246000"), 0);
    // A comma may stand for the decimal point, so "1234,5" is 1234.50; that is why "1,500.50",
    // with two separators, is refused above. Leading zeros fall away, and so do zeros after the
    // cents: "1.250" is 1.25, while "1.2550" has a 5 in the third place and is refused. Thirteen
    // whole digits are the most an amount may have.
    const struct {
        const char* text;
        const char* amount;  // nullptr: not an amount
    } amounts[] = {{"-200.00", "-200.00"},
                   {"+5", "5.00"},
                   {"1234,5", "1234.50"},
                   {".75", "0.75"},
                   {"007.10", "7.10"},
                   {"1.250", "1.25"},
                   {"+00000000000115.8300", "115.83"},
                   {"-0000000000001.2550", nullptr},
                   {"-", nullptr},
                   {"1.2.3", nullptr},
                   {"12e3", nullptr},
                   {"9999999999999.99", "9999999999999.99"},
                   {"99999999999999", nullptr},
                   {"", nullptr},
                   {" 5", nullptr}};
    for (const auto& a : amounts) {
        SCOPED_TRACE(a.text);
        const std::optional<Decimal> got = ofxAmount(a.text);
        if (!a.amount) {
            EXPECT_FALSE(got.has_value());
        } else {
            // An optional without a value is not equal to any Decimal, so a refused amount fails
            // here without a separate check.
            EXPECT_EQ(got, Decimal::fromString(a.amount));
        }
    }
    // ofxAmountFault tells why ofxAmount gives nothing, and None goes with an amount that can be
    // read. The texts are taken from the table above, so the two functions must agree on them.
    EXPECT_EQ(ofxAmountFault("-0000000000001.2550"), OfxAmountFault::FractionOfCent);
    EXPECT_EQ(ofxAmountFault("+00000000000115.8300"), OfxAmountFault::None);
    EXPECT_EQ(ofxAmountFault("99999999999999"), OfxAmountFault::TooLarge);
    EXPECT_EQ(ofxAmountFault("1.2.3"), OfxAmountFault::NotANumber);
    // Leading zeros are dropped, so that "001001" from a bank can match the check number "1001".
    EXPECT_EQ(statementCheckNumber("000123"), "123");
    // A number of zeros alone has nothing left once they are dropped, and counts as no check
    // number, as the empty text below does.
    EXPECT_EQ(statementCheckNumber("0000"), "n/a");
    EXPECT_EQ(statementCheckNumber(""), "n/a");
    // A number with a letter in it is kept as it stands.
    EXPECT_EQ(statementCheckNumber("A12"), "A12");
}

}  // namespace
