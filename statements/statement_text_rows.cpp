// The text forms of what a statement prints: for every band, the rows of the report's text export
// (tab-separated, figures as "n-15.2" left-justified) and, when the print format asks for its own
// text file, the file's rows of fifteen columns (figures as plain decimal text). The cash-flow
// body and the assignment lists add no file rows.
#include "frame/export_columns.h"
#include "runtime/values/text.h"
#include "statements/statement_engine_state.h"

namespace qrv {

namespace {

// For the report's text export: the export's amount form without its trailing blanks.
std::string fig(const Decimal& v) { return clip(exportAmount(v)); }
// For the format's own file: two decimals, with no print picture applied.
std::string plain(const Decimal& v) { return v.toString(2); }

}  // namespace

// Bands call this without asking whether a file is wanted; that is tested here. Rows are filled up
// with empty columns or cut to the fixed count: a company's total of three columns gains twelve
// empty ones, while a row with twenty departments, 22 columns in all, loses its last seven.
void StatementEngine::Impl::fileRow(std::vector<std::string> columns) {
    if (!options.exportFile) return;
    // A consolidated statement's file holds ten columns, a company's fifteen.
    columns.resize(options.multiCompany ? 10 : 15);
    fileRows.push_back(std::move(columns));
}

// The consolidated statement's rows where they differ from a company's: a page break is four
// empty rows, a balance-sheet total and every compare row start with an empty column, the unassigned
// list with an empty row; the budget layout holds eight figures (budget, this period, the
// over/under's percent of the budget and the over/under, for the period and to date); the compare
// layout adds no file rows. False for a band whose rows are a company's.
bool StatementEngine::Impl::consolidatedTextRowsOf(StatementBand band) {
    const StatementValues& v = values;
    const LineAmounts& a = values.amounts;
    std::vector<std::string>& rx = textRows;
    // One percent follows both amounts, where a company's budget layout has a percent after each
    // of them.
    auto budgetFigures = [&] {
        return tabbed({fig(a.budgetMonth), fig(a.fpAmount), fig(v.fpPercent), fig(v.overUnderMonth), fig(a.budgetYear),
                       fig(a.runningBal), fig(v.yearPercent), fig(v.overUnderYear)});
    };
    auto plainFigures = [&] {
        return tabbed({fig(a.fpAmount), fig(v.fpPercent), fig(a.runningBal), fig(v.yearPercent)});
    };
    switch (band) {
        // The page break goes to the text export alone; the file gets no row for it.
        case StatementBand::Page: rx.insert(rx.end(), 4, std::string()); return true;
        // The amount stays in the third column whatever the total's indent, unlike a company's
        // total, which is shifted by tabs.
        case StatementBand::BSTotal:
            rx.push_back(tabbed({"", v.description, fig(a.runningBal)}));
            fileRow({"", v.description, plain(a.runningBal)});
            return true;
        case StatementBand::IncTotal2:
            rx.push_back(tabbed({"", v.description}) + "\t" + plainFigures());
            fileRow(
                {"", v.description, plain(a.fpAmount), plain(v.fpPercent), plain(a.runningBal), plain(v.yearPercent)});
            return true;
        // The ten headings match the ten columns of the compare rows below: an empty one, the
        // description, then four for each of the two ranges.
        case StatementBand::IncHeadingC:
            rx.push_back(tabbed({"", v.description, v.fpHeading, v.perHeading, v.ytdHeading, v.perHeading, v.fpHeading2,
                                 v.perHeading, v.ytdHeading2, v.perHeading}));
            return true;
        // Line items and totals share one form here, so a line item's account number is not shown.
        case StatementBand::IncLineItemC:
        case StatementBand::IncTotalC:
            rx.push_back(tabbed({"", v.description}) + "\t" + plainFigures() + "\t" +
                         tabbed({fig(a.fpAmount2), fig(v.fpPercent2), fig(a.runningBal2), fig(v.yearPercent2)}));
            return true;
        // The first row names the two ranges above the columns titled in the second. In the text
        // export they stand in columns 3 and 7, over "Budget"; in the file in columns 4 and 8,
        // over "This Period".
        case StatementBand::IncHeading:
            rx.push_back(tabbed({"", "", v.fpHeading, "", "", "", v.ytdHeading}));
            rx.push_back(tabbed({"", v.description, "Budget", "This Period", v.perHeading, "Over/Under", "Budget",
                                 "This Period", v.perHeading, "Over/Under"}));
            fileRow({"", "", "", v.fpHeading, "", "", "", v.ytdHeading});
            fileRow({"", v.description, "Budget", "This Period", v.perHeading, "Over/Under", "Budget", "This Period",
                     v.perHeading, "Over/Under"});
            return true;
        case StatementBand::IncLineItem:
        case StatementBand::IncTotal: {
            // A total leaves the account column empty but keeps it, so that its figures stay under
            // those of the line items.
            const std::string account = band == StatementBand::IncTotal ? std::string() : v.accountNumber;
            rx.push_back(tabbed({account, v.description}) + "\t" + budgetFigures());
            fileRow({account, v.description, plain(a.budgetMonth), plain(a.fpAmount), plain(v.fpPercent),
                     plain(v.overUnderMonth), plain(a.budgetYear), plain(a.runningBal), plain(v.yearPercent),
                     plain(v.overUnderYear)});
            return true;
        }
        case StatementBand::UnassignTitle:
            rx.emplace_back();
            rx.push_back(kUnassignedTitle);
            return true;
        // The caller goes on to the company's form after false, so a band that returns it must not
        // have added a row here, or it would print twice.
        default: return false;
    }
}

void StatementEngine::Impl::textRowsOf(StatementBand band) {
    // The consolidated form gets the first say; the bands it declines continue below and still
    // take its ten file columns through fileRow.
    if (options.multiCompany && consolidatedTextRowsOf(band)) return;
    const StatementValues& v = values;
    const LineAmounts& a = v.amounts;
    std::vector<std::string>& rx = textRows;
    // Gives five figures for the period and, with the year, five more to date. The budget and the
    // actual amount are each followed by their own percent.
    auto budgetFigures = [&](bool withYear) {
        std::string row =
            tabbed({fig(a.budgetMonth), fig(v.bfpPercent), fig(a.fpAmount), fig(v.fpPercent), fig(v.overUnderMonth)});
        if (withYear)
            row += "\t" + tabbed({fig(a.budgetYear), fig(v.byearPercent), fig(a.runningBal), fig(v.yearPercent),
                                  fig(v.overUnderYear)});
        return row;
    };
    // The eight-figure layout for a run that is consolidating without the multi-company option;
    // with that option the budget bands have already returned above.
    auto consolidatedBudgetFigures = [&] {
        return tabbed({fig(a.budgetMonth), fig(a.fpAmount), fig(v.bfpPercent), fig(v.overUnderMonth), fig(a.budgetYear),
                       fig(a.runningBal), fig(v.byearPercent), fig(v.overUnderYear)});
    };
    auto plainFigures = [&] {
        return tabbed({fig(a.fpAmount), fig(v.fpPercent), fig(a.runningBal), fig(v.yearPercent)});
    };
    auto compareFigures = [&] {
        return tabbed({fig(a.fpAmount2), fig(v.fpPercent2), fig(a.runningBal2), fig(v.yearPercent2)});
    };
    // Each figure brings its own leading tab, so the result can be appended directly to a row and
    // is empty when there are no departments.
    auto columns = [&] {
        std::string row;
        for (const Decimal& c : v.columns) row += "\t" + fig(c);
        return row;
    };
    // Writes the file row of an income line or total. The layout follows the options rather than
    // the band, with budget tested before compare, so a format asking for both gets the budget
    // columns.
    auto lineFile = [&](bool total) {
        const std::string account = total ? std::string() : v.accountNumber;
        if (options.budget && consolidating)
            return fileRow({account, v.description, plain(a.budgetMonth), plain(a.fpAmount), plain(v.bfpPercent),
                            plain(v.overUnderMonth), plain(a.budgetYear), plain(a.runningBal), plain(v.byearPercent),
                            plain(v.overUnderYear)});
        if (options.budget) {
            std::vector<std::string> row = {
                account,           v.description,      plain(a.budgetMonth),   plain(v.bfpPercent),
                plain(a.fpAmount), plain(v.fpPercent), plain(v.overUnderMonth)};
            // The empty column sets the year's figures apart: seven columns become thirteen. The
            // text export has no such gap, so its year figures start one column earlier.
            if (options.ytdColumn)
                row.insert(row.end(), {"", plain(a.budgetYear), plain(v.byearPercent), plain(a.runningBal),
                                       plain(v.yearPercent), plain(v.overUnderYear)});
            return fileRow(row);
        }
        std::vector<std::string> row = {
            account, v.description, plain(a.fpAmount), plain(v.fpPercent), plain(a.runningBal), plain(v.yearPercent)};
        // The second range adds four columns to the six, ten in all.
        if (options.compare)
            row.insert(row.end(),
                       {plain(a.fpAmount2), plain(v.fpPercent2), plain(a.runningBal2), plain(v.yearPercent2)});
        fileRow(row);
    };

    switch (band) {
        case StatementBand::GroupHeader:
        case StatementBand::GroupHeaderCentered:
        case StatementBand::GroupHeaderCenteredLarge:
            rx.push_back(clip(v.description));
            fileRow({v.description});
            break;
        case StatementBand::Space:
            rx.emplace_back();
            // An empty list still makes a row, filled up with empty columns.
            fileRow({});
            break;
        case StatementBand::Page: rx.insert(rx.end(), 5, std::string()); break;
        case StatementBand::BSLineItem:
            rx.push_back(tabbed({v.accountNumber, v.description, fig(a.runningBal)}));
            fileRow({v.accountNumber, v.description, plain(a.runningBal)});
            break;
        case StatementBand::BSTotal: {
            // The indent's rank moves the amount to the right: rank 0 leaves it in the third
            // column, under the line items, and rank 2 puts it in the fifth. An indent without a
            // rank counts as 0. The file ignores the rank and keeps the third column.
            const auto rank = indentRank.find(v.indent);
            rx.push_back(clip(v.description) + "\t\t" + std::string(rank == indentRank.end() ? 0 : rank->second, '\t') +
                         fig(a.runningBal));
            fileRow({"", v.description, plain(a.runningBal)});
            break;
        }
        case StatementBand::IncHeading2:
            // The leading tab stands for the account column. The export shows the percent heading
            // in use, the file a plain "%".
            rx.push_back("\t" + tabbed({v.description, v.fpHeading, v.perHeading, v.ytdHeading, v.perHeading}));
            fileRow({"", v.description, v.fpHeading, "%", v.ytdHeading, "%"});
            break;
        case StatementBand::IncHeadingC:
            rx.push_back("\t" + tabbed({v.description, v.fpHeading, v.perHeading, v.ytdHeading, v.perHeading,
                                        v.fpHeading2, v.perHeading, v.ytdHeading2, v.perHeading}));
            fileRow({"", v.description, v.fpHeading, "%", v.ytdHeading, "%", v.fpHeading2, "%", v.ytdHeading2, "%"});
            break;
        case StatementBand::IncHeading:
            // Five tabs put the period's heading in column 6 and five more put the year's in
            // column 11. The export gets this row alone; the description and the column titles go
            // to the file.
            rx.push_back("\t\t\t\t\t" + clip(v.fpHeading) +
                         (options.ytdColumn ? "\t\t\t\t\t" + clip(v.ytdHeading) : ""));
            if (consolidating) {
                fileRow({"", "", "", v.fpHeading, "", "", "", v.ytdHeading});
                fileRow({"", v.description, "Budget", "This Period", "%", "Over/Under", "Budget", "This Period", "%",
                         "Over/Under"});
            } else {
                // The headings stand in columns 5 and 11, each over its "This Period". The year's
                // place counts the empty column before the year's figures, so the two rows and
                // lineFile must change together.
                fileRow({"", "", "", "", v.fpHeading, "", "", "", "", "", options.ytdColumn ? v.ytdHeading : ""});
                std::vector<std::string> row = {"", v.description, "Budget", "%", "This Period", "%", "Over/Under"};
                if (options.ytdColumn) row.insert(row.end(), {"", "Budget", "%", "This Period", "%", "Over/Under"});
                fileRow(row);
            }
            break;
        case StatementBand::IncLineItem2:
            rx.push_back(tabbed({v.accountNumber, v.description}) + "\t" + plainFigures());
            lineFile(false);
            break;
        case StatementBand::IncTotal2:
            // The closing tab leaves an empty last column, which the line items of this layout do
            // not have.
            rx.push_back("\t" + clip(v.description) + "\t" + plainFigures() + "\t");
            lineFile(true);
            break;
        // The export always shows both ranges for this band, while the file has the second one
        // only when the compare option is set.
        case StatementBand::IncLineItemC:
            rx.push_back(tabbed({v.accountNumber, v.description}) + "\t" + plainFigures() + "\t" + compareFigures());
            lineFile(false);
            break;
        case StatementBand::IncTotalC:
            rx.push_back("\t" + clip(v.description) + "\t" + plainFigures() + "\t" + compareFigures());
            lineFile(true);
            break;
        case StatementBand::IncLineItem:
        case StatementBand::IncTotal: {
            const bool isTotal = band == StatementBand::IncTotal;
            // Without the year-to-date column the five period figures stand alone; a consolidating
            // run shows both halves regardless of that option.
            const std::string figures = consolidating ? consolidatedBudgetFigures() : budgetFigures(options.ytdColumn);
            rx.push_back((isTotal ? "" : clip(v.accountNumber)) + "\t" + clip(v.description) + "\t" + figures);
            lineFile(isTotal);
            break;
        }
        case StatementBand::MultiHead: {
            std::string row = "\t" + clip(v.description);
            std::vector<std::string> file = {"", v.description};
            // The headings must be in the order of the figures in the line rows, as they are
            // matched by position alone. In the file both are cut at the same column: a company's
            // fifteen leave room for thirteen departments, a consolidated statement's ten for
            // eight.
            for (const std::string& h : v.departmentHeadings) {
                row += "\t" + clip(h);
                file.push_back(h);
            }
            rx.push_back(row);
            fileRow(file);
            break;
        }
        case StatementBand::MultiLine:
        case StatementBand::MultiTotal: {
            const std::string account = band == StatementBand::MultiTotal ? std::string() : v.accountNumber;
            rx.push_back(tabbed({account, v.description}) + columns());
            std::vector<std::string> file = {account, v.description};
            for (const Decimal& c : v.columns) file.push_back(plain(c));
            fileRow(file);
            break;
        }
        // The headings fall in columns 3 and 5, where the detail and total rows below put their
        // month and year amounts.
        case StatementBand::CFTitle: rx.push_back("\t\t" + clip(v.fpHeading) + "\t\t" + clip(v.ytdHeading)); break;
        case StatementBand::CFHeader: rx.push_back("\t" + clip(v.description)); break;
        case StatementBand::CFDetail:
            rx.push_back("\t" + clip(v.description) + "\t" + fig(v.monthAmount) + "\t\t" + fig(v.yearAmount));
            break;
        case StatementBand::CFTotal:
            rx.push_back("\t" + clip(v.description) + "\t" + fig(v.monthAmount) + "\t\t" + fig(v.yearAmount));
            // An empty row closes each cash-flow total and separates it from what follows.
            rx.emplace_back();
            break;
        case StatementBand::UnassignTitle: rx.push_back(kUnassignedTitle); break;
        case StatementBand::UnassignDetail: rx.push_back(clip(v.description)); break;
        case StatementBand::OverAssignTitle:
            rx.push_back(kOverAssignedTitle);
            // The three tabs put the department in column 5, and the detail rows repeat the same
            // spacing.
            rx.push_back("Account\tLine Item\t\t\tDepartment");
            break;
        case StatementBand::OverAssignDetail:
            rx.push_back(clip(v.accountNumber) + "\t" + clip(v.lineItemTitle) + "\t\t\t" + clip(v.department));
            break;
    }
}

}  // namespace qrv
