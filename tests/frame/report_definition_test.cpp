// The designer reports' definition file read back as written, and refused whole, with its line
// and reason, when it is not one; the filter expression worked out over bound names only; the
// report file joined from its folder and name; one designer in the process.
#include <gtest/gtest.h>

#include <string>

#include "frame/designer_dictionary.h"
#include "frame/designer_filter.h"
#include "frame/designer_settings.h"
#include "frame/report_definition_file.h"

namespace {

using namespace qrv;

// Puts good and bad input through the definition parser, the filter evaluator, the file name
// joiner and the dictionary reader. These report failure in what they return, an empty result and,
// for definitions and filters, a reason, so the tests check both the missing value and the text.
// The sample built here feeds the round trip: its name, filter and one text hold quotes, which the
// written form must carry through unharmed, and its bands mix fields, totals, a line and a page
// number. The designer is claimed process-wide, so a test that takes it must release it.
ReportDefinition sample() {
    ReportDefinition d{.type = "PrintGLTransSC",
                       .name = "Lines \"by\" account",
                       .filter = "=UPPER('a') & \"\"",
                       .order = "GLT:AccountNumber, -GLT:RecordID",
                       .landscape = true,
                       .preview = false};
    d.bands.push_back({.kind = DesignBandKind::GroupHeader, .on = "GLT:AccountNumber", .height = 200});
    // Items are added through back() each time, because a later push_back on bands may move the
    // earlier ones and leave a kept reference dangling.
    d.bands.back().items.push_back({.kind = DesignItemKind::Field,
                                    .name = "GLT:AccountNumber",
                                    .x = 10,
                                    .width = 900,
                                    .picture = "@s12",
                                    .bold = true});
    d.bands.push_back({.kind = DesignBandKind::Detail});
    d.bands.back().items.push_back({.kind = DesignItemKind::Text, .text = "Say \"hi\"", .x = 0, .width = 500});
    // Counts rather than sums, and the round trip checks it as bands[1].items[1], so the order of
    // bands and items here matters.
    d.bands.back().items.push_back({.kind = DesignItemKind::Total,
                                    .name = "GLT:Amount",
                                    .x = 6000,
                                    .picture = "@n-15.2",
                                    .align = DesignAlign::Right,
                                    .total = TotalKind::Count});
    d.bands.push_back({.kind = DesignBandKind::PageFooter, .height = 200});
    d.bands.back().items.push_back({.kind = DesignItemKind::PageNumber, .x = 7000, .width = 500});
    d.bands.back().items.push_back({.kind = DesignItemKind::Line, .y = 10, .width = 7500});
    return d;
}

TEST(ReportDefinitionFile, ReadsBackWhatItWrote) {
    const ReportDefinition d = sample();
    const std::string text = reportDefinitionText(d);
    const DefinitionRead read = parseReportDefinition(text);
    ASSERT_TRUE(read.definition) << read.error;
    // Writing the parsed definition again compares every written setting at once. A setting the
    // writer left out would be missing from both texts and still match, which is why several
    // values are also checked on their own below.
    EXPECT_EQ(reportDefinitionText(*read.definition), text);
    EXPECT_EQ(read.definition->name, "Lines \"by\" account");
    EXPECT_TRUE(read.definition->landscape);
    EXPECT_FALSE(read.definition->preview);
    ASSERT_EQ(read.definition->bands.size(), 3u);
    EXPECT_EQ(read.definition->bands[1].items[1].total, TotalKind::Count);
    // The heading is exactly 12 characters, its line end included.
    EXPECT_EQ(text.substr(0, 12), "QRVREPORT 1\n");
}

TEST(ReportDefinitionFile, RefusesWhatIsNotADefinitionWithItsLineAndReason) {
    const std::string head = "QRVREPORT 1\ntype \"PrintGLTransSC\"\n";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "Line 1: the file is empty."},
        {"QRVREPORT 2\n", "Line 1: the report was made in a version of the format this program does not read (2)."},
        {"REPORT\n", "Line 1: this is not a report definition (it does not start with \"QRVREPORT 1\")."},
        {"QRVREPORT 1\nname \"x\"\n", "Line 3: the report names no type."},
        {head + "field GLT:Amount\n", "Line 3: an item comes before any band."},
        {head + "band detail\nfield GLT:Amount picture=\"@s999\"\n", "Line 4: \"@s999\" is not a picture."},
        {head + "band detail\nfield GLT:Amount x=-5\n", "Line 4: x must be a whole number from 0 to 50000."},
        {head + "band detail\nfield GLT:Amount x=99999999999\n", "Line 4: x must be a whole number from 0 to 50000."},
        {head + "band detail\nfield \"GLT Amount\"\n", "Line 4: \"GLT Amount\" is not a field name."},
        {head + "band detail\nfield GLT(Amount)\n", "Line 4: \"GLT(Amount)\" is not a field name."},
        {head + "band sidebar\n", "Line 3: \"sidebar\" is not a kind of band."},
        {head + "band groupheader height=10\n", "Line 3: a field name must have 1 to 40 characters."},
        {head + "name \"unterminated\n", "Line 3: a text has no closing quote."},
        {head + "launch \"/bin/sh\"\n", "Line 3: \"launch\" is not known."},
        {head + "filter \"" + std::string(1025, 'x') + "\"\n", "Line 3: the filter is longer than 1024 characters."},
        {head + "order " + std::string(5000, 'x') + "\n", "Line 3: the line is longer than 4096 characters."},
        {head + "band detail height=1 height=2\n", "Line 3: \"height\" is given twice."},
    };
    for (const auto& [text, error] : cases) {
        const DefinitionRead read = parseReportDefinition(text);
        EXPECT_FALSE(read.definition) << text;
        EXPECT_EQ(read.error, error) << text;
    }
    std::string bands = head;
    for (int i = 0; i <= 64; ++i) bands += "band detail\n";
    EXPECT_EQ(parseReportDefinition(bands).error, "Line 67: more than 64 bands.");
    // One byte over the limit is enough, and the message names no line because the size of the
    // whole text is what is refused.
    EXPECT_EQ(parseReportDefinition(std::string(kMaxDefinitionBytes + 1, '#')).error,
              "The report file is larger than 1024 KB.");
}

// For example, 2 levels give UPPER(UPPER('a')).
std::string upperNested(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "UPPER(";
    return text + "'a'" + std::string(static_cast<size_t>(levels), ')');
}

TEST(DesignerFilter, WorksOutOnlyBoundNamesAndLiterals) {
    Bindings names;
    int32_t period = 3;
    names.bindVar("CurrentPeriod", period);
    // Without a leading "=" the text is already a filter and comes back unchanged; with one, the
    // rest is worked out and its result becomes the filter. Here the bound period 3 is joined to
    // the literal.
    EXPECT_EQ(designerFilter("GLT:FiscalPeriod=3", names).filter, "GLT:FiscalPeriod=3");
    DesignerFilter f = designerFilter("='GLT:FiscalPeriod=' & CurrentPeriod", names);
    EXPECT_EQ(f.filter, "GLT:FiscalPeriod=3");
    EXPECT_FALSE(f.error);
    // The nested cases stay under the length limit, 802 characters for the brackets and 284 for
    // the UPPER calls, so it is the depth limit that stops them. Brackets and function calls both
    // count towards the 32 levels.
    const std::vector<std::pair<std::string, std::string>> hostile = {
        {"=SYSTEM('rm -rf /')", "Unknown function 'SYSTEM'"},
        {"=RUN('x')", "Unknown function 'RUN'"},
        {"=Secret", "Unknown name 'Secret'"},
        {"=" + std::string(400, '(') + "1" + std::string(400, ')'), "Filter nested more than 32 levels deep"},
        {"=" + upperNested(40), "Filter nested more than 32 levels deep"},
        {"=" + std::string(2000, '1'), "The filter expression is longer than 1024 characters"},
        {"='a' &", "Filter ends too soon"},
    };
    for (const auto& [text, reason] : hostile) {
        f = designerFilter(text, names);
        ASSERT_TRUE(f.error) << text;
        EXPECT_NE(f.error->find(reason), std::string::npos) << *f.error;
        // A condition that holds for no record: a failed expression selects nothing instead of
        // falling back to an unfiltered report.
        EXPECT_EQ(f.filter, "0 = 1");
    }
}

TEST(DesignerSettings, JoinsTheFolderAndTheNameAndKeepsOneDesigner) {
    // Backslashes become slashes, and one separator stands between folder and name whether or not
    // the folder ends in one. An empty folder leaves the name relative; an empty name gives an
    // empty path, not the bare folder.
    EXPECT_EQ(designerReportFile("C:\\Reports", "a.rpt"), "C:/Reports/a.rpt");
    EXPECT_EQ(designerReportFile("/srv/reports/", "a.rpt"), "/srv/reports/a.rpt");
    EXPECT_EQ(designerReportFile("", "sub\\a.rpt"), "sub/a.rpt");
    EXPECT_EQ(designerReportFile("/srv/reports", ""), "");
    ASSERT_TRUE(takeDesigner());
    EXPECT_FALSE(takeDesigner());
    EXPECT_TRUE(designerOpen());
    releaseDesigner();
    // Taking it again proves the release worked, and the last release leaves it free for other
    // tests in the process.
    EXPECT_TRUE(takeDesigner());
    releaseDesigner();
}

TEST(DesignerDictionary, ReadsWholeEntriesOnly) {
    // An entry is five items, each closed by "|", so this text holds three: one that gives the
    // report type T, one for the file F and one for the field Amount. Only the last counts as a
    // field.
    const auto d = DesignerDictionary::parse("@ProcessedFiles|1|0|T||'F'|2|-1|F||Amount|5|2|F:Amount|@n15.2|");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->reportType(), "T");
    ASSERT_EQ(d->fields().size(), 1u);
    EXPECT_EQ(d->fields()[0].file, "F");
    // Looked up in lower case although stored as F:Amount, so field names match whatever their
    // case.
    EXPECT_EQ(d->field("f:amount")->picture, "@n15.2");
    EXPECT_FALSE(DesignerDictionary::parse("A|5|2|x|@s1"));  // the last item without its "|"
    EXPECT_FALSE(DesignerDictionary::parse("A|five|2|x|@s1|"));
}

}  // namespace
