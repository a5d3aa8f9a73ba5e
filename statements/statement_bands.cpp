/*
 * Draws the pages of the financial statements: balance sheet, income statement, departments side
 * by side, cash flow and the two assignment lists. The constructor lays out the bands on a
 * borrowed report, with controls that read their figures from one shared values buffer at the time
 * of printing. configure then fits pictures, hidden columns and captions to the options, and it
 * finds controls by their names, so those names tie the methods together. print copies a row's
 * values into the buffer, settles the places, visibility and colours that depend on them, and
 * prints the band. configure therefore belongs between construction and the first print.
 */
#include "statements/statement_bands.h"

#include <algorithm>

#include "runtime/values/text.h"
#include "statements/statement_line_text.h"
#include "statements/statement_pictures.h"

namespace qrv {

namespace {

constexpr int kLeft = 400;
constexpr int kWidth = 7700;
constexpr int kTop = 400;
// The body area is 10400 - 400 - 100 = 9900 high, so it ends at 10300, 100 units above the footer.
constexpr int kFooterY = 10400;
constexpr int kLine = 170;
constexpr int kTabStep = 250;  // one indent of a balance-sheet total
constexpr int kAmountWidth = 1300;
// The cash flow's fixed picture. configure passes over the CF bands, so the options for brackets
// and commas do not change it.
constexpr const char* kCashPicture = "@n-15.2";
const ReportFont kBody{.face = "Arial", .size = 8};
const ReportFont kSmall{.face = "Arial", .size = 7};
const ReportFont kBold{.face = "Arial", .size = 8, .bold = true};
const ReportFont kHeading{.face = "Arial", .size = 10, .bold = true};
const ReportFont kLarge{.face = "Arial", .size = 14, .bold = true};

using Getter = std::function<Value()>;

// A text control whose content comes from a getter, called when the value is needed and not when
// the control is made.
ReportControl textAt(std::string name, int x, int w, Getter use, ReportFont font = kBody,
                     TextAlign align = TextAlign::Left, int y = 0) {
    return {.name = std::move(name),
            .at = {x, y, w, kLine},
            .use = std::move(use),
            .font = std::move(font),
            .align = align};
}
// A control with fixed text and no getter. Only text stored this way can be changed to capitals by
// configure.
ReportControl captionAt(std::string name, std::string text, int x, int w, ReportFont font = kBold,
                        TextAlign align = TextAlign::Right, int y = 0) {
    return {.name = std::move(name),
            .at = {x, y, w, kLine},
            .text = std::move(text),
            .font = std::move(font),
            .align = align};
}
// An amount or percent control. Its non-empty picture is what isAmount looks for; the picture
// itself is provisional, replaced by configure or, for the cash flow, by layout.
ReportControl amountAt(std::string name, int x, int w, Getter use, ReportFont font = kBody, int y = 0) {
    return {.name = std::move(name),
            .at = {x, y, w, kLine},
            .picture = "@n-18_.2",
            .use = std::move(use),
            .font = std::move(font),
            .align = TextAlign::Right};
}
// A horizontal rule of no height. Names built from a column's name, such as "?RuleRUNNINGBAL", let
// a rule be hidden or moved along with its figures.
ReportControl ruleAt(std::string name, int x, int w, int y = 0) {
    return {.name = std::move(name), .kind = ReportControlKind::Line, .at = {x, y, w, 0}};
}

bool isCompareBand(const ReportBand& b) {
    return b.name == "INCHEADINGC" || b.name == "INCLINEITEMC" || b.name == "INCTOTALC";
}
// Goes by the name alone, so headings such as "?PERFPPERCENT" match too; callers that want figures
// test isAmount first.
bool isPercent(const ReportControl& c) { return c.name.find("PERCENT") != std::string::npos; }
bool isAmount(const ReportControl& c) { return !c.picture.empty() && c.kind == ReportControlKind::String; }
// The controls of the year-to-date column (its figures, headings and rules).
bool isYearToDate(const ReportControl& c) {
    // Matching part of the name catches the whole column family: "?RUNNINGBAL2", "?RuleBUDGETYEAR"
    // and "?YTDHEADING" all count. A new control with one of these parts in its name would be
    // hidden with the column.
    for (const char* part : {"RUNNINGBAL", "YEAR", "YTD"})
        if (c.name.find(part) != std::string::npos) return true;
    return false;
}

// The department column a control of the department bands shows (?DEP3DESC, ?MC3, ?RuleMC3); 0 none.
int departmentColumnOf(const std::string& name) {
    // Each prefix must stand at the start, so "?RuleMC3" needs its own entry beside "?MC". atoi
    // stops at the first letter, which makes "?DEP3DESC" give 3.
    for (const char* prefix : {"?DEP", "?MC", "?RuleMC"})
        if (name.rfind(prefix, 0) == 0) return std::atoi(name.c_str() + std::string_view(prefix).size());
    return 0;
}

// The columns of a layout: an account number, a description and figures from `x`.
struct Column {
    // Starts with "?", which layout skips with name + 1 when it builds the names of the column's
    // rule and caption.
    const char* name;
    int width;
    Getter use;
    // Chooses the heading over the column; the picture of the figures goes by the control's name
    // instead.
    bool percent;
};

}  // namespace

// These names must agree with the ones layout gives its bands, because print looks a band up by
// them. PAGE has no band: print turns it into a page break first.
const char* StatementBands::bandName(StatementBand band) {
    switch (band) {
        case StatementBand::GroupHeader: return "GROUPHEADER";
        case StatementBand::GroupHeaderCentered: return "GROUPHEADERCENTERED";
        case StatementBand::GroupHeaderCenteredLarge: return "GROUPHEADERCENTEREDLARGE";
        case StatementBand::Space: return "SPACE";
        case StatementBand::Page: return "PAGE";
        case StatementBand::BSLineItem: return "BSLINEITEM";
        case StatementBand::BSTotal: return "BSTOTALS";
        case StatementBand::IncHeading2: return "INCHEADING2";
        case StatementBand::IncLineItem2: return "INCLINEITEM2";
        case StatementBand::IncTotal2: return "INCTOTAL2";
        case StatementBand::IncHeadingC: return "INCHEADINGC";
        case StatementBand::IncLineItemC: return "INCLINEITEMC";
        case StatementBand::IncTotalC: return "INCTOTALC";
        case StatementBand::IncHeading: return "INCHEADING";
        case StatementBand::IncLineItem: return "INCLINEITEM";
        case StatementBand::IncTotal: return "INCTOTAL";
        case StatementBand::MultiHead: return "MULTIHEAD";
        case StatementBand::MultiLine: return "MULTILINE";
        case StatementBand::MultiTotal: return "MULTITOTAL";
        case StatementBand::CFTitle: return "CFTITLE";
        case StatementBand::CFHeader: return "CFHEADER";
        case StatementBand::CFDetail: return "CFDETAIL";
        case StatementBand::CFTotal: return "CFTOTAL";
        case StatementBand::UnassignTitle: return "UNASSIGNTITLE";
        case StatementBand::UnassignDetail: return "UNASSIGNDETAIL";
        case StatementBand::OverAssignTitle: return "OVERASSIGNTITLE";
        case StatementBand::OverAssignDetail: return "OVERASSIGNDETAIL";
    }
    return "";
}

// Keeps a reference to the report, which must outlive this object, and builds the bands at once.
StatementBands::StatementBands(Report& report) : report_(report) { layout(); }

void StatementBands::layout() {
    Report& r = report_;
    r.setPaper(1);
    r.area = {kLeft, kTop, kWidth, kFooterY - kTop - 100};
    // v and a refer to the member v_ and its amounts, so the getters go on working after layout
    // returns and show whatever print copied in last. This holds because print assigns into v_ in
    // place, and it requires that the object is not moved.
    const StatementValues& v = v_;
    const Getter account = [&v] { return Value(v.accountNumber); };
    const Getter description = [&v] { return Value(v.description); };
    const LineAmounts& a = v.amounts;

    ReportBand& footer = r.addBand(BandKind::PageFooter, "FOOTER1", {kLeft, kFooterY, kWidth, 250});
    footer.add(ruleAt("?FooterRule", 0, kWidth));
    footer.add({.name = "?DATETIMESTRING", .at = {0, 40, 4000, kLine}, .font = kSmall});
    r.addBand(BandKind::Detail, "GROUPHEADER", {0, 0, kWidth, 200})
        .add(textAt("?ACCOUNTDESCRIPTION", 0, kWidth, description, kBold));
    r.addBand(BandKind::Detail, "GROUPHEADERCENTERED", {0, 0, kWidth, 230})
        .add(textAt("?ACCOUNTDESCRIPTION", 0, kWidth, description, kHeading, TextAlign::Center));
    ReportBand& large = r.addBand(BandKind::Detail, "GROUPHEADERCENTEREDLARGE", {0, 0, kWidth, 330});
    large.add(textAt("?ACCOUNTDESCRIPTION", 0, kWidth, description, kLarge, TextAlign::Center));
    // textAt makes controls one line high, 170 units; the size 14 heading needs more, so its
    // height is raised afterwards.
    large.controls.back().at.h = 300;
    r.addBand(BandKind::Detail, "SPACE", {0, 0, kWidth, kLine});

    ReportBand& bsLine = r.addBand(BandKind::Detail, "BSLINEITEM", {0, 0, kWidth, kLine});
    bsLine.add(textAt("?ACCOUNTNUMBER", 0, 900, account));
    bsLine.add(textAt("?ACCOUNTDESCRIPTION", 950, 3400, description));
    bsLine.add(amountAt("?RUNNINGBAL", 4400, kAmountWidth, [&a] { return Value(a.runningBal); }));
    ReportBand& bsTotal = r.addBand(BandKind::Detail, "BSTOTALS", {0, 0, kWidth, kLine + 90});
    bsTotal.add(textAt("?ACCOUNTDESCRIPTION", 950, 3400, description, kBold, TextAlign::Left, 30));
    // One rule stands above the amount and two below it, at 220 and 245. placeTotalAmount finds
    // them by these names to move them with the amount and to hide the lower pair.
    bsTotal.add(ruleAt("?TotalRule", 4400, kAmountWidth, 15));
    bsTotal.add(amountAt(
        "?RUNNINGBAL", 4400, kAmountWidth, [&a] { return Value(a.runningBal); }, kBold, 30));
    bsTotal.add(ruleAt("?DoubleRule1", 4400, kAmountWidth, kLine + 50));
    bsTotal.add(ruleAt("?DoubleRule2", 4400, kAmountWidth, kLine + 75));

    // The income statement's three layouts: heading, line and total bands of each.
    const std::vector<Column> plain = {{"?FPAMOUNT", 1200, [&a] { return Value(a.fpAmount); }, false},
                                       {"?FPPERCENT", 700, [&v] { return Value(v.fpPercent); }, true},
                                       {"?RUNNINGBAL", 1200, [&a] { return Value(a.runningBal); }, false},
                                       {"?YEARPERCENT", 700, [&v] { return Value(v.yearPercent); }, true}};
    // The widths add up to 5350, which from x 2350 reaches exactly the band width of 7700. The
    // last percent is 400 and not 450 for that reason, so widening a column here means narrowing
    // another.
    std::vector<Column> compare = {{"?FPAMOUNT", 900, [&a] { return Value(a.fpAmount); }, false},
                                   {"?FPPERCENT", 450, [&v] { return Value(v.fpPercent); }, true},
                                   {"?RUNNINGBAL", 900, [&a] { return Value(a.runningBal); }, false},
                                   {"?YEARPERCENT", 450, [&v] { return Value(v.yearPercent); }, true},
                                   {"?FPAMOUNT2", 900, [&a] { return Value(a.fpAmount2); }, false},
                                   {"?FPPERCENT2", 450, [&v] { return Value(v.fpPercent2); }, true},
                                   {"?RUNNINGBAL2", 900, [&a] { return Value(a.runningBal2); }, false},
                                   {"?YEARPERCENT2", 400, [&v] { return Value(v.yearPercent2); }, true}};
    // Two groups of five columns, period then year, each 3 * 760 + 2 * 330 = 2940 wide. The
    // heading of the year group is placed by that 2940, so the widths and that number have to
    // change together.
    const std::vector<Column> budget = {{"?BUDGETMONTH", 760, [&a] { return Value(a.budgetMonth); }, false},
                                        {"?BFPPERCENT", 330, [&v] { return Value(v.bfpPercent); }, true},
                                        {"?FPAMOUNT", 760, [&a] { return Value(a.fpAmount); }, false},
                                        {"?FPPERCENT", 330, [&v] { return Value(v.fpPercent); }, true},
                                        {"?OVERUNDERMONTH", 760, [&v] { return Value(v.overUnderMonth); }, false},
                                        {"?BUDGETYEAR", 760, [&a] { return Value(a.budgetYear); }, false},
                                        {"?BYEARPERCENT", 330, [&v] { return Value(v.byearPercent); }, true},
                                        {"?RUNNINGBAL", 760, [&a] { return Value(a.runningBal); }, false},
                                        {"?YEARPERCENT", 330, [&v] { return Value(v.yearPercent); }, true},
                                        {"?OVERUNDERYEAR", 760, [&v] { return Value(v.overUnderYear); }, false}};
    // What differs between the three layouts. The columns are held by reference, so the vectors
    // above must live as long as the layouts do.
    struct Layout {
        const char* suffix;
        const std::vector<Column>& columns;
        int descriptionX, figuresX;
        ReportFont font;
    };
    // The suffix completes the band names: "2" gives INCLINEITEM2, "C" gives INCLINEITEMC and an
    // empty one INCLINEITEM. The description takes the room from its own x up to the first figure.
    const Layout layouts[] = {
        {"2", plain, 700, 3900, kBody}, {"C", compare, 580, 2350, kSmall}, {"", budget, 580, 1800, kSmall}};
    for (const Layout& l : layouts) {
        // All three references are used after further bands have been added, so the loop relies on
        // addBand leaving earlier bands where they are.
        ReportBand& line = r.addBand(BandKind::Detail, std::string("INCLINEITEM") + l.suffix, {0, 0, kWidth, kLine});
        ReportBand& total = r.addBand(BandKind::Detail, std::string("INCTOTAL") + l.suffix, {0, 0, kWidth, kLine + 60});
        ReportBand& head =
            r.addBand(BandKind::Detail, std::string("INCHEADING") + l.suffix, {0, 0, kWidth, 2 * kLine + 40});
        line.add(textAt("?ACCOUNTNUMBER", 0, l.descriptionX - 30, account, l.font));
        line.add(textAt("?ACCOUNTDESCRIPTION", l.descriptionX, l.figuresX - l.descriptionX, description, l.font));
        total.add(textAt("?ACCOUNTDESCRIPTION", l.descriptionX, l.figuresX - l.descriptionX, description, kBold,
                         TextAlign::Left, 40));
        head.add(textAt("?ACCOUNTDESCRIPTION", l.descriptionX, l.figuresX - l.descriptionX, description, kBold,
                        TextAlign::Left, kLine));
        int x = l.figuresX;
        for (const Column& c : l.columns) {
            // Line and total use the same control name for a column, so configure treats both the
            // same way. x runs on by each width, which keeps the columns side by side without
            // gaps.
            line.add(amountAt(c.name, x, c.width, c.use, l.font));
            total.add(ruleAt(std::string("?Rule") + (c.name + 1), x, c.width, 20));
            total.add(amountAt(c.name, x, c.width, c.use, kBold, 40));
            x += c.width;
        }
        // Captions over the columns: the period and year headings over their amounts, "%" over
        // percents; the budget layout's fixed captions under its two headings.
        x = l.figuresX;
        // A second pass over the same columns, with x started again, so the headings fall at the
        // same places as the figures.
        for (const Column& c : l.columns) {
            const std::string name = c.name + 1;
            // Comparing with a std::string tests the characters and not the pointers; an empty
            // suffix means the budget layout.
            if (l.suffix == std::string()) {
                const char* caption = c.percent                     ? "%"
                                      : name.find("BUDGET") == 0    ? "Budget"
                                      : name.find("OVERUNDER") == 0 ? "Over/Under"
                                                                    : "This Period";
                // The column's name is kept inside the caption's, so "?CaptionBUDGETYEAR" is
                // hidden along with the year-to-date figures.
                head.add(captionAt("?Caption" + name, caption, x, c.width, kBold, TextAlign::Right, kLine));
            } else if (c.percent) {
                head.add(textAt(
                    "?PER" + name, x, c.width, [&v] { return Value(v.perHeading); }, kBold, TextAlign::Right, kLine));
            } else {
                // The last choice takes RUNNINGBAL2, the one amount left over. A new amount column
                // in these layouts would fall into it and show the second year heading. The
                // lambdas are wrapped in Getter because the branches of a conditional need a
                // common type.
                Getter h = name == "FPAMOUNT"     ? Getter([&v] { return Value(v.fpHeading); })
                           : name == "RUNNINGBAL" ? Getter([&v] { return Value(v.ytdHeading); })
                           : name == "FPAMOUNT2"  ? Getter([&v] { return Value(v.fpHeading2); })
                                                  : Getter([&v] { return Value(v.ytdHeading2); });
                const char* hn = name == "FPAMOUNT"     ? "?FPHEADING"
                                 : name == "RUNNINGBAL" ? "?YTDHEADING"
                                 : name == "FPAMOUNT2"  ? "?FPHEADING2"
                                                        : "?YTDHEADING2";
                // Starts 200 units left of the column and is wider by the same 200, so a longer
                // heading has room while its right edge stays on that of the amounts.
                head.add(textAt(hn, x - 200, c.width + 200, std::move(h), kBold, TextAlign::Right, kLine));
            }
            x += c.width;
        }
        if (l.suffix == std::string()) {
            head.add(textAt(
                "?FPHEADING", l.figuresX, 3000, [&v] { return Value(v.fpHeading); }, kBold, TextAlign::Center));
            // Begins at 1800 + 2940 = 4740, where the BUDGETYEAR column starts, and spans the five
            // columns of the year group.
            head.add(textAt(
                "?YTDHEADING", l.figuresX + 2940, 2940, [&v] { return Value(v.ytdHeading); }, kBold,
                TextAlign::Center));
        }
    }

    // All departments on one page.
    ReportBand& multiHead = r.addBand(BandKind::Detail, "MULTIHEAD", {0, 0, kWidth, 2 * kLine});
    ReportBand& multiLine = r.addBand(BandKind::Detail, "MULTILINE", {0, 0, kWidth, kLine});
    ReportBand& multiTotal = r.addBand(BandKind::Detail, "MULTITOTAL", {0, 0, kWidth, kLine + 60});
    multiHead.add(textAt("?ACCOUNTDESCRIPTION", 580, 1500, description, kBold, TextAlign::Left, kLine));
    multiLine.add(textAt("?ACCOUNTNUMBER", 0, 550, account, kSmall));
    multiLine.add(textAt("?ACCOUNTDESCRIPTION", 580, 1500, description, kSmall));
    multiTotal.add(textAt("?ACCOUNTDESCRIPTION", 580, 1500, description, kBold, TextAlign::Left, 40));
    // Adds a heading, a line amount, a rule and a total amount for each department column. Column
    // 3, with k = 2, stands at 2100 + 2 * 800 = 3700. The number in the names counts from 1, and
    // print reads it back to hide unused columns.
    for (size_t k = 0; k < kDepartmentColumns; ++k) {
        const int x = 2100 + static_cast<int>(k) * 800;
        const std::string n = std::to_string(k + 1);
        multiHead.add(textAt(
            "?DEP" + n + "DESC", x, 800, [&v, k] { return Value(v.departmentHeadings[k]); }, kBold, TextAlign::Right,
            kLine));
        multiLine.add(amountAt(
            "?MC" + n, x, 800, [&v, k] { return Value(v.columns[k]); }, kSmall));
        multiTotal.add(ruleAt("?RuleMC" + n, x, 800, 20));
        multiTotal.add(amountAt(
            "?MC" + n, x, 800, [&v, k] { return Value(v.columns[k]); }, kBold, 40));
    }

    // The cash flow.
    const Getter month = [&v] { return Value(v.monthAmount); };
    const Getter year = [&v] { return Value(v.yearAmount); };
    ReportBand& cfTitle = r.addBand(BandKind::Detail, "CFTITLE", {0, 0, kWidth, 2 * kLine});
    cfTitle.add(textAt(
        "?FPHEADING", 4000, 1700, [&v] { return Value(v.fpHeading); }, kBold, TextAlign::Right, kLine / 2));
    cfTitle.add(textAt(
        "?YTDHEADING", 5800, 1700, [&v] { return Value(v.ytdHeading); }, kBold, TextAlign::Right, kLine / 2));
    r.addBand(BandKind::Detail, "CFHEADER", {0, 0, kWidth, kLine + 40})
        .add(textAt("?ACCOUNTDESCRIPTION", 0, 4000, description, kBold, TextAlign::Left, 40));
    ReportBand& cfDetail = r.addBand(BandKind::Detail, "CFDETAIL", {0, 0, kWidth, kLine});
    cfDetail.add(textAt("?ACCOUNTDESCRIPTION", 0, 4300, description));
    // The detail and total rows share the getters for month and year, so whoever fills the values
    // puts either a single figure or a total into the same two fields.
    cfDetail.add(amountAt("?CFMONTH", 4400, kAmountWidth, month));
    cfDetail.add(amountAt("?CFYEAR", 6200, kAmountWidth, year));
    ReportBand& cfTotal = r.addBand(BandKind::Detail, "CFTOTAL", {0, 0, kWidth, 2 * kLine + 60});
    cfTotal.add(ruleAt("?RuleCFMONTH", 4400, kAmountWidth, 20));
    cfTotal.add(ruleAt("?RuleCFYEAR", 6200, kAmountWidth, 20));
    cfTotal.add(textAt("?CFTOTALSTRING", 0, 4300, description, kBold, TextAlign::Left, 40));
    cfTotal.add(amountAt("?CFTMONTHAMOUNT", 4400, kAmountWidth, month, kBold, 40));
    cfTotal.add(amountAt("?CFTYEARAMOUNT", 6200, kAmountWidth, year, kBold, 40));
    // Replaces the provisional picture of the figures just added. Rules and texts have none and
    // are left alone.
    for (ReportBand* b : {&cfDetail, &cfTotal})
        for (ReportControl& c : b->controls)
            if (!c.picture.empty()) c.picture = kCashPicture;

    // The assignment lists.
    auto listTitle = [&](const char* name, const char* text) -> ReportBand& {
        // Returns the band so that a caller can add to it, as the over-assigned list does when it
        // makes room for its column captions below the rule.
        ReportBand& b = r.addBand(BandKind::Detail, name, {0, 0, kWidth, 2 * kLine + 60});
        b.add({.name = "?Title", .at = {0, 60, kWidth, kLine}, .text = text, .font = kBold});
        b.add(ruleAt("?TitleRule", 0, kWidth, kLine + 90));
        return b;
    };
    listTitle("UNASSIGNTITLE", kUnassignedTitle);
    r.addBand(BandKind::Detail, "UNASSIGNDETAIL", {0, 0, kWidth, kLine})
        .add(textAt("?UQDESCRIPTION", 200, 6000, description));
    ReportBand& overTitle = listTitle("OVERASSIGNTITLE", kOverAssignedTitle);
    overTitle.at.h += kLine;
    overTitle.add(captionAt("?AccountCaption", "Account", 200, 1000, kBold, TextAlign::Left, 2 * kLine + 80));
    overTitle.add(captionAt("?LineItemCaption", "Line Item", 1300, 3000, kBold, TextAlign::Left, 2 * kLine + 80));
    overTitle.add(captionAt("?DepartmentCaption", "Department", 5500, 1200, kBold, TextAlign::Left, 2 * kLine + 80));
    ReportBand& overDetail = r.addBand(BandKind::Detail, "OVERASSIGNDETAIL", {0, 0, kWidth, kLine});
    // These lists have no buffer of their own: they reuse the account number and description
    // fields of the statement rows.
    overDetail.add(textAt("?OQACCOUNT", 200, 1050, account));
    overDetail.add(textAt("?OQGROUPTITLE", 1300, 4100, [&v] { return Value(v.lineItemTitle); }));
    overDetail.add(textAt("?OQDEPARTMENT", 5500, 1200, [&v] { return Value(v.department); }));
}

// The consolidated statement's budget layout has no percents of budgeted sales: their columns go
// and the columns right of them close up.
void StatementBands::dropBudgetedSalesPercents() {
    // The columns close up on the first call only. Later calls hide the same controls again but
    // move nothing, since a repeated shift would push the figures over their neighbours.
    const bool closeUp = !budgetedSalesPercentsDropped_;
    budgetedSalesPercentsDropped_ = true;
    for (const char* name : {"INCLINEITEM", "INCTOTAL", "INCHEADING"}) {
        ReportBand& band = report_.band(name);
        // Collected before anything moves, so the comparisons below use the places the dropped
        // columns had at first.
        std::vector<std::pair<int, int>> gone;  // x and width of each dropped column
        for (ReportControl& c : band.controls)
            if (c.name == "?BFPPERCENT" || c.name == "?BYEARPERCENT") gone.emplace_back(c.at.x, c.at.w);
        for (ReportControl& c : band.controls) {
            // Matches part of the name, so the rules and captions of the two columns are hidden
            // with their figures.
            if (c.name.find("BFPPERCENT") != std::string::npos || c.name.find("BYEARPERCENT") != std::string::npos) {
                c.hidden = true;
                continue;
            }
            int shift = 0;
            // A control moves left by the widths of the dropped columns that stood to its left. In
            // the line band FPAMOUNT goes from 2890 to 2560, past one column of 330, and
            // RUNNINGBAL from 5830 to 5170, past both.
            for (const auto& [x, w] : gone)
                if (x < c.at.x) shift += w;
            if (closeUp) c.at.x -= shift;
        }
    }
}

// Fits the laid-out bands to the options. The two flags kept here are needed later, when
// colourNegatives decides row by row.
void StatementBands::configure(const StatementOptions& o) {
    red_ = o.red;
    multiCompany_ = o.multiCompany;
    const StatementPictures pictures = statementPictures(o.brackets, o.commas);
    // The consolidated compare layout keeps its minus-sign pictures with brackets asked for.
    const StatementPictures minusPictures = statementPictures(false, o.commas);
    report_.control("?DATETIMESTRING").text = dateTimeStamp(o.dateStamp);
    report_.forEachBand([&](ReportBand& band) {
        // The bands of the budget layout have no suffix, so the full names are compared; a prefix
        // test would take in the other two layouts as well.
        const bool budgetBand = band.name == "INCLINEITEM" || band.name == "INCTOTAL" || band.name == "INCHEADING";
        const bool incomeBand = band.name.rfind("INC", 0) == 0;
        const bool cashBand = band.name.rfind("CF", 0) == 0;
        const StatementPictures& p = o.multiCompany && isCompareBand(band) ? minusPictures : pictures;
        // A consolidated statement's balance-sheet line is one place narrower than its other amounts.
        const bool wide = o.multiCompany ? band.name == "BSLINEITEM" : band.name == "BSTOTALS";
        for (ReportControl& c : band.controls) {
            // Texts and rules are not amounts and keep what layout gave them, and so do the cash
            // flow figures. The percents of the budget layout have a picture of their own, to suit
            // their narrower columns.
            if (isAmount(c) && !cashBand) {
                if (isPercent(c)) c.picture = budgetBand ? p.budgetPercent : p.percent;
                else if (wide || (!o.multiCompany && c.name == "?BUDGETMONTH")) c.picture = p.wideAmount;
                else c.picture = p.amount;
            }
            // Without the year-to-date column its figures, headings and rules are hidden; the
            // budget layout shows its year group only with the column.
            if (incomeBand && isYearToDate(c)) c.hidden = !o.ytdColumn;
            // Reaches only the fixed captions, such as "Budget" becoming "BUDGET". Headings read
            // through a getter have no stored text and print as they are supplied.
            if (o.capitals && band.name == "INCHEADING" && !c.text.empty()) c.text = upper(c.text);
        }
    });
    // Comes after the loop because the loop sets the hidden flag of the year-to-date controls: run
    // earlier, the dropped BYEARPERCENT column would be shown again when the year-to-date column
    // is on.
    if (o.multiCompany) dropBudgetedSalesPercents();
}

// Stores the two callbacks. Either may be empty, and then progress or caption does nothing.
void StatementBands::onProgress(std::function<void(int)> progress, std::function<void(const std::string&)> caption) {
    progress_ = std::move(progress);
    caption_ = std::move(caption);
}

void StatementBands::progress(int percent) {
    if (progress_) progress_(percent);
}

void StatementBands::caption(const std::string& text) {
    if (caption_) caption_(text);
}

void StatementBands::colourNegatives(ReportBand& band) {
    // Red is used only when the option asks for it, and not in the department and cash flow bands,
    // nor in the compare bands of a consolidated statement.
    const bool coloured = red_ && band.name != "MULTILINE" && band.name != "MULTITOTAL" &&
                          band.name.rfind("CF", 0) != 0 && !(multiCompany_ && isCompareBand(band));
    for (ReportControl& c : band.controls) {
        // Reads the figure through the control's own getter, so v_ must already hold the row to be
        // printed.
        if (!isAmount(c) || !c.use) continue;
        // Set for both outcomes, because the control keeps its colour from one row to the next and
        // would otherwise stay red after a negative figure.
        c.font.color = coloured && valueToDecimal(c.use()).isNegative() ? 255 : kBlack;
    }
}

// A balance-sheet total's amount stands one tab step further right for each indent.
void StatementBands::placeTotalAmount(ReportBand& band) {
    // An indent of 3 gives 4400 + 750 = 5150. The limit is 7700 - 1300 = 6400, reached at an
    // indent of 8, so deeper totals stay there and do not run off the band. The place is worked
    // out afresh from 4400 each time, so it does not add up over rows.
    const int x = std::min(4400 + v_.indent * kTabStep, kWidth - kAmountWidth);
    for (ReportControl& c : band.controls) {
        if (c.name == "?RUNNINGBAL" || c.name == "?TotalRule" || c.name == "?DoubleRule1" || c.name == "?DoubleRule2")
            c.at.x = x;
        // Set for each total, since the band is reused and the last total's double rule would
        // otherwise carry over.
        if (c.name == "?DoubleRule1" || c.name == "?DoubleRule2") c.hidden = !v_.doubleRule;
    }
}

void StatementBands::print(StatementBand which, const StatementValues& values) {
    // Has to come first: the getters, the indent, the double rule and the number of departments
    // shown below are all read from v_.
    v_ = values;
    if (which == StatementBand::Page) {
        report_.pageBreak();
        return;
    }
    ReportBand& band = report_.band(bandName(which));
    if (which == StatementBand::BSTotal) placeTotalAmount(band);
    // With four departments shown, the headings, amounts and rules numbered 5 and up are hidden.
    // Controls without a column number, such as the description, give 0 and are left alone.
    if (which == StatementBand::MultiHead || which == StatementBand::MultiLine || which == StatementBand::MultiTotal)
        for (ReportControl& c : band.controls)
            if (const int column = departmentColumnOf(c.name); column > 0)
                c.hidden = static_cast<size_t>(column) > v_.departmentColumnsShown;
    // Comes last before printing, when the values are in place, because the colour depends on the
    // sign of this row's figures.
    colourNegatives(band);
    report_.print(band);
}

}  // namespace qrv
