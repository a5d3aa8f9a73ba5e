// The statement reader on files broken at random (a fixed seed, a bounded number of runs): every
// one gives statements or an error naming why, and never a crash or a sanitizer report.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "bankrec/statement_file_reader.h"
#include "tests/bankrec/bank_company.h"

namespace {

using namespace qrv;

// Takes its own copy of the text, so the caller's seed stays whole, and applies a chain of random
// edits, each working on the result of the one before. All randomness comes from the passed
// generator, which moves on with each call.
std::string mutated(std::string s, std::mt19937& random) {
    static const std::vector<std::string> pieces = {
        "<STMTTRN>",  "</STMTTRN>", "<LEDGERBAL>", "</STMTRS>", "<BALAMT>",
        "<DTPOSTED>", "&amp;",      "&#",          "<",         ">",
        "\r",         "\n",         "\0",          "\xFF",      "<?OFX OFXHEADER=\"200\"?>",
        "<!DOCTYPE",  "]]>",        "-",           "."};
    const int edits = 1 + static_cast<int>(random() % 8);
    // An earlier erase or cut at position 0 can leave nothing, and the modulo by the size below
    // would then divide by zero.
    for (int i = 0; i < edits && !s.empty(); ++i) {
        const size_t at = random() % s.size();
        switch (random() % 5) {
            case 0: s[at] = static_cast<char>(random() % 256); break;
            case 1: s.insert(at, pieces[random() % pieces.size()]); break;
            // The length is 1 to 40, and erase stops at the end of the string: at position 95 of
            // 100, a length of 40 removes 5 characters.
            case 2: s.erase(at, 1 + random() % 40); break;
            case 3: s.resize(at); break;
            // substr makes a separate copy first, so a stretch of the text can be repeated inside
            // itself.
            default: s.insert(at, s.substr(random() % s.size(), 1 + random() % 200)); break;
        }
    }
    return s;
}

TEST(StatementFileMutation, EveryBrokenFileGivesStatementsOrAReason) {
    const std::string transactions = qrvtest::sgmlTransaction("20240105", "-200.00", "F1", "1001") +
                                     qrvtest::sgmlTransaction("20240110", "500.00", "F2");
    // The body on one line, every value closed.
    std::string oneLine =
        "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<OFX><BANKMSGSRSV1><STMTTRNRS>"
        "<STMTRS><BANKACCTFROM><ACCTID>1</ACCTID></BANKACCTFROM><BANKTRANLIST><DTSTART>20240101</DTSTART>"
        "<DTEND>20240131</DTEND><STMTTRN><DTPOSTED>20240102</DTPOSTED><TRNAMT>5</TRNAMT><FITID>A</FITID>"
        "</STMTTRN></BANKTRANLIST><LEDGERBAL><BALAMT>5</BALAMT><DTASOF>20240131</DTASOF></LEDGERBAL>"
        "</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>";
    const std::vector<std::string> seeds = {qrvtest::sgmlStatement(transactions, "1300.00"), oneLine};
    // Both seeds draw from this one generator, so changing the first seed or the run count also
    // changes the second seed's mutations.
    std::mt19937 random(20240131);
    int read = 0, refused = 0;
    for (const std::string& seed : seeds) {
        // An unbroken seed has to read, or refusals of its mutations would say nothing about the
        // damage.
        ASSERT_TRUE(readStatementFile(seed).ok());
        for (int run = 0; run < 1500; ++run) {
            const StatementReading r = readStatementFile(mutated(seed, random));
            if (r.ok()) {
                ++read;
                EXPECT_FALSE(r.file.statements.empty());
            } else {
                ++refused;
                EXPECT_FALSE(r.error.reason.empty());
                // A refusal must not hand back statements gathered before the error.
                EXPECT_TRUE(r.file.statements.empty());
            }
        }
    }
    // Both outcomes must occur, otherwise one branch's checks above would pass without having run.
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
