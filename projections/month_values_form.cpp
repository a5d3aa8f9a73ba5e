/*
 * Keeps the months being edited in months_, apart from the record, from Init until monthsToStore
 * is asked for them. Init primes the record before it lists the months, since their figures come
 * from recordMonths. The month windows change months_, and showMonths then rebuilds the rows from
 * it. An accepted field goes to the member first, then to the form's own buttons and the checks of
 * OK, and last to RecordForm.
 */
#include "projections/month_values_form.h"

namespace qrv {

int MonthValuesForm::Init() {
    if (int level = openForm()) return level;
    Window& w = window();
    w[member_.keyField].alert(Key::F2);
    useProjectionFormFrame(*this, OkControl, member_.frame);
    if (!primeRequest()) return Level::DealtWith;
    opened();
    months_ = monthValues(projection(), recordMonths());
    showMonths();
    if (!months_.empty()) w["?MonthList"].selectRow(1);
    Open();
    w.select(member_.keyField);
    return Level::GoOn;
}

int MonthValuesForm::TakeFieldEvent() {
    Window& w = window();
    if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::F2 && w.field() == w.id(member_.keyField)) {
        lookUp();
        return Level::DealtWith;
    }
    if (w.field() == w.id("?MonthList") && w.eventCode() == Ev::Accepted && Request != ViewRecord) changeMonths();
    return RecordForm::TakeFieldEvent();
}

int MonthValuesForm::TakeAccepted() {
    Window& w = window();
    const int field = w.field();
    if (int level = takeOwnAccepted(field); level != Level::GoOn) return level;
    if (field == w.id(member_.changeHighlighted) && Request != ViewRecord) changeMonths();
    else if (field == w.id("?ChangeAll") && Request != ViewRecord) changeAll();
    else if (field == OkControl && Request != ViewRecord && !passesChecks()) return Level::DealtWith;
    return RecordForm::TakeAccepted();
}

void MonthValuesForm::changeMonths() {
    // The controls' texts go into the record first, so that monthWindowText works from what is on
    // the screen.
    Update();
    walkMonths(window()["?MonthList"], monthWindowText(), months_);
    showMonths();
}

void MonthValuesForm::changeAll() {
    if (member_.updateBeforeChangeAll) Update();
    if (std::optional<Decimal> all = askValueForAllMonths(member_.changeAll))
        for (MonthValue& m : months_) m.value = *all;
    showMonths();
}

void MonthValuesForm::showMonths() {
    monthRows_.clear();
    for (const MonthValue& m : months_) monthRows_.add(monthRow(m));
    Control& list = window()["?MonthList"];
    // The highlighted row is noted before the rows are replaced and put back after.
    const int selected = list.selectedRow();
    list.rows(&monthRows_);
    if (selected) list.selectRow(selected);
    Reset();
}

std::array<Decimal, 36> MonthValuesForm::monthsToStore() const {
    // Starting from the record's figures keeps those of months without a row.
    std::array<Decimal, 36> values = recordMonths();
    storeMonthValues(months_, values);
    return values;
}

}  // namespace qrv
