/*
 * Builds a comparative income statement over several periods or years and hands it, line by line,
 * to a sink, while collecting the same rows as tab-separated text and as export fields. A run
 * first settles which periods fill the columns, then walks the format's items once, or once per
 * department. Each item's figures are summed into the shared current line, stored under the item's
 * id, turned in sign if it is a credit line, printed and cleared. Total lines add up what earlier
 * items stored, so an item must come before the totals that name it.
 */
#include "statements/trend_statement.h"

#include <unordered_map>

#include "data/glfiscal.h"
#include "ledger/fiscal_calendar.h"
#include "runtime/values/clock.h"
#include "runtime/values/date.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "statements/statement_line_text.h"
#include "suite/services/session_globals.h"

namespace qrv {

namespace {

// Movement for each absent place: the first for a month's column, the second for a year's pair of
// columns.
constexpr int kColumnStep = 625;
constexpr int kYearStep = 1625;

// A period's column label: its description left-justified, cut where the first blank of the stored
// (blank-padded) description stands, at most ten characters. A description that fills its field
// without a blank has no blank to cut at and gives no label.
std::string firstWord(const std::string& description) {
    // Padding to the field's width gives a short description a blank to be cut at: "January 2024"
    // has its first blank at 8, so the label is "January".
    const std::string stored = padTo(description, decltype(GLFISCALRecord::Description)::kWidth);
    const size_t blank = instring(" ", stored);
    return cutToChars(clip(sub(leftJustify(stored), 1, static_cast<long>(blank))), 10);
}

// A date whose day is 0 counts as not set and gives an empty text instead of a year.
std::string yearText(Date d) { return d.day ? std::to_string(yearOf(d)) : std::string(); }

std::string trendPlain(const Decimal& v) { return v.toString(2); }
std::string trendFigure(const Decimal& v) { return clip(leftJustify(formatPicture(v, "@n-15.2"))); }

}  // namespace

// Places are filled newest first, and the length of periods then tells the rest of the class how
// many columns carry figures. The places after them keep empty labels and are not shown.
TrendColumns trendColumns(const StatementOptions& o) {
    TrendColumns c;
    c.months = o.trendMonths;
    const FiscalCalendar calendar = FiscalCalendar::read();
    const std::vector<FiscalPeriod>& periods = calendar.periods();
    if (c.months) {
        // Read backwards from the To period; the break at the From period relies on the calendar
        // holding its periods in ascending number order. A year-end period is passed over without
        // using up a place.
        for (auto p = periods.rbegin(); p != periods.rend() && c.periods.size() < kTrendColumns; ++p) {
            if (p->number > o.fpTo) continue;
            if (p->number < o.fpFrom) break;
            if (p->yearEnd) continue;
            const size_t k = c.periods.size();
            c.periods.push_back(p->number);
            c.labels[k] = firstWord(p->description);
            c.years[k] = yearText(p->end);
        }
        // The oldest places without a period are hidden; a period's column stays, even without a
        // label, since it holds figures the Total counts.
        const int visible = static_cast<int>(c.periods.size());
        // With 5 periods the shift is -(11 - 5) * 625 = -3750. With 11 or 12 it is 0, the max
        // keeping a full set of twelve from moving the other way.
        const int shift = visible > 0 ? -std::max(0, (11 - visible) * kColumnStep) : 0;
        for (size_t k = 0; k < kTrendColumns; ++k) {
            c.shown[k] = k < c.periods.size();
            c.shift[k] = shift;
        }
        c.totalsShift = shift;
        return c;
    }
    const FiscalPeriod* to = calendar.find(o.fpTo);
    // An unknown To period leaves no periods and no shown columns; averages() then sets Total and
    // Average to zero.
    if (!to) return c;
    const int month = monthOf(to->begin);
    // The same calendar month is sought by the month in which a period begins, so the periods'
    // numbers need not be evenly spaced from year to year. Periods that begin and end on the same
    // day are left out. Four years is the limit because each takes three of the twelve places.
    for (auto p = periods.rbegin(); p != periods.rend() && c.periods.size() < 4; ++p) {
        if (p->number > o.fpTo) continue;
        if (monthOf(p->begin) != month || p->begin == p->end) continue;
        // Year j puts its month in COL(3j) and its year to date in COL(3j-1): the newest year uses
        // indexes 2 and 1, the fourth 11 and 10. COL1, COL4, COL7 and COL10 stay empty and hidden.
        // accountLine() and totalLine() use the same index arithmetic, so the three must change
        // together.
        const size_t j = c.periods.size() + 1;
        c.periods.push_back(p->number);
        c.labels[3 * j - 1] = firstWord(p->description);
        c.labels[3 * j - 2] = "YTD";
        c.years[3 * j - 1] = c.years[3 * j - 2] = yearText(p->end);
    }
    const int n = static_cast<int>(c.periods.size());
    // With two years z is 2 * 1625 = 3250, the two pairs move by -3500 and -3250, and the totals
    // by -3750. With all four years z is 0 and just the fixed offsets remain.
    const int z = (4 - n) * kYearStep;
    const int pairShift[4] = {-(250 + z), -z, 250 - z, 500};
    for (int j = 1; j <= 4; ++j) {
        for (int col : {3 * j, 3 * j - 1}) {
            c.shown[static_cast<size_t>(col - 1)] = j <= n;
            c.shift[static_cast<size_t>(col - 1)] = pairShift[j - 1];
        }
    }
    c.totalsShift = -(500 + z);
    c.totalHeading = c.labels[2];
    c.totalHeading2 = "Average";
    c.averageHeading = "YTD";
    c.averageHeading2 = "Average";
    return c;
}

// The source is held by reference, not copied, so it must outlive this object.
TrendStatement::TrendStatement(StatementOptions options, CompanyStatementSetup company, const StatementSource& source)
    : options_(std::move(options)), company_(std::move(company)), source_(source) {}

void TrendStatement::run(TrendSink& sink) {
    // Rows of an earlier run are dropped before the options are looked at, so a run without an
    // income statement leaves both lists empty.
    textRows_.clear();
    fileRows_.clear();
    if (!options_.incomeStatement) return;
    columns_ = trendColumns(options_);
    // The line gets its own copy of the headings, since emit() may turn that copy to capitals;
    // columns_ keeps them as read.
    v_.headings = columns_;
    format_ = StatementFormat::read(options_.format);
    const PeriodTexts to = periodTexts(options_.fpTo);
    dateText_ =
        to.end.day ? cutToChars(clip(leftJustify(formatPicture(to.end, options_.datePicture))), 20) : std::string();
    todayText_ = clip(leftJustify(formatPicture(today(), options_.datePicture)));
    companyName_ = clip(COMPANYNAME.get().str());
    if (!company_.useDepartments) {
        printing_ = true;
        department_.clear();
        zeroDepartment_ = false;
        sink.caption("Generating Income Statement");
        departmentPass(sink);
        return;
    }
    // When either bound is CON, departments outside the range are still walked, with printing off,
    // so that their stored figures are there for later totals.
    const bool conBound = clip(options_.departmentFrom) == "CON" || clip(options_.departmentTo) == "CON";
    // The comparison is by text, not by number: "100" lies between "10" and "20".
    auto inRange = [&](const std::string& id) {
        const std::string padded = padTo(id, 12);
        return padded >= options_.departmentFrom && padded <= options_.departmentTo;
    };
    for (const StatementDepartment& d : statementDepartments()) {
        const std::string& id = d.id;
        // CON is announced by its caption but gets no pass of its own.
        if (id == "CON") {
            if (!options_.selectDepartments || inRange(id)) sink.caption("Generating Consolidation");
            continue;
        }
        if (options_.selectDepartments && !conBound && !inRange(id)) continue;
        printing_ = !options_.selectDepartments || inRange(id);
        department_ = id;
        zeroDepartment_ = isZeroDepartment(company_, id);
        sink.caption("Generating Department " + padTo(id, 5));
        departmentPass(sink);
    }
}

// The items kept in stored_ are not cleared between passes, so a total in a later department can
// add lines of an earlier one.
void TrendStatement::departmentPass(TrendSink& sink) {
    bool started = false;
    // At least 1, since it is the divisor of the progress figure. Item 30 of 120 reports 25; a
    // sort id beyond the count would pass 100 and reports 0 instead.
    const long long onFile = std::max<long long>(1, format_.itemsOnFile());
    for (const StatementLineItem& item : format_.items()) {
        const long long percent = item.sortId * 100LL / onFile;
        sink.progress(percent > 100 ? 0 : static_cast<int>(percent));
        // Items ahead of the first statement start belong to another part of the format and are
        // skipped. The flag starts anew for each department.
        if (item.statementStart) started = true;
        if (!started) continue;
        if (company_.useDepartments && item.department != department_ && !item.allDepartments) continue;
        // Must run before the kind is looked at: it sets the description that is printed and the
        // marker flag that heading() tests.
        lineText(item);
        if (zeroDepartment_) {
            // The department made only of zeros gets no statement; its lines still count in totals.
            if (item.accountLine()) accountLine(item), storeAndSign(item);
            else if (item.kind == LineItemKind::Total) totalLine(item), storeAndSign(item);
            clearLine();
            continue;
        }
        if (item.kind == LineItemKind::Heading) heading(sink, item);
        else if (item.accountLine()) {
            accountLine(item);
            // Stored before the zero test, so a line left out of the print still counts in the
            // totals that name it.
            storeAndSign(item);
            if (!(options_.skipZero && v_.total.isZero())) line(sink, TrendBand::Line);
        } else if (item.kind == LineItemKind::Total) {
            totalLine(item);
            storeAndSign(item);
            line(sink, TrendBand::Total);
        }
        // The amounts are built up with +=, so without this the next line would start from this
        // one's figures.
        clearLine();
    }
}

void TrendStatement::heading(TrendSink& sink, const StatementLineItem& item) {
    if (item.heading == HeadingKind::Page && printing_) {
        // A page heading breaks the page only if something was counted before it, so the statement
        // does not open with an empty page. The header flags are cleared before the break is sent,
        // because the sink receives the values as they stand at that moment.
        if (linesPrinted_ > 0) {
            v_.pageHeader = false;
            headingShown_ = false;
            emit(sink, TrendBand::Page);
            textRows_.insert(textRows_.end(), 4, std::string());
        }
        ++linesPrinted_;
    }
    // An export row has 15 fields: account number, description, the twelve columns from oldest
    // (field 2) to newest (field 13), and the Total in field 14.
    std::vector<std::string> file(15);
    if (item.description.empty()) {
        if (printing_) {
            emit(sink, TrendBand::Space);
            textRows_.emplace_back();
        }
        fileRow(file);
    } else if (markerLine_) {
        if (printing_) {
            emit(sink, TrendBand::Heading);
            std::string first = "\t";
            std::string second = "\t" + clip(v_.description);
            // Counts down because index 0 is the newest column and belongs at the right. The test
            // comes before the decrement, so the unsigned index ends after 0 without being used
            // below it.
            for (size_t k = kTrendColumns; k-- > 0;) {
                first += "\t" + clip(v_.headings.labels[k]);
                second += "\t" + clip(v_.headings.years[k]);
            }
            textRows_.push_back(first + "\tTotal");
            textRows_.push_back(second + "\tAll Periods");
        }
        std::vector<std::string> second(15);
        second[1] = v_.description;
        for (size_t k = 0; k < kTrendColumns; ++k) {
            file[2 + (kTrendColumns - 1 - k)] = v_.headings.labels[k];
            second[2 + (kTrendColumns - 1 - k)] = v_.headings.years[k];
        }
        file[14] = "Total";
        second[14] = "All Periods";
        fileRow(file);
        fileRow(second);
    } else if (item.heading == HeadingKind::Left) {
        if (printing_) emit(sink, TrendBand::GroupHeader);
        textRows_.push_back(clip(v_.description));
        file[1] = v_.description;
        fileRow(file);
    } else {
        if (printing_)
            emit(sink, item.largeFont ? TrendBand::GroupHeaderCenteredLarge : TrendBand::GroupHeaderCentered);
        // Field 7 is the middle of the 15, which stands in for centering.
        file[7] = v_.description;
        fileRow(file);
    }
}

void TrendStatement::line(TrendSink& sink, TrendBand band) {
    const bool total = band == TrendBand::Total;
    if (printing_) {
        // emit() comes before the rows are built: it turns the text to capitals in place, and the
        // text and export rows then pick that up.
        emit(sink, band);
        ++linesPrinted_;
        std::string row = (total ? std::string() : clip(v_.accountNumber)) + "\t" + clip(v_.description);
        for (size_t k = kTrendColumns; k-- > 0;) row += "\t" + trendFigure(v_.columns[k]);
        row += "\t" + (total ? trendFigure(v_.total) : trendPlain(v_.total));
        textRows_.push_back(row);
    }
    std::vector<std::string> file(15);
    file[0] = total ? std::string() : v_.accountNumber;
    file[1] = v_.description;
    for (size_t k = 0; k < kTrendColumns; ++k) file[2 + (kTrendColumns - 1 - k)] = trendPlain(v_.columns[k]);
    file[14] = trendPlain(v_.total);
    fileRow(file);
}

void TrendStatement::fileRow(std::vector<std::string> columns) {
    if (options_.exportFile) fileRows_.push_back(std::move(columns));
}

// The description stays, as lineText() sets it anew for each item.
void TrendStatement::clearLine() {
    v_.accountNumber.clear();
    v_.columns = {};
    v_.total = v_.average = Decimal();
}

// The line's text; the first column-heading line since the last page heading sets the page
// header's column headings, a later one keeps its marker as written.
void TrendStatement::lineText(const StatementLineItem& item) {
    markerLine_ = false;
    if (!headingShown_) {
        if (std::optional<std::string> before = textBeforeHeadingMarker(item.description)) {
            v_.description = *before;
            // Just a heading item prints as a column-heading line, but a marker in an item of
            // another kind also counts as having shown the headings.
            markerLine_ = item.kind == LineItemKind::Heading;
            headingShown_ = true;
            v_.pageHeader = true;
            return;
        }
    } else {
        markerLine_ = item.kind == LineItemKind::Heading && textBeforeHeadingMarker(item.description).has_value();
    }
    v_.description = expandLineMacros(item.description, {dateText_, companyName_, todayText_}, 40);
}

void TrendStatement::accountLine(const StatementLineItem& item) {
    const size_t n = columns_.periods.size();
    Decimal monthSum, ytdSum;
    for (const std::string& account : item.accounts) {
        if (options_.accountNumbers && item.kind == LineItemKind::SingleAccount) v_.accountNumber = account;
        for (size_t j = 0; j < n; ++j) {
            const PeriodFigures* f = source_.figures(account, columns_.periods[j]);
            // An account without figures for a period adds nothing there, but the period still
            // counts in the divisor of the averages.
            if (!f) continue;
            if (columns_.months) {
                v_.columns[j] += f->activity;
                v_.total += f->activity;
            } else {
                v_.columns[3 * (j + 1) - 1] += f->activity;
                v_.columns[3 * (j + 1) - 2] += f->running;
                monthSum += f->activity;
                ytdSum += f->running;
            }
        }
    }
    averages(monthSum, ytdSum);
    // A master line shows its own number, whatever accounts were summed into it.
    if (options_.accountNumbers && item.kind == LineItemKind::Master) v_.accountNumber = item.accountNumber;
}

void TrendStatement::totalLine(const StatementLineItem& item) {
    const size_t n = columns_.periods.size();
    Decimal monthSum, ytdSum;
    for (uint16_t member : item.items) {
        const auto at = stored_.find(member);
        // A member not stored so far is passed over and adds nothing.
        if (at == stored_.end()) continue;
        const std::array<Decimal, kTrendColumns>& m = at->second;
        for (size_t j = 0; j < n; ++j) {
            if (columns_.months) {
                v_.columns[j] += m[j];
                v_.total += m[j];
            } else {
                v_.columns[3 * (j + 1) - 1] += m[3 * (j + 1) - 1];
                v_.columns[3 * (j + 1) - 2] += m[3 * (j + 1) - 2];
                monthSum += m[3 * (j + 1) - 1];
                ytdSum += m[3 * (j + 1) - 2];
            }
        }
    }
    averages(monthSum, ytdSum);
}

// Months: the Average of the Total; years: the Total is the months' average, the Average the
// years to date's. Held to the cent, halves away from zero.
void TrendStatement::averages(const Decimal& monthSum, const Decimal& ytdSum) {
    const long long n = static_cast<long long>(columns_.periods.size());
    if (n == 0) {
        v_.total = v_.average = Decimal();
        return;
    }
    if (columns_.months) {
        v_.average = Decimal::divide(v_.total, Decimal(n), 2);
    } else {
        v_.total = Decimal::divide(monthSum, Decimal(n), 2);
        v_.average = Decimal::divide(ytdSum, Decimal(n), 2);
    }
}

void TrendStatement::storeAndSign(const StatementLineItem& item) {
    // Stored before the sign is turned, so totals add all lines on one footing. A credit line of
    // -500.00 prints as 500.00 but is stored as -500.00; with a cost of 300.00 a credit total
    // stores -200.00 and prints 200.00. emplace keeps the first row stored under an id, so an item
    // met again in a later pass does not replace it.
    stored_.emplace(item.id, v_.columns);
    if (!item.credit) return;
    for (Decimal& c : v_.columns) c = -c;
    v_.total = -v_.total;
    v_.average = -v_.average;
}

void TrendStatement::emit(TrendSink& sink, TrendBand band) {
    if (options_.capitals && band != TrendBand::Page && band != TrendBand::Space) {
        v_.accountNumber = upper(v_.accountNumber);
        v_.description = upper(v_.description);
        if (band == TrendBand::Heading)
            for (size_t k = 0; k < kTrendColumns; ++k) {
                v_.headings.labels[k] = upper(v_.headings.labels[k]);
                v_.headings.years[k] = upper(v_.headings.years[k]);
            }
    }
    sink.print(band, v_);
}

}  // namespace qrv
