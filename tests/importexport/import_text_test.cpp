// Reading the text of an import file: layouts as the import and the source form read them, columns
// split by comma, tab and fixed positions, the twelve date forms, and the columns converted into a
// line's fields.
#include <gtest/gtest.h>

#include "importexport/import_columns.h"
#include "importexport/import_date.h"
#include "importexport/import_layout.h"
#include "importexport/import_line_conversion.h"
#include "runtime/values/date.h"

namespace {

using namespace qrv;

std::vector<std::string> names(const std::vector<LayoutItem>& items) {
    std::vector<std::string> out;
    for (const LayoutItem& i : items)
        out.push_back(i.field + "/" + std::to_string(i.length) + "@" + std::to_string(i.position));
    return out;
}

std::string codes(const std::vector<LayoutCell>& cells) {
    std::string out;
    for (const LayoutCell& c : cells) out += c.code;
    return out;
}

TEST(ImportLayout, TheFormAndTheImportReadCellsAlikeUpToTheirOwnRules) {
    struct Case {
        const char* layout;
        std::vector<std::string> form;
        const char* import;
    };
    const Case cases[] = {
        {"F00XZZD00", {"Fiscal Period/0@1", "Unused/0@1", "Date/0@1"}, "FXD"},
        {"F00###D00", {"Fiscal Period/0@1", "Date/0@1"}, "F"},
        // The form takes the cell after a "###" whatever it holds: past the end, blanks (unused);
        // a second "###" (the check number's code); an incomplete tail.
        {"F00D00###", {"Fiscal Period/0@1", "Date/0@1", "Unused/0@1"}, "FD"},
        {"F00######D05", {"Fiscal Period/0@1", "Check Number/0@1", "Date/5@1"}, "F"},
        {"F02###D0", {"Fiscal Period/2@1", "Date/0@3"}, "F"},
        {"F03S10G1", {"Fiscal Period/3@1", "Description/10@4"}, "FS"},  // the incomplete tail is ignored
        {"F03S10   ", {"Fiscal Period/3@1", "Description/10@4"}, "FS"},
        {"", {}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(names(parseSourceLayout(c.layout)), c.form) << c.layout;
        EXPECT_EQ(codes(readLayoutCells(c.layout)), c.import) << c.layout;
    }
    // An item without contents is written as the unused cell, and every item keeps its place.
    std::vector<LayoutItem> items = parseSourceLayout("F02D08");
    items.insert(items.begin() + 1, {0, "Not Used", 0, 0});
    numberLayoutItems(items);
    EXPECT_EQ(buildSourceLayout(items), "F02000D08");
    EXPECT_EQ(items[2].position, 3);
    // In the preview an unknown code shows no column.
    const PreviewColumns preview = previewColumnsOf(readLayoutCells("F00XZZD00"));
    ASSERT_EQ(preview.columns.size(), 2u);
    EXPECT_EQ(preview.columns[0].header, "FP");
    EXPECT_EQ(preview.columns[1].header, "Date");
    // Every heading stands at the left, over figures at the right too.
    EXPECT_TRUE(preview.columns[1].right);
    for (const ListColumn& c : preview.columns) EXPECT_TRUE(c.headerLeft) << c.header;
}

std::vector<LayoutCell> cellsOf(size_t n, int width = 0) { return std::vector<LayoutCell>(n, LayoutCell{'S', width}); }

TEST(ImportColumns, EachFormatSplitsALineWithinItsEnd) {
    struct Case {
        ImportFormat format;
        const char* line;
        size_t cells;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {ImportFormat::Comma,
         R"(3,"MAR","Rent, March", 3/ 5/2006,D)",
         5,
         {"3", "MAR", "Rent, March", " 3/ 5/2006", "D"}},
        // a doubled quote is one quote and a blank; the next column begins after the closing quote's neighbour
        {ImportFormat::Comma, R"("He said ""hi""",x)", 2, {R"(He said " hi" )", "x"}},
        {ImportFormat::Comma, R"("open quote, never closed)", 2, {"open quote, never closed", ""}},
        {ImportFormat::Comma, R"("ab"cd,e)", 3, {"ab", "d", "e"}},
        {ImportFormat::Comma, R"("é"é,x)", 3, {"é", "", "x"}},
        {ImportFormat::Comma, "a,,c   ", 4, {"a", "", "c", ""}},
        {ImportFormat::Comma, "", 2, {"", ""}},
        // a quoted tab column loses its first and last characters, its quotes protecting nothing
        {ImportFormat::Tab, "a\t\"b, c\"\t\"say \"\"x\"\"\"", 4, {"a", "b, c", "say \"\"x\"\"", ""}},
        {ImportFormat::Tab, "\"a\tb\"", 2, {"", "b\""}},
        {ImportFormat::Tab, "\"café\t\"", 2, {"caf", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitImportLine(c.line, c.format, cellsOf(c.cells)), c.texts) << c.line;
    const std::vector<LayoutCell> fixed = {{'F', 3}, {'S', 6}, {'A', 0}, {'G', 4}, {'C', 2}};
    EXPECT_EQ(splitImportLine("  3Café 1010D", ImportFormat::Fixed, fixed),
              (std::vector<std::string>{"  3", "Café 1", "", "010D", ""}));
}

TEST(ImportDates, TheTwelveFormsAndWhatIsNoDate) {
    const Date march5 = makeDate(3, 5, 2006);
    struct Case {
        const char* text;
        const char* format;
        std::optional<Date> date;
    };
    const Case cases[] = {
        {" 3/ 5/2006", "MM/DD/YYYY", march5},
        {"03/05/06", "MM/DD/YY", march5},
        {"3-5-2006", "MM-DD-YYYY", march5},
        {"5/3/2006", "DD/MM/YYYY", march5},
        {"05-03-06", "DD-MM-YY", march5},
        {"030506", "MMDDYY", march5},
        {"03052006", "MMDDYYYY", march5},
        {"050306", "DDMMYY", march5},
        {"05032006", "DDMMYYYY", march5},
        {"3/5/06", "MM/DD/YYYY", march5},
        {"", "MM/DD/YYYY", Date{}},
        {"3/5/2006", "", Date{}},
        {"3/5/2006", "YYYY-MM-DD", Date{}},
        {"2/30/2024", "MM/DD/YYYY", std::nullopt},
        {"13/1/2024", "MM/DD/YYYY", std::nullopt},
        {"3/5", "MM/DD/YYYY", std::nullopt},
        {"3/x/2006", "MM/DD/YYYY", std::nullopt},
        {"1/1/125", "MM/DD/YYYY", std::nullopt},
        {"2024-01-03", "MM-DD-YYYY", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(readImportDate(c.text, c.format), c.date) << c.text << " " << c.format;
}

TEST(ImportConversion, ColumnsFillTheirFieldsOrRefuseTheLine) {
    const std::vector<LayoutCell> cells = {{'F', 0}, {'D', 0}, {'G', 0}, {'Q', 0}, {'Q', 0},
                                           {'A', 0}, {'C', 0}, {'e', 0}, {'S', 0}, {'0', 0}};
    const ColumnCodes text{false, "MM/DD/YYYY"};
    ImportLine line;
    ASSERT_FALSE(convertColumns({"3", " 3/ 5/2006", "1010", "1.5", "2", "(1,250.505)", "c", "17", "Rent", "junk"},
                                cells, text, line));
    EXPECT_EQ(line.fiscalPeriod, 3);
    EXPECT_EQ(line.date, makeDate(3, 5, 2006));
    EXPECT_EQ(line.glAccount, "1010");
    EXPECT_EQ(line.quantity, Decimal::fromString("3.5"));
    EXPECT_EQ(line.amount, Decimal::fromString("-1250.51"));
    EXPECT_EQ(line.creditDebit, "C");
    EXPECT_EQ(line.employeeId, 17u);
    EXPECT_EQ(line.description, "Rent");

    struct Refusal {
        std::vector<std::string> texts;
        const char* reason;
    };
    const Refusal refusals[] = {
        {{"3.5"}, "Fiscal Period is not a whole number from 0 to 999: 3.5"},
        {{"1000"}, "Fiscal Period is not a whole number from 0 to 999: 1000"},
        {{"", "2/30/2024"}, "Date is not a date of the form MM/DD/YYYY: 2/30/2024"},
        {{"", "", "1010101010101"}, "GL Account is longer than 12 characters: 1010101010101"},
        {{"", "", "", "lots"}, "Quantity is not a number: lots"},
        {{"", "", "", "", "", "99999999999999"}, "Amount is too large: 99999999999999"},
        {{"", "", "", "", "", "", "", "-2"}, "Employee ID is not a whole number from 0 to 4294967295: -2"},
    };
    for (const Refusal& r : refusals) {
        ImportLine refused;
        EXPECT_EQ(convertColumns(r.texts, cells, text, refused), std::optional<std::string>(r.reason));
    }

    // A journal or check number longer than its field is cut into it.
    ImportLine cut;
    ASSERT_FALSE(convertColumns({"G/JX", "CK-000123456789"}, readLayoutCells("R00#00"), text, cut));
    EXPECT_EQ(cut.journalId, "G/J");
    EXPECT_EQ(cut.checkNumber, "CK-0001234");
}

TEST(ImportConversion, TheOutsidePackagesCodesNegateCreditsAndCutTheirTexts) {
    const std::vector<LayoutCell> cells = readLayoutCells("g00T00D00#00n00m00a00d00c00");
    ImportLine line;
    ASSERT_FALSE(
        convertColumns({"17", "General Journal", "01/05/2024", "", "Acme", "Fuel", "Fuel Expense", "", "120.00"}, cells,
                       {true, "MM/DD/YYYY"}, line));
    EXPECT_EQ(line.transactionNumber, 17u);
    EXPECT_EQ(line.category, "General Jo");
    EXPECT_EQ(line.creditAmount, Decimal::fromString("-120"));
    EXPECT_EQ(line.outsideAccount, "Fuel Expense");
}

}  // namespace
