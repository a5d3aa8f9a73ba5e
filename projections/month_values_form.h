#pragma once
// The family of a projection's month forms (an expense line, a sales item): a record of the
// projection in the GLL buffer with one figure per month, listed in ?MonthList. Its key field
// takes F2 for its lookup and the focus when the window opens; the list (Enter or double-click)
// and the "change highlighted" button walk the month windows from the highlighted month; ?ChangeAll
// sets every month at once; OK runs the member's checks before the record is saved. Nothing is
// written before OK.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "frame/record_form.h"
#include "projections/month_value_windows.h"
#include "projections/projection_form_frame.h"
#include "runtime/windows/control_list.h"

namespace qrv {

// A record's 36 month fields as figures.
template <class MonthFields>
std::array<Decimal, 36> monthFigures(const MonthFields& fields) {
    std::array<Decimal, 36> figures{};
    for (size_t m = 0; m < 36; ++m) figures[m] = fields[m];
    return figures;
}

struct MonthFormMember {
    FormMember form{};
    std::string_view keyField{};  // "?GLPE:Account"
    std::string_view changeHighlighted{};  // the button that walks the months from the highlighted one
    AllMonthsText changeAll{};  // the window that sets every month at once
    bool updateBeforeChangeAll = false;  // the controls' texts go into the record first
    ProjectionFormFrame frame{};
};

class MonthValuesForm : public RecordForm {
public:
    MonthValuesForm(Window& w, FileManager& file, MonthFormMember member)
        : RecordForm(w, file, member.form), member_(member) {}

    int Init() override;
    int TakeFieldEvent() override;
    int TakeAccepted() override;

protected:
    // ---- what a member tells ----
    virtual uint32_t projection() const = 0;
    // The record's figure of each month.
    virtual std::array<Decimal, 36> recordMonths() const = 0;
    // What the member readies once the record is primed, before the months are listed.
    virtual void opened() {}
    // F2 on the key field.
    virtual void lookUp() = 0;
    // The member's own fields: Level::GoOn carries on, another level ends the event there.
    virtual int takeOwnAccepted(int) { return Level::GoOn; }
    virtual MonthWindowText monthWindowText() const = 0;
    virtual std::vector<std::string> monthRow(const MonthValue& m) const = 0;
    // OK's checks; false when one refused.
    virtual bool passesChecks() = 0;

    // ---- what the family does ----
    void showMonths();
    // The record's figures with the months' figures written over them.
    std::array<Decimal, 36> monthsToStore() const;

private:
    void changeMonths();
    void changeAll();

    MonthFormMember member_;
    std::vector<MonthValue> months_;
    TextListModel monthRows_;
};

}  // namespace qrv
