// Adds a run of monthly periods to the fiscal calendar, with a year-end period after the last month
// of every fiscal year (and a startup period first on an empty calendar); every account then has a
// balance row for every period.

#include "ledger/balance_rows.h"
#include "accounts/fiscal_period_deletion.h"
#include "accounts/fiscal_period_numbering.h"
#include "accounts/fiscal_procedures.h"
#include "accounts/period_series.h"
#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "runtime/values/clock.h"
#include "runtime/values/date.h"
#include "runtime/records/file_error.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/windows/window_manager.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/user_activity_log.h"
#include "runtime/records/unit_of_work.h"

namespace qrv {

namespace {

constexpr std::string_view kAddPeriodsTitle = "Add Multiple Fiscal Periods";

struct DialogFields {
    uint8_t periodsToAdd = 0;
    Str<10> startingMonth;
    uint16_t startingYear = 0;
    Str<10> fiscalYearEndMonth;
};

std::vector<std::string> monthNames() {
    std::vector<std::string> names;
    for (int m = 1; m <= 12; ++m) names.push_back(monthName(m));
    return names;
}

void buildWindow(Window& w, DialogFields& f) {
    w.prompt("?PeriodsToAdd:Prompt", "How Many New Fiscal Periods? ", {8, 8, 100, 10});
    w.entry("?PeriodsToAdd", {112, 8, 24, 10}, f.periodsToAdd, "@n3b");
    w.prompt("?StartingMonth:Prompt", "Starting Month", {8, 22, 100, 10});
    w.dropList("?StartingMonth", {112, 22, 60, 10}, f.startingMonth).items(monthNames());
    w.prompt("?StartingYear:Prompt", "Starting Year", {8, 36, 100, 10});
    w.entry("?StartingYear", {112, 36, 30, 10}, f.startingYear, "@n4");
    w.prompt("?FiscalYearEndMonth:Prompt", "Last Month of Fiscal Year", {8, 50, 100, 10});
    std::vector<std::string> endMonths = monthNames();
    endMonths.insert(endMonths.begin(), "");
    w.dropList("?FiscalYearEndMonth", {112, 50, 60, 10}, f.fiscalYearEndMonth).items(endMonths);
    w.button("?Proceed", "&Proceed", {70, 68, 45, 14}).makeDefault();
    w.button("?Cancel", "&Cancel", {120, 68, 45, 14});
}

// The calendar as it stands: its highest period and the end of its latest fiscal year.
struct CalendarTop {
    int highestNumber = 0;
    Date highestEndDate;
    Date latestYearEndDate;
};

CalendarTop readCalendarTop() {
    CalendarTop top;
    LocalRecord<GLFISCALRecord> f;
    f.file().set("KEYFISCALPERIODDOWN");
    if (f.file().tryNext() != 0) return top;
    top.highestNumber = f.rec.FiscalPeriod;
    top.highestEndDate = f.rec.EndDate;
    do {
        if (f.rec.YEAREND) {
            top.latestYearEndDate = f.rec.EndDate;
            break;
        }
    } while (f.file().tryNext() == 0);
    return top;
}

// What the user asked for.
struct SeriesAsked {
    int count = 0;
    int startingMonth = 0;
    int startingYear = 0;
    int fiscalYearEndMonth = 0;
};

// The series the request makes on the calendar as it stands now. A calendar that has periods is
// carried on from its highest one, wherever another station has taken it since the window opened.
std::vector<NewPeriod> seriesOnCalendar(const SeriesAsked& asked) {
    const CalendarTop top = readCalendarTop();
    PeriodSeriesRequest request{.periodsToAdd = asked.count,
                                .startingMonth = asked.startingMonth,
                                .startingYear = asked.startingYear,
                                .fiscalYearEndMonth = asked.fiscalYearEndMonth,
                                .highestNumber = top.highestNumber,
                                .highestEndDate = top.highestEndDate};
    if (top.highestNumber > 0) {
        const PeriodSeriesDefaults goOn =
            periodSeriesDefaults(top.highestNumber, top.highestEndDate, top.latestYearEndDate, today());
        request.startingMonth = goOn.startingMonth;
        request.startingYear = goOn.startingYear;
    }
    return computePeriodSeries(request);
}

// Inserts the periods under their numbers, into `added`; stops at the first failure. The
// numbers follow the calendar's highest period as read in the unit of work, never a number a form
// holds for a period it may not add.
Result insertPeriods(const std::vector<NewPeriod>& periods, std::vector<NewPeriod>& added) {
    LocalRecord<GLFISCALRecord> f;
    for (const NewPeriod& p : periods) {
        f.file().clearBuffer();
        if (Result numbered = numberNewPeriod(f.file(), p.number); numbered.failed()) return numbered;
        f.rec.Description = p.description;
        f.rec.FPLabel = p.label;
        f.rec.BeginDate = p.beginDate;
        f.rec.EndDate = p.endDate;
        f.rec.Quarter = static_cast<uint8_t>(p.quarter);
        f.rec.YEAREND = p.yearEnd ? 1 : 0;
        f.rec.Status = std::string(1, p.status);
        if (Result added = f.file().inserted("Adding GLFiscal"); added.failed()) return added;
        added.push_back(p);
    }
    return {};
}

// The periods and every account's rows for them, as one unit of work; a failure (shown) adds
// nothing. The calendar's top is read inside the unit, so stations adding periods at once each go on
// from the other's last.
Result addPeriods(const SeriesAsked& asked, std::vector<NewPeriod>& added) {
    return UnitOfWork({&GLFISCALRecord::descriptor(), &GLMASTERRecord::descriptor(), &GLBALRecord::descriptor()},
                      "Insert")
        .run([&] {
            const std::vector<NewPeriod> series = seriesOnCalendar(asked);
            if (series.empty())
                return Result::failed("The calendar cannot be carried on past the year " +
                                      std::to_string(kLastSeriesYear) + ".");
            if (Result periods = insertPeriods(series, added); periods.failed()) return periods;
            return addBalanceRowsForNewPeriods();
        });
}

class AddPeriodsWindow : public WindowManager {
public:
    AddPeriodsWindow(Window& w, DialogFields& f) : WindowManager(w), f_(f) {}

    int Init() override {
        ProcedureName = "InsertMultiplePeriods";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        AddItem(w.id("?Cancel"), RequestCancelled);
        const CalendarTop top = readCalendarTop();
        const PeriodSeriesDefaults d =
            periodSeriesDefaults(top.highestNumber, top.highestEndDate, top.latestYearEndDate, today());
        f_.periodsToAdd = static_cast<uint8_t>(d.periodsToAdd);
        f_.startingMonth = d.startingMonth ? monthName(d.startingMonth) : "";
        f_.startingYear = static_cast<uint16_t>(d.startingYear);
        f_.fiscalYearEndMonth = d.fiscalYearEndMonth ? monthName(d.fiscalYearEndMonth) : "";
        if (d.startFixed) {
            w["?StartingMonth"].disable();
            w["?StartingYear"].disable();
        }
        FirstField = w.id("?PeriodsToAdd");
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        if (window().field() == window().id("?Proceed")) proceed();
        return WindowManager::TakeAccepted();
    }

private:
    void proceed() {
        Window& w = window();
        Update();
        const int count = f_.periodsToAdd;
        if (count == 0) return;
        if (count > 1 &&
            message(confirmAddPeriodsText(count), kConfirmAddPeriodsTitle, Icon::Question, "&No|&Yes") != 2)
            return;
        const int yearEndMonth = monthNumberFromName(f_.fiscalYearEndMonth.str());
        if (yearEndMonth == 0) {
            w.select("?FiscalYearEndMonth");
            return;
        }

        const SeriesAsked asked{count, monthNumberFromName(f_.startingMonth.str()), f_.startingYear, yearEndMonth};
        if (seriesOnCalendar(asked).empty())
            return refuse("Enter a starting year from " + std::to_string(kFirstSeriesYear) + " to " +
                              std::to_string(kLastSeriesYear) + ".",
                          "?StartingYear");

        w.setBusy(true);
        std::vector<NewPeriod> added;
        const Result periods = addPeriods(asked, added);
        w.setBusy(false);
        if (periods.failed()) return;  // shown, and rolled back: nothing was added
        logUserActivity(kFiscalLogArea, addedPeriodsLogText(added));
        message(kPeriodsAddedMessage, kPeriodsAddedTitle);
        SetResponse(RequestCompleted);
    }

    // A starting year the calendar cannot carry adds nothing: the user is told why and taken there.
    void refuse(std::string_view why, std::string_view field) {
        message(why, kAddPeriodsTitle, Icon::Exclamation);
        window().select(field);
    }

    DialogFields& f_;
};

}  // namespace

void InsertMultiplePeriods() {
    DialogFields fields;
    Window w(std::string(kAddPeriodsTitle), {0, 0, 180, 90});
    buildWindow(w, fields);
    AddPeriodsWindow manager(w, fields);
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("INSERTMULTIPLEPERIODS", &InsertMultiplePeriods);

}  // namespace qrv
