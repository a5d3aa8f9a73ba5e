/*
 * Runs a window procedure from taking the thread's request to closing the window. Run calls Init,
 * loops in Ask and ends with Kill. Each event goes to the frame, then to the components, then to a
 * window or field operation, and the first level other than GoOn ends that path. A response does
 * not close the window at once: SetResponse stores it and posts a close event, which comes back
 * through the same loop.
 */
#include "runtime/windows/window_manager.h"

#include <algorithm>
#include <atomic>

#include "runtime/values/text.h"
#include "runtime/windows/message_box.h"

namespace qrv {
namespace {
std::atomic<WindowFrameFactory> frameFactory{nullptr};

// A required field is left blank when its text is blank, or its number is zero.
bool isBlank(const Control& c) {
    // A control bound to anything but a string is judged by its value, so a shown 0.00 counts as
    // blank; unbound controls are judged by their clipped text.
    if (c.binding().bound() && c.binding().type() != FieldType::String)
        return valueToDecimal(c.binding().value()).isZero();
    return clipView(c.text()).empty();
}
}  // namespace

int WindowManager::Init() {
    Request = globalRequest();
    VCRRequest = vcrRequest();
    // Cleared only after the copy above, or the procedure would see NoRequest. The navigation
    // request is copied too but stays set for the thread.
    globalRequest() = NoRequest;
    globalResponse() = NoResponse;
    Response = NoResponse;
    killed_ = false;
    // A frame made by an earlier Init is kept, so a factory installed later reaches only managers
    // that have no frame yet.
    if (!frame_)
        if (WindowFrameFactory make = frameFactory.load()) frame_ = make(*this);
    if (frame_) frame_->Init();
    return Level::GoOn;
}

void setWindowFrameFactory(WindowFrameFactory factory) { frameFactory.store(factory); }
WindowFrameFactory windowFrameFactory() { return frameFactory.load(); }

int WindowManager::Kill() {
    // A procedure may have killed the window itself before Run does; the second call then does
    // nothing until Init clears the flag.
    if (killed_) return Level::GoOn;
    killed_ = true;
    // Components go in the reverse of the order they were added. They are held by plain pointer,
    // so each must still exist here.
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) (*it)->Kill();
    if (frame_) frame_->Kill();
    window_.close();
    return Level::GoOn;
}

void WindowManager::Open() { window_.open(); }

int WindowManager::Run() {
    if (Init() == Level::GoOn) Ask();
    // Kill runs even when Init stopped the procedure, so what a partly finished Init set up is
    // still released.
    Kill();
    return Response == NoResponse ? RequestCancelled : Response;
}

int WindowManager::Run(int /*number*/, int /*request*/) { return NoResponse; }

void WindowManager::Ask() {
    // An Init override may have opened the window already.
    if (!window_.isOpen()) Open();
    while (!window_.closed()) {
        window_.next();
        window_.finish(TakeEvent());
    }
}

int WindowManager::TakeEvent() {
    if (frame_)
        if (int level = frame_->TakeEvent(); level != Level::GoOn) return level;
    for (WindowComponent* c : components_)
        if (int level = c->TakeEvent(); level != Level::GoOn) return level;
    const Event& e = window_.event();
    if (!e.isFieldEvent()) return TakeWindowEvent();
    int level = Level::GoOn;
    switch (e.code) {
        case Ev::Accepted: level = TakeAccepted(); break;
        case Ev::Rejected: level = TakeRejected(); break;
        case Ev::Selected: level = TakeSelected(); break;
        case Ev::NewSelection: level = TakeNewSelection(); break;
        default: break;
    }
    // An operation that deals with the event keeps it from TakeFieldEvent; field events without a
    // case above, such as AlertKey, go straight there.
    return level != Level::GoOn ? level : TakeFieldEvent();
}

int WindowManager::TakeWindowEvent() {
    int level = TakeOwnWindowEvent();
    // The frame's answer replaces the level, so a frame must return the level it was given for a
    // DealtWith to stand.
    return frame_ ? frame_->TakeWindowEvent(level) : level;
}

int WindowManager::TakeOwnWindowEvent() {
    switch (window_.eventCode()) {
        case Ev::CloseWindow:
        case Ev::CloseDown: return TakeCloseEvent();
        case Ev::OpenWindow:
            // FirstField wins over a focus that is already set; the first control is chosen only
            // when there is neither.
            if (FirstField) window_.select(FirstField);
            else if (!window_.focus()) window_.selectFirst();
            return Level::GoOn;
        case Ev::Completed: return TakeCompleted();
        default: return Level::GoOn;
    }
}

int WindowManager::TakeFieldEvent() {
    const Event& e = window_.event();
    if (e.code == Ev::AlertKey && HistoryKey && e.key == HistoryKey && historyFields_.count(e.control))
        RestoreField(e.control);
    return frame_ ? frame_->TakeFieldEvent() : Level::GoOn;
}

int WindowManager::TakeAccepted() {
    int field = window_.field();
    // A registered response is looked up before OkControl, so a button added with RequestCompleted
    // ends the window without ValidateAll.
    if (auto it = responses_.find(field); it != responses_.end()) {
        SetResponse(it->second);
        return Level::GoOn;
    }
    if (OkControl && field == OkControl) return TakeCompleted();
    return Level::GoOn;
}

int WindowManager::TakeRejected() {
    if (Control* c = window_.control(window_.field())) refuseInput(*c);
    return Level::DealtWith;
}

// A field that does not take what was typed says why and gets the focus back; nothing is saved
// until it is corrected.
void WindowManager::refuseInput(Control& field) {
    window_.beep();
    if (!field.rejection().empty())
        message(window_.fieldName(field) + field.rejection(), kInvalidEntryTitle, Icon::Exclamation);
    window_.select(field.id());
}

int WindowManager::TakeSelected() { return Level::GoOn; }

const Control* WindowManager::chooseRadioOnFocus(const std::vector<const char*>& options) {
    Control* radio = window_.control(window_.field());
    if (!radio || radio->kind() != ControlKind::Radio || radio->checked() || !window_.focusBefore()) return nullptr;
    const Control* option = window_.control(radio->parentId());
    if (!option || std::none_of(options.begin(), options.end(),
                                [&](const char* equate) { return sameTextNoCase(equate, option->equate()); }))
        return nullptr;
    // The radio is checked before Update, so that the variables already hold the new choice when
    // the procedure handles the option.
    radio->setChecked(true);
    Update();
    return option;
}

int WindowManager::TakeNewSelection() { return Level::GoOn; }

int WindowManager::TakeCloseEvent() {
    // The close posted by SetResponse arrives with Response set and keeps it; a close the user
    // asks for has none and counts as cancelled.
    if (Response == NoResponse) Response = RequestCancelled;
    return Level::GoOn;
}

int WindowManager::TakeCompleted() {
    // On failure no response is set and no close is posted, so the user can correct the field.
    if (!ValidateAll()) return Level::DealtWith;
    SetResponse(RequestCompleted);
    return Level::GoOn;
}

bool WindowManager::ValidateAll() {
    // The loop below overwrites the window's event with Accepted events of its own, so the real
    // one is kept and put back whether or not the pass succeeds.
    Event completed = window_.event();
    bool passed = true;
    AcceptAll = true;
    for (const auto& c : window_.controls()) {
        if (!c->edits() || c->kind() == ControlKind::String || !c->visible() || !c->enabled() || c->isReadOnly())
            continue;
        // The update comes first, so that the blank test reads what was typed and not the
        // variable's earlier value.
        if (!c->update() || (c->isRequired() && isBlank(*c))) {
            refuseInput(*c);
            passed = false;
            break;
        }
        Event again;
        again.code = Ev::Accepted;
        again.control = c->id();
        window_.setEvent(again);
        int selects = window_.selectCount();
        // TakeEvent is used rather than TakeAccepted so that the frame and components see the
        // field as well. A handler may refuse a field just by selecting one and still return GoOn:
        // a count of 4 before and 5 after fails the pass.
        if (TakeEvent() != Level::GoOn || window_.selectCount() != selects) {
            passed = false;
            break;
        }
    }
    AcceptAll = false;
    window_.setEvent(completed);
    return passed;
}

// Only the addresses are kept, so buffer, copy and descriptor must outlive their use by this
// manager.
void WindowManager::AddHistoryFile(void* buffer, void* copy, const RecordDesc& descriptor) {
    historyBuffer_ = buffer;
    historyCopy_ = copy;
    historyDesc_ = &descriptor;
}

void WindowManager::AddHistoryField(int control, int fieldNumber) { historyFields_[control] = fieldNumber; }

void WindowManager::RestoreField(int control) {
    auto it = historyFields_.find(control);
    if (it == historyFields_.end() || !historyDesc_) return;
    const FieldDesc* f = historyDesc_->fieldByNumber(it->second);
    if (!f) return;
    f->set(historyBuffer_, f->get(historyCopy_));
    if (Control* c = window_.control(control)) c->display();
}

void WindowManager::SaveHistory() {
    if (!historyDesc_) return;
    for (const FieldDesc& f : historyDesc_->fields()) f.set(historyCopy_, f.get(historyBuffer_));
}

void WindowManager::SetAlerts() {
    // The history key and fields must be registered before this runs; a control added later gets
    // no alert for the key.
    if (HistoryKey)
        for (const auto& [control, field] : historyFields_)
            if (Control* c = window_.control(control)) c->alert(HistoryKey);
    for (WindowComponent* c : components_) c->SetAlerts();
}

void WindowManager::Reset(bool force) {
    window_.displayAll();
    for (WindowComponent* c : components_) c->Reset(force);
}

void WindowManager::Update() {
    // Texts reach the variables before the components update, so the components work from current
    // values.
    window_.updateAll();
    for (WindowComponent* c : components_) c->Update();
}

void WindowManager::SetResponse(int response) {
    Response = response;
    window_.post(Ev::CloseWindow);
}

// The order of adding is the order in which components are offered events, and an early one can
// withhold an event from those after it.
void WindowManager::AddItem(WindowComponent& component) { components_.push_back(&component); }

void WindowManager::AddItem(int control, int response) { responses_[control] = response; }

}  // namespace qrv
