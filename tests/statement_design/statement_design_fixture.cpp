/*
 * Builds a small company in a scratch folder and reads it back as text, so that tests can compare
 * whole lists of line items and members. The writers and readers go through records of their own
 * and leave the program's shared buffers alone; only the form opener fills one, because the form
 * works from it. SetUp must run first, since it points the data and control folders at the scratch
 * folder before any record is opened. The switches live twice, in the set-up record and in process
 * globals, and both are written together.
 */
#include "tests/statement_design/statement_design_fixture.h"

#include <algorithm>

#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/systems.h"
#include "ledger/balance_rows.h"
#include "ledger/statement_model_check.h"
#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "statement_design/design_state.h"
#include "suite/services/session_globals.h"
#include "support/ledger_company.h"

namespace qrvtest {

using namespace qrv;

void StatementDesignTest::SetUp() {
    setDataFolder(folder.path().string());
    setControlFolder(folder.path().string());
    USERID.set(Str<3>("ABC"));
    GLO_LOGUSERACTIVITY = 0;
    // Periods 1 and 2 are the whole calendar. A failed insert returns here, so no set-up record
    // would be written either.
    for (uint16_t n = 1; n <= 2; ++n) {
        LocalRecord<GLFISCALRecord> p;
        p.rec.FiscalPeriod = n;
        p.rec.Description = "Period " + std::to_string(n);
        ASSERT_EQ(p.file().tryInsert(), 0);
    }
    writeSetup({});
}

// The globals outlive the fixture object, so each goes back to its starting value, which for
// FirstIncomeGroup is a named constant and not 0. The files are closed while the scratch folder
// still exists: the folder member is destroyed only after TearDown.
void StatementDesignTest::TearDown() {
    CurrentFormat = 0;
    FirstFormatAdded = 0;
    NewItemSortID = 0;
    FirstIncomeGroup = kFirstIncomeGroupAtLoad;
    MULTIPLESTATEMENTS = 0;
    DEPARTMENTSEGMENT = 0;
    for (FileManager* f : {&access(GLG), &access(GLGM), &access(GLS), &access(GLD), &access(GLDM), &access(GLCF),
                           &access(GLM), &access(GLBAL), &access(GLF), &access(SYS)})
        f->close();
    access(GLGROUPLOOKUPDescriptor(), &GLG1).close();
    access(GLMASTERALIASDescriptor(), &GLM1).close();
}

// May be called again in a test to change the switches: the first call inserts the set-up record,
// later ones update that same record.
void StatementDesignTest::writeSetup(const CompanySwitches& s) {
    LocalRecord<SYSTEMSRecord> sys;
    sys.file().setRecordOrder();
    // Reading the first row also loads it into the buffer, so an update keeps the fields not
    // assigned below.
    const bool stored = sys.file().tryNext() == 0;
    sys.rec.MultipleStatements = s.multipleFormats ? 1 : 0;
    sys.rec.UseDepartments = s.departments ? 1 : 0;
    sys.rec.DepartmentSegment = s.departmentSegment;
    sys.rec.SegmentLength1 = s.segments[0];
    sys.rec.SegmentLength2 = s.segments[1];
    sys.rec.SegmentLength3 = s.segments[2];
    ASSERT_EQ(stored ? sys.file().tryUpdate() : sys.file().tryInsert(), 0);
    MULTIPLESTATEMENTS = s.multipleFormats ? 1 : 0;
    // The global is 1 only with departments on and segment 2 or 3. With departments on and segment
    // 1, the record stores 1 while the global stays 0.
    DEPARTMENTSEGMENT = s.departments && (s.departmentSegment == 2 || s.departmentSegment == 3) ? 1 : 0;
    ACCNUMLEN.set(std::array<uint8_t, 3>{s.segments[0], s.segments[1], s.segments[2]});
}

void StatementDesignTest::addAccount(const std::string& number, const std::string& description, const char* type,
                                     const char* beginning) {
    qrvtest::seedAccount({.number = number, .description = description, .type = type, .beginningBalance = beginning});
}

void StatementDesignTest::addFormat(uint16_t id, const std::string& description, uint8_t multiCompany) {
    LocalRecord<GLSTMTRecord> f;
    f.rec.StatementID = id;
    f.rec.Description = description;
    f.rec.MultiCompany = multiCompany;
    ASSERT_EQ(f.file().tryInsert(), 0);
}

void StatementDesignTest::addDepartment(const std::string& id, const std::string& description) {
    LocalRecord<GLDEPRecord> d;
    d.rec.DepartmentID = id;
    d.rec.Description = description;
    ASSERT_EQ(d.file().tryInsert(), 0);
}

// The group number is not set here; the one returned is what the record holds after the insert.
// EXPECT is used because ASSERT cannot return from a function with a value.
uint16_t StatementDesignTest::addItem(const Item& i) {
    LocalRecord<GLGROUPRecord> g;
    g.rec.StatementID = i.format;
    g.rec.TYPE = i.type;
    g.rec.Description = i.description;
    g.rec.SortID = i.sort;
    g.rec.STATEMENTSTART = i.incomeStart;
    g.rec.DepartmentID = i.department;
    g.rec.PrintAllDepartments = i.printAll;
    g.rec.AccountNumber = i.account;
    g.rec.CREDITDEBIT = i.creditDebit;
    g.rec.HEADINGTYPE = i.headingType;
    EXPECT_EQ(g.file().tryInsert(), 0);
    return g.rec.GROUPID;
}

void StatementDesignTest::addMember(uint16_t group, const std::string& account) {
    LocalRecord<GLGRPMEMRecord> m;
    m.rec.GROUPID = group;
    m.rec.TYPE = "A";
    m.rec.MemberAccount = account;
    ASSERT_EQ(m.file().tryInsert(), 0);
}

// Type "I" rows name another line item by its number in MEMBERGROUP, where type "A" rows name an
// account; membersOf tells them apart by that type.
void StatementDesignTest::addItemMember(uint16_t group, uint16_t member) {
    LocalRecord<GLGRPMEMRecord> m;
    m.rec.GROUPID = group;
    m.rec.TYPE = "I";
    m.rec.MEMBERGROUP = member;
    ASSERT_EQ(m.file().tryInsert(), 0);
}

void StatementDesignTest::addConsolidationRow(uint16_t group, uint16_t member) {
    LocalRecord<GLDEPMEMRecord> d;
    d.rec.GROUPID = group;
    d.rec.MemberType = "I";
    d.rec.MemberGroup = member;
    ASSERT_EQ(d.file().tryInsert(), 0);
}

// The account is written twice, on the item itself and as its member row. After addSingle(1,
// "1000", "Cash"), itemsOf(1) holds "S Cash" and membersOf the returned number gives "A 1000".
uint16_t StatementDesignTest::addSingle(uint16_t format, const std::string& account, const std::string& description,
                                        uint16_t sort) {
    const uint16_t g =
        addItem({.format = format, .type = "S", .description = description, .sort = sort, .account = account});
    addMember(g, account);
    return g;
}

GLGROUPRecord StatementDesignTest::item(uint16_t group) {
    LocalRecord<GLGROUPRecord> g;
    g.rec.GROUPID = group;
    // A missing number fails the test but does not stop it; a record is still returned.
    EXPECT_EQ(g.file().tryFetch("KEYGROUPID"), 0) << "no line item " << group;
    return g.rec;
}

std::vector<std::string> StatementDesignTest::itemsOf(uint16_t format) {
    std::vector<std::string> out;
    LocalRecord<GLGROUPRecord> g;
    g.file().set("KeySortID");
    // The walk covers the whole file and filters, since it may not stop at the first item of
    // another format.
    while (g.file().tryNext() == 0)
        if (g.rec.StatementID == format) out.push_back(g.rec.TYPE.str() + " " + g.rec.Description.str());
    return out;
}

std::vector<std::string> StatementDesignTest::fileOrder() {
    std::vector<std::string> out;
    LocalRecord<GLGROUPRecord> g;
    g.file().set("KeySortID");
    while (g.file().tryNext() == 0)
        out.push_back(std::to_string(g.rec.StatementID) + ":" + g.rec.TYPE.str() + " " + g.rec.Description.str() + "@" +
                      std::to_string(g.rec.SortID));
    return out;
}

std::vector<std::string> StatementDesignTest::membersOf(uint16_t group) {
    std::vector<std::string> out;
    LocalRecord<GLGRPMEMRecord> m;
    m.rec.GROUPID = group;
    // The group must be in the record before this call, which positions by it. Rows of one group
    // are adjacent in this key, so the loop ends at the first row of another.
    m.file().setAt("KEYGROUPID");
    while (m.file().tryNext() == 0 && m.rec.GROUPID == group) {
        if (m.rec.TYPE == "A") out.push_back("A " + m.rec.MemberAccount.str());
        else {
            // A separate record does the lookup, so the loop keeps its place. A member whose item
            // does not exist shows as "I ?".
            LocalRecord<GLGROUPRecord> g;
            g.rec.GROUPID = m.rec.MEMBERGROUP;
            out.push_back("I " + (g.file().tryFetch("KEYGROUPID") == 0 ? g.rec.Description.str() : std::string("?")));
        }
    }
    return out;
}

std::vector<std::string> StatementDesignTest::consolidationOf(uint16_t group) {
    std::vector<std::string> out;
    LocalRecord<GLDEPMEMRecord> d;
    d.rec.GROUPID = group;
    d.file().setAt("KEYGROUPID");
    while (d.file().tryNext() == 0 && d.rec.GROUPID == group) {
        LocalRecord<GLGROUPRecord> g;
        g.rec.GROUPID = d.rec.MemberGroup;
        // Shows the bare description, without the "I " prefix membersOf gives, and "?" where the
        // gathered item does not exist.
        out.push_back(g.file().tryFetch("KEYGROUPID") == 0 ? g.rec.Description.str() : std::string("?"));
    }
    return out;
}

void StatementDesignTest::expectModelHolds() {
    const std::vector<std::string> breaches = statementModelBreaches();
    // Prints the breaches themselves on failure, not just that there were some.
    EXPECT_TRUE(breaches.empty()) << ::testing::PrintToString(breaches);
}

std::vector<std::string> StatementDesignTest::column(const TestDriver& ui, const char* list, int col) {
    std::vector<std::string> out;
    // List rows count from 1, so the last row is rowCount itself.
    for (int r = 1; r <= ui.rowCount(list); ++r) out.push_back(ui.cell(list, r, col));
    return out;
}

std::vector<std::string> StatementDesignTest::textsOf(const TestDriver& ui, std::initializer_list<ControlKind> kinds) {
    std::vector<std::string> out;
    // Controls are chosen by kind alone; whether they are visible is not looked at.
    for (const auto& c : ui.window().controls())
        if (std::find(kinds.begin(), kinds.end(), c->kind()) != kinds.end()) out.push_back(c->text());
    return out;
}

TestDriver StatementDesignTest::viewLineItem(void (*form)(), uint16_t group) {
    return TestDriver::start(
        [form, group] {
            GLG.GROUPID = group;
            access(GLG).tryFetch("KEYGROUPID");
            form();
        },
        ViewRecord);
}

}  // namespace qrvtest
