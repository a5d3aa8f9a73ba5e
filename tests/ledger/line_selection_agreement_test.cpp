// A line selection selects the same lines whichever way it is read: through a view (its text
// compiled to SQL) and by its check of each line in memory. The selections are those the reports
// build from random limit sets, over random lines whose texts differ in letter case and blanks.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "data/gltrans.h"
#include "ledger/line_selection.h"
#include "reports/balances/check_register_lines.h"
#include "reports/transactions/ledger_line_filter.h"
#include "reports/transactions/proof_line_limits.h"
#include "runtime/records/database.h"
#include "runtime/records/file_error.h"
#include "runtime/records/local_record.h"
#include "runtime/records/view.h"
#include "support/scratch_folder.h"

namespace {

using qrv::GLLIMITSRecord;
using qrv::GLTRANSBRecord;
using qrv::GLTRANSRecord;
using qrv::LineCheck;
using qrv::LineSelection;

// One seeded generator feeds all the test data, so the same seed gives the same run with the same
// standard library. Each draw moves the generator on: adding, dropping or reordering one changes
// all the data drawn after it.
class Pick {
public:
    explicit Pick(unsigned seed) : rng_(seed) {}
    // Both ends belong to the range, and from must not exceed to.
    int number(int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng_); }
    bool chance(int percent) { return number(1, 100) <= percent; }
    // The index runs from 0 to size - 1, so the list must not be empty. The returned pointer stays
    // valid after the list is gone because the options are string literals.
    const char* oneOf(std::initializer_list<const char*> options) {
        return *(options.begin() + number(0, int(options.size()) - 1));
    }
    qrv::Decimal amount() {
        return qrv::Decimal::fromString(oneOf({"0", "12.50", "-3.25", "99.99", "100", "1000.01"}));
    }
    // 1000A and 1000a differ in letter case alone, and one value holds a blank inside, so a
    // comparison that SQL and the in-memory check make differently shows up as a disagreement.
    const char* account() { return oneOf({"1000", "1000A", "1000a", "1999", "2000", "abc", "", "10 01"}); }
    const char* journal() { return oneOf({"A/P", "a/p", "C/R", "G/J", "P/R", ""}); }
    const char* job() { return oneOf({"J100", "j150", "J200", ""}); }
    const char* costCode() { return oneOf({"0000000000", "00", "0100", "0", " 00", ""}); }
    const char* costType() { return oneOf({"L", "m", "S", "E", "G", "B", ""}); }
    const char* equipment() { return oneOf({"EQ1", "eq2", ""}); }
    const char* check() { return oneOf({"1001", "1002", "abc", "99", ""}); }

private:
    std::mt19937 rng_;
};

// Random lines of record type R, numbered from 1; a posted line also gets its check, status,
// subsidiary and description.
template <class R>
std::vector<R> randomLines(Pick& p) {
    // The lines get the record numbers 1 to 160, the span from which randomSet draws its reference
    // limits, so those limits fall among real lines.
    std::vector<R> lines(160);
    for (size_t i = 0; i < lines.size(); ++i) {
        R& l = lines[i];
        l.AccountNumber = p.account();
        l.JournalID = p.journal();
        l.JournalNo = p.number(0, 4);
        l.JobID = p.job();
        l.CostCode = p.costCode();
        l.CostType = p.costType();
        l.EquipmentID = p.equipment();
        l.CostCategory = p.oneOf({"C1", "c2", ""});
        const int period = p.number(0, 13);
        // One of five dates, 80000 to 80040 in steps of ten. randomSet draws its date limits from
        // the same five, so a limit often equals a line's date and the ends of the range get
        // tested.
        const qrv::Date date(80000 + p.number(0, 4) * 10);
        // The two record types spell their fields differently. if constexpr discards the branch
        // that does not fit R, which would otherwise fail to compile.
        if constexpr (std::is_same_v<R, GLTRANSRecord>) {
            l.RecordID = uint32_t(i + 1);
            l.FiscalPeriod = period;
            l.TransDate = date;
            l.Amount = p.amount();
            l.Posted = p.chance(80) ? 1 : 0;
            l.CheckNo = p.check();
            l.ClearedStatus = p.oneOf({"C", "m", "N", "n", ""});
            l.SubsidiaryID = p.oneOf({"J", "j", "E", ""});
            l.Description = p.oneOf({"Instant Check to Smith", "  Instant Check to Jones", "Rent", ""});
        } else {
            l.RECORDID = uint32_t(i + 1);
            l.FISCALPERIOD = period;
            l.TRANSDATE = date;
            l.AMOUNT = p.amount();
        }
    }
    return lines;
}

// Limits are drawn whether or not their switch is on, so a range that is switched off still holds
// values, and both readings must treat them alike.
GLLIMITSRecord randomSet(Pick& p) {
    GLLIMITSRecord s;
    // The two limits are drawn independently, so the lower one may exceed the upper. In about 30
    // of 100 draws the upper one is the type's default value instead, which gives ranges such as 5
    // to 0 or "1000" to an empty text.
    auto bounds = [&](auto& from, auto& to, auto pick) {
        from = pick();
        to = p.chance(30) ? decltype(pick())() : pick();
    };
    s.SELECTEDFP = p.chance(30);
    bounds(s.FPFROM, s.FPTO, [&] { return p.number(0, 13); });
    s.SELECTEDDATES = p.chance(30);
    bounds(s.DATEFROM, s.DATETO, [&] { return qrv::Date(80000 + p.number(0, 4) * 10); });
    s.SELECTEDREF = p.chance(20);
    bounds(s.REFFROM, s.REFTO, [&] { return uint32_t(p.number(0, 160)); });
    s.SELECTEDAMOUNTS = p.chance(30);
    bounds(s.AMOUNTFROM, s.AMOUNTTO, [&] { return p.amount(); });
    // Unlike the yes-or-no switches around it, this one is drawn from three values: 0, 1 and 2.
    s.SELECTEDACCOUNTS = uint8_t(p.number(0, 2));
    bounds(s.AccountFrom, s.AccountTo, [&] { return std::string(p.account()); });
    s.SELECTEDCHECKS = p.chance(30);
    bounds(s.CheckFrom, s.CheckTo, [&] { return std::string(p.check()); });
    s.INCLUDECLEARED = p.chance(50);
    s.INCLUDEMARKED = p.chance(50);
    s.INCLUDEOUTSTANDING = p.chance(50);
    s.SELECTEDJOBS = p.chance(30);
    bounds(s.JobFrom, s.JobTo, [&] { return std::string(p.job()); });
    bounds(s.CostCodeFrom, s.CostCodeTo, [&] { return std::string(p.costCode()); });
    // With each flag on in 80 of 100 draws, all seven are on in about 21 of 100 sets (0.8 to the
    // seventh power); the other sets leave out at least one type.
    for (auto flag : {&GLLIMITSRecord::TYPEL, &GLLIMITSRecord::TYPEM, &GLLIMITSRecord::TYPES, &GLLIMITSRecord::TYPEE,
                      &GLLIMITSRecord::TYPEG, &GLLIMITSRecord::TYPEB, &GLLIMITSRecord::TYPEINCOME})
        s.*flag = p.chance(80);
    s.NOJOBS = p.chance(15);
    s.NOEQUIPMENT = p.chance(15);
    s.SELECTEDEQUIPMENT = p.chance(25);
    bounds(s.EQFrom, s.EQTo, [&] { return std::string(p.equipment()); });
    bounds(s.CategoryFrom, s.CategoryTo, [&] { return std::string(p.oneOf({"C1", "c2", ""})); });
    // Besides plain lists, the choices hold two journals run together without a comma, a trailing
    // comma with a blank, and a mere fragment of a journal name. Both readings must agree on these
    // too.
    s.JournalType = p.chance(60) ? "" : p.oneOf({"A/P", "a/p,C/R", "G/JA/P", "C/R, ", "P/R,G/J", "/P,"});
    s.SELECTEDJOURNALS = p.chance(20);
    bounds(s.JOURNALFROM, s.JOURNALTO, [&] { return p.number(0, 4); });
    s.TRIALBALTYPE = p.oneOf({"", "J", "E", "A"});
    return s;
}

// The lines a view reads with the selection, and the lines its check passes.
template <class R>
void expectAgreement(const LineSelection& selection, const std::vector<R>& lines, const std::string& what,
                     std::set<std::set<uint32_t>>& outcomes) {
    auto id = [](const R& r) {
        if constexpr (std::is_same_v<R, GLTRANSRecord>) return r.RecordID;
        else return r.RECORDID;
    };
    std::set<uint32_t> read;
    {
        // The view fills this record on each successful next(), so the id is taken from it right
        // after the call.
        R buffer;
        qrv::View v(buffer);
        v.setOrder(selection.key.empty() ? "KEYRECORDID" : selection.key);
        selection.bindTo(v.names());
        v.setFilter(selection.text);
        // Reading stops at the first nonzero code, and that code must be RecordNotAvailable. Any
        // other code, from reset() or next(), fails the test, so a filter that SQL refuses cannot
        // pass for one that selects few lines.
        int rc = v.reset();
        while (rc == 0 && (rc = v.next()) == 0) read.insert(id(buffer));
        EXPECT_EQ(rc, qrv::FileErrorCode::RecordNotAvailable) << what;
        v.close();
    }
    std::set<uint32_t> checked;
    LineCheck<R> check(selection);
    for (const R& line : lines)
        if (check.passes(line)) checked.insert(id(line));
    // Sets are compared, so the order in which the view reads the lines does not matter. On
    // failure the selection's text is printed with the number of the limit set.
    EXPECT_EQ(read, checked) << what << "\n  " << selection.text;
    // Keeps the distinct results; the test counts them at its end to see that the selections
    // differ.
    outcomes.insert(checked);
}

template <class R>
void store(const std::vector<R>& lines) {
    qrv::LocalRecord<R> row;
    for (const R& line : lines) {
        row.rec = line;
        ASSERT_EQ(row.file().tryInsert(), 0) << row.file().errorText();
    }
}

TEST(LineSelectionAgreement, TheViewReadsWhatTheCheckPasses) {
    qrv::test::ScratchFolder folder;
    qrv::setDataFolder(folder.path().string());
    Pick p(4907);
    // The same vectors are stored in the files and kept in memory, so both readings work on
    // identical lines.
    const std::vector<GLTRANSRecord> posted = randomLines<GLTRANSRecord>(p);
    const std::vector<GLTRANSBRecord> unposted = randomLines<GLTRANSBRecord>(p);
    store(posted);
    store(unposted);
    std::set<std::set<uint32_t>> listings, registers, checks, proofs;
    for (int i = 0; i < 150; ++i) {
        const GLLIMITSRecord s = randomSet(p);
        // The two accounts may be equal or empty. They go to the listing's filter alone.
        const std::vector<std::string> listed{p.account(), p.account()};
        const std::string what = "set " + std::to_string(i);
        expectAgreement(qrv::ledgerLineFilter(s, listed, std::nullopt), posted, what + " listing", listings);
        expectAgreement(qrv::registerFilter(s), posted, what + " register", registers);
        expectAgreement(qrv::checkLineSelection(s), posted, what + " cash disbursements", checks);
        expectAgreement(qrv::proofLineSelection(s), unposted, what + " proof", proofs);
    }
    // The sets must tell lines apart, not select all or none.
    EXPECT_GE(listings.size(), 40u);
    // Agreement alone would also hold for selections that ignore their limits, but those would
    // give one result for all 150 sets.
    EXPECT_GE(registers.size(), 40u);
    EXPECT_GE(checks.size(), 20u);
    EXPECT_GE(proofs.size(), 40u);
    // The data folder is a global setting, so it is cleared before later tests run.
    qrv::setDataFolder("");
}

}  // namespace
