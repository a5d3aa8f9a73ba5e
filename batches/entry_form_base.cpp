#include "batches/entry_form_base.h"

#include "batches/batch_reference.h"
#include "batches/entry_period.h"
#include "data/glbatch.h"
#include "data/gltrans.h"
#include "runtime/display.h"

namespace qrv {

int EntryFormBase::PrimeUpdate() {
    if (Request == InsertRecord)
        primeNextInsert(GLTRANSGROUPRecord::descriptor(),
                        {{GLTRANSGROUPRecord::descriptor().fieldIndex("BATCHID"), Value(batchIdText(GLB.BATCHID))}});
    return Form::PrimeUpdate();
}

int EntryFormBase::TakeWindowEvent() {
    Window& w = window();
    if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::Insert) return press("?INSERT");
    if ((w.eventCode() == Ev::CloseWindow || w.eventCode() == Ev::CloseDown) && !closed_) {
        closed_ = true;
        closing();
    }
    return Form::TakeWindowEvent();
}

int EntryFormBase::TakeFieldEvent() {
    Window& w = window();
    if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::F2)
        if (auto it = f2Buttons_.find(w.field()); it != f2Buttons_.end()) return press(it->second);
    return Form::TakeFieldEvent();
}

void EntryFormBase::pressOnF2(std::string_view field, std::string_view button) {
    window()[field].alert(Key::F2);
    f2Buttons_[window().id(field)] = std::string(button);
}

int EntryFormBase::press(std::string_view equate) {
    Control& c = window()[equate];
    if (c.visible() && c.enabled()) window().post(Ev::Accepted, c.id());
    return Level::DealtWith;
}

void EntryFormBase::pickThePeriod() {
    Update();
    if (auto chosen = pickPeriod(GLTG.FISCALPERIOD)) GLTG.FISCALPERIOD = static_cast<uint16_t>(*chosen);
    showPeriod();
}

void EntryFormBase::pickDate() {
    Update();
    if (auto chosen = askDate("Select a Date", GLTG.DATE)) GLTG.DATE = *chosen;
    Reset();
}

bool EntryFormBase::periodTakesEntries(StrBase& shownDescription) {
    switch (refuseEntriesTo(GLTG.FISCALPERIOD)) {
    case PeriodRefusal::None: return true;
    case PeriodRefusal::Missing: break;
    case PeriodRefusal::Locked:
    case PeriodRefusal::Closed:
        GLTG.FISCALPERIOD = 0;
        shownDescription.assign("", 0);
        Reset();
        break;
    }
    window().select("?GLTG:FISCALPERIOD");
    return false;
}

}  // namespace qrv
