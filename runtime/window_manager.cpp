/*
 * Runs one window from request to response: Run takes the thread's pending request, handles events
 * until the window closes, then shuts down the components and the window. Components see an event
 * before the window or field handlers do. SetResponse ends the loop indirectly, by storing the
 * response and posting a close event that the loop handles like any other.
 */
#include "runtime/window_manager.h"

namespace qrv {

int WindowManager::Init() {
    Request = globalRequest();
    VCRRequest = vcrRequest();
    // Cleared once copied, so a later manager on this thread does not take this request for its
    // own.
    globalRequest() = NoRequest;
    globalResponse() = NoResponse;
    Response = NoResponse;
    killed_ = false;
    return Level::GoOn;
}

int WindowManager::Kill() {
    if (killed_) return Level::GoOn;
    killed_ = true;
    // Last added goes first: components added as A, B are killed as B, A, before the window
    // closes.
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) (*it)->Kill();
    window_.close();
    return Level::GoOn;
}

void WindowManager::Open() { window_.open(); }

int WindowManager::Run() {
    // Kill runs even when Init refuses and Ask is skipped; a Response still unset is then returned
    // as RequestCancelled.
    if (Init() == Level::GoOn) Ask();
    Kill();
    return Response == NoResponse ? RequestCancelled : Response;
}

int WindowManager::Run(int /*number*/, int /*request*/) { return NoResponse; }

void WindowManager::Ask() {
    if (!window_.isOpen()) Open();
    while (!window_.closed()) {
        window_.next();
        window_.finish(TakeEvent());
    }
}

int WindowManager::TakeEvent() {
    // The first component to return something other than GoOn ends the handling: no later
    // component or handler sees the event.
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
    // The DealtWith from TakeRejected therefore keeps TakeFieldEvent from running.
    return level != Level::GoOn ? level : TakeFieldEvent();
}

int WindowManager::TakeWindowEvent() {
    switch (window_.eventCode()) {
    case Ev::CloseWindow:
    case Ev::CloseDown:
        return TakeCloseEvent();
    case Ev::OpenWindow:
        if (FirstField) window_.select(FirstField);
        else if (!window_.focus()) window_.selectFirst();
        return Level::GoOn;
    case Ev::Completed:
        return TakeCompleted();
    default:
        return Level::GoOn;
    }
}

int WindowManager::TakeFieldEvent() { return Level::GoOn; }

int WindowManager::TakeAccepted() {
    int field = window_.field();
    if (auto it = responses_.find(field); it != responses_.end()) {
        SetResponse(it->second);
        return Level::GoOn;
    }
    if (OkControl && field == OkControl) return TakeCompleted();
    return Level::GoOn;
}

int WindowManager::TakeRejected() {
    window_.beep();
    window_.select(window_.field());
    return Level::DealtWith;
}

int WindowManager::TakeSelected() { return Level::GoOn; }
int WindowManager::TakeNewSelection() { return Level::GoOn; }

int WindowManager::TakeCloseEvent() {
    // A close posted by SetResponse arrives with Response already set, so RequestCompleted
    // survives; a close without a response counts as cancelled.
    if (Response == NoResponse) Response = RequestCancelled;
    return Level::GoOn;
}

int WindowManager::TakeCompleted() {
    SetResponse(RequestCompleted);
    return Level::GoOn;
}

void WindowManager::SetAlerts() {
    for (WindowComponent* c : components_) c->SetAlerts();
}

void WindowManager::Reset(bool force) {
    window_.displayAll();
    for (WindowComponent* c : components_) c->Reset(force);
}

void WindowManager::Update() {
    window_.updateAll();
    for (WindowComponent* c : components_) c->Update();
}

void WindowManager::SetResponse(int response) {
    Response = response;
    window_.post(Ev::CloseWindow);
}

// Only the address is kept, so the component must outlive its use here.
void WindowManager::AddItem(WindowComponent& component) { components_.push_back(&component); }

void WindowManager::AddItem(int control, int response) { responses_[control] = response; }

}  // namespace qrv
