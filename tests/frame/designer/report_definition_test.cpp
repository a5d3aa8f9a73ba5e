// The designer reports' definition file read back as written, and refused whole, with its line
// and reason, when it is not one; the filter expression worked out over bound names only; the
// report file joined from its folder and name; one designer in the process.
#include <gtest/gtest.h>

#include <string>

#include "frame/designer/designer_dictionary.h"
#include "frame/designer/designer_filter.h"
#include "frame/designer/designer_settings.h"
#include "frame/designer/report_definition_file.h"

namespace {

using namespace qrv;

// A design of three bands, in this order: group header, detail, page footer. Tests below reach
// into it by position, such as bands[1].items[1] for the Count total, so a band or item put in
// between shifts them. The quotes in the name, the filter and a text make the writer and the
// reader deal with quotes inside quoted text. Members not named here keep their defaults.
ReportDefinition sample() {
    ReportDefinition d{.type = "PrintGLTransSC",
                       .name = "Lines \"by\" account",
                       .filter = "=UPPER('a') & \"\"",
                       .order = "GLT:AccountNumber, -GLT:RecordID",
                       .landscape = true,
                       .preview = false};
    d.bands.push_back({.kind = DesignBandKind::GroupHeader, .on = "GLT:AccountNumber", .height = 200});
    // Items go to bands.back(), the band added last, so each band must be pushed before its own
    // items and after those of the band before it.
    d.bands.back().items.push_back({.kind = DesignItemKind::Field,
                                    .name = "GLT:AccountNumber",
                                    .x = 10,
                                    .width = 900,
                                    .picture = "@s12",
                                    .bold = true});
    d.bands.push_back({.kind = DesignBandKind::Detail});
    d.bands.back().items.push_back({.kind = DesignItemKind::Text, .text = "Say \"hi\"", .x = 0, .width = 500});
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
    // Writing the design that was read must give the same text again. That alone would not show a
    // value the writer leaves out both times, so some values are also compared with sample()
    // below.
    EXPECT_EQ(reportDefinitionText(*read.definition), text);
    EXPECT_EQ(read.definition->name, "Lines \"by\" account");
    EXPECT_TRUE(read.definition->landscape);
    EXPECT_FALSE(read.definition->preview);
    ASSERT_EQ(read.definition->bands.size(), 3u);
    EXPECT_EQ(read.definition->bands[1].items[1].total, TotalKind::Count);
    // The heading is 11 characters and a line end, 12 in all, and must be the very start of the
    // file.
    EXPECT_EQ(text.substr(0, 12), "QRVREPORT 1\n");
}

TEST(ReportDefinitionFile, EveryElementTheDesignerSetsReadsBackToTheSameDesign) {
    ReportDefinition d = sample();
    // Paper and margins are moved off their defaults with a different number for each side, so
    // that two sides swapped in writing or reading would show.
    d.paper = 9;
    d.margins = {.left = 250, .top = 300, .right = 350, .bottom = 400};
    d.bands.back().items.push_back({.kind = DesignItemKind::Date, .x = 100, .picture = "@d2", .bold = true});
    // One total for each kind. Maximum alone is reset by report and the others by group, so both
    // resets go through the file.
    for (TotalKind kind : kTotalKinds)
        d.bands[1].items.push_back({.kind = DesignItemKind::Total,
                                    .name = "GLT:Amount",
                                    .y = 20,
                                    .picture = "@n-15.2",
                                    .align = DesignAlign::Center,
                                    .total = kind,
                                    .reset = kind == TotalKind::Maximum ? TotalReset::Report : TotalReset::Group});
    const std::string text = reportDefinitionText(d);
    const DefinitionRead read = parseReportDefinition(text);
    ASSERT_TRUE(read.definition) << read.error << "\n" << text;
    // Compares the designs themselves, member by member, which also catches a value missing from
    // the text.
    EXPECT_TRUE(*read.definition == d) << text;
    EXPECT_NE(text.find("page landscape printer paper=9 left=250 top=300 right=350 bottom=400\n"), std::string::npos)
        << text;
    // Position and size are written even at their defaults, such as the width=1000 and height=160
    // that no line above sets. Bold is left out here because this total is not bold.
    EXPECT_NE(text.find("total max GLT:Amount x=0 y=20 width=1000 height=160 picture=\"@n-15.2\" align=center "
                        "reset=report\n"),
              std::string::npos)
        << text;
    // This item sets no alignment, and its line has no align word.
    EXPECT_NE(text.find("date x=100 y=0 width=1000 height=160 picture=\"@d2\" bold\n"), std::string::npos) << text;
    // What a file leaves out is the default: Letter, half-inch margins, totals that start with each group.
    const DefinitionRead plain = parseReportDefinition(
        "QRVREPORT 1\ntype \"PrintGLTransSC\"\npage portrait\nband groupfooter on=GLT:AccountNumber\ntotal average "
        "GLT:Amount\n");
    ASSERT_TRUE(plain.definition) << plain.error;
    EXPECT_EQ(plain.definition->paper, 1);
    EXPECT_TRUE(plain.definition->margins == PageMargins{});
    EXPECT_EQ(plain.definition->bands[0].items[0].reset, TotalReset::Group);
    // Paper 1 is the default and is not written back, so a file that names no paper stays that way
    // when saved.
    EXPECT_EQ(reportDefinitionText(*plain.definition).find("paper="), std::string::npos);
    // The fuzz driver's seed of every element is a definition.
    const DefinitionRead seed = readReportDefinition(std::string(QRV_SOURCE_DIR) +
                                                     "/tests/fuzz/corpus/report_definition_reader/every_element.rpt");
    // Read from the source tree through QRV_SOURCE_DIR, so the test needs the sources at the path
    // it was built with. The bands are indexed next, hence the ASSERT.
    ASSERT_TRUE(seed.definition) << seed.error;
    EXPECT_EQ(seed.definition->bands[3].items.size(), 6u);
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
        {head + "page paper=12\n", "Line 3: paper 12 is not a paper reports use."},
        {head + "page paper=x\n", "Line 3: paper must be a whole number from 0 to 99."},
        {head + "page left=3001\n", "Line 3: left must be a whole number from 0 to 3000."},
        {head + "page gutter=5\n", "Line 3: \"gutter\" is not known here."},
        {head + "band detail\ntotal median GLT:Amount\n", "Line 4: a total is a sum, count, average, min or max."},
        {head + "band detail\ntotal sum GLT:Amount reset=page\n", "Line 4: reset must be group or report."},
        {head + "band detail\nfield GLT:Amount reset=report\n", "Line 4: only a total is reset."},
    };
    for (const auto& [text, error] : cases) {
        const DefinitionRead read = parseReportDefinition(text);
        // A refusal yields no definition at all, not the part read before the bad line.
        EXPECT_FALSE(read.definition) << text;
        EXPECT_EQ(read.error, error) << text;
    }
    std::string bands = head;
    for (int i = 0; i <= 64; ++i) bands += "band detail\n";
    EXPECT_EQ(parseReportDefinition(bands).error, "Line 67: more than 64 bands.");
    // One byte over the limit. The text is a single long line starting with "#", so the size must
    // be checked before comments are skipped or line lengths measured; the message carries no line
    // number.
    EXPECT_EQ(parseReportDefinition(std::string(kMaxDefinitionBytes + 1, '#')).error,
              "The report file is larger than 1024 KB.");
}

TEST(ReportDefinitionFile, NeverReadsACommentLine) {
    // Each of these would be refused if its words were read: unclosed quotes, a name given twice,
    // stray text. Spaces or a tab may stand before the "#".
    for (const std::string comment :
         {"# \"Posted\", by account.", "#\"x\"y", "   # an \"open quote", "\t#name=\"a\" name=\"b\"", "#"}) {
        // The comment stands both before and after the type line, so skipping it must lose neither
        // the type nor the name that follows.
        const DefinitionRead read = parseReportDefinition("QRVREPORT 1\n" + comment + "\ntype \"PrintGLTransSC\"\n" +
                                                          comment + "\nname \"Lines\"\n");
        ASSERT_TRUE(read.definition) << comment << ": " << read.error;
        EXPECT_EQ(read.definition->type, "PrintGLTransSC");
        EXPECT_EQ(read.definition->name, "Lines");
    }
    // A "#" inside a line's words is no comment.
    EXPECT_EQ(parseReportDefinition("QRVREPORT 1\ntype \"PrintGLTransSC\" # no\n").error,
              "Line 2: \"type\" takes one text.");
}

// Builds nested calls around one literal: upperNested(2) is UPPER(UPPER('a')).
std::string upperNested(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "UPPER(";
    return text + "'a'" + std::string(static_cast<size_t>(levels), ')');
}

TEST(DesignerFilter, WorksOutOnlyBoundNamesAndLiterals) {
    Bindings names;
    int32_t period = 3;
    names.bindVar("CurrentPeriod", period);
    // Without a leading "=" the filter is passed on as it stands, with nothing worked out.
    EXPECT_EQ(designerFilter("GLT:FiscalPeriod=3", names).filter, "GLT:FiscalPeriod=3");
    // A leading "=" marks an expression: the text 'GLT:FiscalPeriod=' is joined with the bound
    // value 3, giving GLT:FiscalPeriod=3.
    DesignerFilter f = designerFilter("='GLT:FiscalPeriod=' & CurrentPeriod", names);
    EXPECT_EQ(f.filter, "GLT:FiscalPeriod=3");
    EXPECT_FALSE(f.error);
    // Each text breaks one rule. The 400 brackets make 802 characters, within the 1024 allowed, so
    // it is the depth limit that stops them; the 2000 digits have no depth and meet the length
    // limit. The names SYSTEM, RUN and Secret fail because nothing binds them.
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
        // Looks for the reason inside the message, which may have more text around it.
        EXPECT_NE(f.error->find(reason), std::string::npos) << *f.error;
        // A filter that fails becomes a condition no row meets, so the report comes out empty
        // rather than with every row.
        EXPECT_EQ(f.filter, "0 = 1");
    }
}

TEST(DesignerSettings, JoinsTheFolderAndTheNameAndKeepsOneDesigner) {
    // Backslashes become slashes, a slash ending the folder is not doubled, and an empty folder
    // leaves the name alone. An empty name gives an empty result, never the bare folder.
    EXPECT_EQ(designerReportFile("C:\\Reports", "a.rpt"), "C:/Reports/a.rpt");
    EXPECT_EQ(designerReportFile("/srv/reports/", "a.rpt"), "/srv/reports/a.rpt");
    EXPECT_EQ(designerReportFile("", "sub\\a.rpt"), "sub/a.rpt");
    EXPECT_EQ(designerReportFile("/srv/reports", ""), "");
    // The claim on the designer is shared by the whole process. A second take fails while the
    // first is held, and releasing it lets the next succeed.
    ASSERT_TRUE(takeDesigner());
    EXPECT_FALSE(takeDesigner());
    EXPECT_TRUE(designerOpen());
    releaseDesigner();
    EXPECT_TRUE(takeDesigner());
    // Leaves the designer free for tests that run later in this process.
    releaseDesigner();
}

TEST(DesignerDictionary, ReadsWholeEntriesOnly) {
    // The text is a run of entries of five items, each item ended by "|". The first entry gives
    // the report type T, the second the file F, and the third is a field of that file, so just one
    // field is counted.
    const auto d = DesignerDictionary::parse("@ProcessedFiles|1|0|T||'F'|2|-1|F||Amount|5|2|F:Amount|@n15.2|");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->reportType(), "T");
    ASSERT_EQ(d->fields().size(), 1u);
    EXPECT_EQ(d->fields()[0].file, "F");
    // The field is found by its name with the file's prefix, in any case, and its picture is the
    // entry's fifth item.
    EXPECT_EQ(d->field("f:amount")->picture, "@n15.2");
    EXPECT_FALSE(DesignerDictionary::parse("A|5|2|x|@s1"));  // the last item without its "|"
    // A word where a number belongs refuses the whole dictionary, even with its five items
    // complete.
    EXPECT_FALSE(DesignerDictionary::parse("A|five|2|x|@s1|"));
}

}  // namespace
