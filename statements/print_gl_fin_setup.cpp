// PRINTGLFINSETUP: "Financial Statement Setup", the design of a statement format: every line item
// in statement order with its properties, each followed by its members (the accounts and the line
// items it includes). With several formats kept it lists the set's format, named in the heading;
// with one it lists the line items of every format.
#include "statements/statement_procedures.h"

#include "data/glstmt.h"
#include "frame/listing_frame.h"
#include "frame/report_run.h"
#include "ledger/statement_format.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "statements/statement_options.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr const char* kSetupTitle = "Financial Statement Setup";
// Height of one printed row. The line item band is 30 units taller and sets its cells 30 down,
// which leaves a gap above a line item, while member rows follow without one.
constexpr int kSetupLine = 150;
constexpr int kRowOne = 410;

// One column of the listing: the control name, two stacked titles and the horizontal place shared
// by title and cell. A table row that leaves out the last value is aligned left.
struct SetupColumn {
    const char* name;
    const char* first;  // the upper title row
    const char* second;
    int x, width;
    TextAlign align = TextAlign::Left;
};
// layout picks these rows by index, 0 to 11, to pair them with a field of the line item, so a row
// inserted or moved here needs the same change in its cell calls. The last column ends at 6700 +
// 380 = 7080, just left of the member columns.
constexpr SetupColumn kColumns[] = {
    {"?GLG:GROUPID", "Group", "I.D.", 0, 450, TextAlign::Right},
    {"?GLG:Description", "", "Description", 520, 2300},
    {"?GLG:CREDITDEBIT", "", "D/C", 2850, 250},
    {"?GLG:SortID", "", "Sort", 3100, 350, TextAlign::Right},
    {"?GLG:INDENT", "", "Indent", 3480, 380, TextAlign::Right},
    {"?Type", "", "Type", 3920, 300},
    {"?GLG:AccountNumber", "Displayed", "Account", 4250, 800},
    {"?GLG:DepartmentID", "", "Dept.", 5080, 380},
    {"?AllDepartments", "Print", "on all Dept", 5480, 520},
    {"?ConsolidatedTotal", "Con.", "Total", 6020, 300},
    {"?IncomeStart", "Income", "Start", 6340, 340},
    {"?GLG:StatementID", "", "Stmt ID", 6700, 380, TextAlign::Right},
};
// Members print in a band of their own below their line item, but at places right of its columns,
// so both kinds of row share one heading. layout uses these rows by index too.
constexpr SetupColumn kMemberColumns[] = {
    {"?GLGM:MEMBERGROUP", "Included Group", "I.D.s", 7100, 250, TextAlign::Right},
    {"?GLGM:TYPE", "", "Type", 7380, 150},
    {"?GLGM:MemberAccount", "", "G/L Account", 7530, 470},
};

std::string mark(bool on) { return on ? "X" : ""; }

// print copies a record into g_ or m_ and then prints the band whose cells read that copy. The
// cells capture this object, so it has to outlive the run that prints them.
class DesignListing : public LimitSetReport {
public:
    void layout(Report& r) override {
        // The band is fetched, not added, so it must exist before layout runs. The format name
        // goes through a getter because print is what fills it in.
        ReportBand& header = r.band("Header");
        header.add({.name = "?GLS:Description",
                    .at = {0, 220, 1500, 200},
                    .use = [this] { return Value(formatName_); },
                    .font = kListingFont});
        for (const SetupColumn* table : {kColumns, kMemberColumns}) {
            // Inside the loop a table is a bare pointer without a length, so the count is chosen
            // by comparing it with kColumns. A third table would need its own case here.
            const size_t count = table == kColumns ? std::size(kColumns) : std::size(kMemberColumns);
            for (size_t i = 0; i < count; ++i) {
                const SetupColumn& c = table[i];
                // Columns without an upper title get no control for it. The others get 200 units
                // more than the column, so "Included Group" has 450 over a column 250 wide.
                if (*c.first)
                    header.add({.name = std::string(c.name) + ":Title1",
                                .at = {c.x, kRowOne, c.width + 200, 110},
                                .text = c.first,
                                .font = {.face = "Arial", .size = 7, .bold = true},
                                .align = c.align});
                addListingHeading(r, std::string(c.name) + ":Title2", c.second, c.x, c.width, c.align);
            }
        }
        ReportBand& item = r.addBand(BandKind::Detail, "LineItem", {0, 0, kListingWidth, kSetupLine + 30});
        auto cell = [&](ReportBand& b, const SetupColumn& c, std::function<Value()> use, std::string picture = {}) {
            b.add({.name = c.name,
                   .at = {c.x, 30, c.width, kSetupLine},
                   .picture = std::move(picture),
                   .use = std::move(use),
                   .font = kListingFont,
                   .align = c.align});
        };
        cell(
            item, kColumns[0], [this] { return Value(static_cast<long long>(g_.GROUPID)); }, "@n6_");
        cell(item, kColumns[1], [this] { return Value(clip(g_.Description.str())); });
        cell(item, kColumns[2], [this] { return Value(clip(g_.CREDITDEBIT.str())); });
        cell(
            item, kColumns[3], [this] { return Value(static_cast<long long>(g_.SortID)); }, "@n6_");
        cell(
            item, kColumns[4], [this] { return Value(static_cast<long long>(g_.INDENT)); }, "@n6_B");
        cell(item, kColumns[5], [this] { return Value(clip(g_.TYPE.str() + " " + g_.HEADINGTYPE.str())); });
        cell(item, kColumns[6], [this] { return Value(clip(g_.AccountNumber.str())); });
        cell(item, kColumns[7], [this] { return Value(clip(g_.DepartmentID.str())); });
        cell(item, kColumns[8], [this] { return Value(mark(g_.PrintAllDepartments == 1)); });
        cell(item, kColumns[9], [this] { return Value(mark(g_.ConsolidatedTotal == 1)); });
        cell(item, kColumns[10], [this] { return Value(mark(g_.STATEMENTSTART == 1)); });
        cell(
            item, kColumns[11], [this] { return Value(static_cast<long long>(g_.StatementID)); }, "@n6_B");
        ReportBand& member = r.addBand(BandKind::Detail, "Member", {0, 0, kListingWidth, kSetupLine});
        member.add({.name = kMemberColumns[0].name,
                    .at = {kMemberColumns[0].x, 0, kMemberColumns[0].width, kSetupLine},
                    .picture = "@n_6",
                    .use = [this] { return Value(static_cast<long long>(m_.MEMBERGROUP)); },
                    .font = kListingFont,
                    .align = TextAlign::Right});
        member.add({.name = kMemberColumns[1].name,
                    .at = {kMemberColumns[1].x, 0, kMemberColumns[1].width, kSetupLine},
                    .use = [this] { return Value(clip(m_.TYPE.str())); },
                    .font = kListingFont});
        member.add({.name = kMemberColumns[2].name,
                    .at = {kMemberColumns[2].x, 0, kMemberColumns[2].width, kSetupLine},
                    .use = [this] { return Value(clip(m_.MemberAccount.str())); },
                    .font = kListingFont});
    }

    void print(ReportRun& run) override {
        const CompanyStatementSetup company = readCompanyStatementSetup();
        const GLLIMITSRecord& set = run.limits();
        // Cleared first so that the name stays empty when one format is kept or when the set's
        // format is not found.
        formatName_.clear();
        if (company.multipleStatements) {
            LocalRecord<GLSTMTRecord> s;
            // The set's TYPEINCOME holds the StatementID of the format to list; the same value
            // filters the line items below.
            s.rec.StatementID = set.TYPEINCOME;
            if (s.file().tryFetch("KEYSTATEMENTID") == 0) formatName_ = clip(s.rec.Description.str());
        }
        run.setTitle(kSetupTitle, formatName_);
        // The tabs set the upper titles over the lower ones: six tabs put "Displayed" in the
        // seventh field, above "Account", and "Included" lands in the thirteenth, above "Group
        // IDs".
        run.exportRow("Group\t\t\t\t\t\tDisplayed\t\tPrint on\tCon\tIncome\t\tIncluded");
        run.exportRow(
            "I.D.\tDescription\tD/C\tSort\tIndent\tType\tAccount\tDept.\tAll Dept.\tTotal\tStart\tStmt ID\tGroup "
            "IDs\tType\tG/L Account");
        LocalRecord<GLGROUPRecord> g;
        // Reading by this key gives the line items in sort order, across the formats.
        g.file().set("KeySortID");
        while (g.file().tryNext() == 0) {
            // Items of other formats may lie between the wanted ones in this key, so they are
            // skipped and the reading goes on to the end of the file.
            if (company.multipleStatements && g.rec.StatementID != set.TYPEINCOME) continue;
            // The copy has to come before the print, because the cells of the band read g_ and not
            // the local record.
            g_ = g.rec;
            run.report().print("LineItem");
            run.exportRow(std::to_string(g_.GROUPID) + "\t" + clip(g_.Description.str()) + "\t" +
                          clip(g_.CREDITDEBIT.str()) + "\t" + std::to_string(g_.SortID) + "\t" +
                          std::to_string(g_.INDENT) + "\t" + g_.TYPE.str() + " " + g_.HEADINGTYPE.str() + "\t" +
                          clip(g_.AccountNumber.str()) + "\t" + clip(g_.DepartmentID.str()) + "\t" +
                          mark(g_.PrintAllDepartments == 1) + "\t" + mark(g_.ConsolidatedTotal == 1) + "\t" +
                          mark(g_.STATEMENTSTART == 1) + "\t" + std::to_string(g_.StatementID));
            LocalRecord<GLGRPMEMRecord> m;
            // The key value is filled in before setAt, so reading starts at this line item's
            // members. The loop stops at the first record of another group, and a line item
            // without members prints just its own row.
            m.rec.GROUPID = g_.GROUPID;
            m.file().setAt("KEYGROUPID");
            while (m.file().tryNext() == 0 && m.rec.GROUPID == g_.GROUPID) {
                m_ = m.rec;
                run.report().print("Member");
                // Twelve tabs skip the twelve line item fields, so the member's values start in
                // the thirteenth field, under "Group IDs".
                run.exportRow(std::string(12, '\t') + std::to_string(m_.MEMBERGROUP) + "\t" + m_.TYPE.str() + "\t" +
                              clip(m_.MemberAccount.str()));
            }
        }
    }

private:
    std::string formatName_;
    GLGROUPRecord g_;
    GLGRPMEMRecord m_;
};

}  // namespace

void PrintGLFinSetup() {
    // Declared ahead of the run because the run works on this object until run() returns.
    DesignListing listing;
    ReportRun({.procedureName = "PrintGLFinSetup",
               .pdfName = kSetupTitle,
               .landscapeFactor = 0,
               .scanOrder = LimitScanOrder::ByLimitId,
               .departmentLine = false,
               .limitFooter = false,
               .previewTextFile = false,
               .cancelDefaultsToNo = true},
              listing)
        .run();
}

QRV_REGISTER_PROCEDURE("PRINTGLFINSETUP", &PrintGLFinSetup);

}  // namespace qrv
