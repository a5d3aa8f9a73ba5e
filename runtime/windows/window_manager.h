#pragma once
// The window manager: runs one window procedure's window. A procedure derives its own class from
// it and overrides the operations its window needs, calling the base operation where the window
// should also get the common behaviour:
//
//     struct BrowseWindow : qrv::WindowManager {
//         using WindowManager::WindowManager;
//         int Init() override { int level = WindowManager::Init(); if (level) return level; ...; Open(); return 0; }
//         int TakeAccepted() override { ...; return WindowManager::TakeAccepted(); }
//     };
//     qrv::globalResponse() = BrowseWindow(window).Run();
//
// Event operations answer Level::GoOn (carry on) or Level::DealtWith (the event is dealt with).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/records/record.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_component.h"
#include "runtime/windows/window_frame.h"
#include "runtime/windows/window_request.h"

namespace qrv {
inline constexpr const char* kInvalidEntryTitle = "Invalid Entry";
}  // namespace qrv

namespace qrv {

class WindowManager {
public:
    explicit WindowManager(Window& window) : window_(window) {}
    virtual ~WindowManager() = default;
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    Window& window() const { return window_; }

    int Request = NoRequest;  // what the procedure was called for (InsertRecord, ...)
    int Response = NoResponse;  // what it answers: RequestCompleted or RequestCancelled
    int FirstField = 0;  // the control that gets the focus when the window opens
    int OkControl = 0;  // the button that completes the window
    int VCRRequest = 0;  // record-navigation request handed over by a list
    bool FilesOpened = false;
    bool AcceptAll = false;  // set while ValidateAll hands each field to the procedure again
    int HistoryKey = 0;  // the key that puts back a field's last saved value (Key::CtrlQuote)
    // The procedure's name ("BrowseGLFiscal"), for the error manager and the help topic; set it
    // before the window manager's Init runs.
    std::string ProcedureName;

    // The program's frame around this window (made in Init by the installed factory); nullptr
    // before Init or when the program installed none.
    WindowFrame* frame() const { return frame_.get(); }

    // Takes the thread's request (and clears it and the response, so that a procedure called from
    // this one starts clean). A level other than GoOn stops the procedure before its event loop.
    virtual int Init();
    // Frees what Init set up and takes the window off the display.
    virtual int Kill();
    virtual void Open();
    // Init, the event loop (Ask) and Kill; answers the response (Cancelled when none was given).
    virtual int Run();
    // Runs procedure `number` with `request`; a procedure that opens others overrides it.
    virtual int Run(int number, int request);
    // The event loop: takes the window's events until it closes.
    virtual void Ask();

    virtual int TakeEvent();  // components first, then the window or field operations below
    virtual int TakeWindowEvent();  // events of the window (open, close, timer, window alert keys)
    virtual int TakeFieldEvent();  // events of a control, after the specific operations below
    virtual int TakeAccepted();
    virtual int TakeRejected();
    virtual int TakeSelected();
    virtual int TakeNewSelection();
    virtual int TakeCloseEvent();  // a close was asked for; DealtWith keeps the window open
    virtual int TakeCompleted();  // the OK control was pressed: ValidateAll, then complete
    // Accepts every editing field again, in window order, with AcceptAll set, so that the
    // procedure's field handlers check what the user may have left. A field the picture refuses, a
    // required field left blank, or a handler that selects a field or deals with the event stops
    // the pass; false then, with the focus on that field.
    virtual bool ValidateAll();

    virtual void SetAlerts();
    virtual void Reset(bool force = false);  // controls show their variables; lists re-read when forced
    virtual void Update();  // controls' texts go into their variables
    // Ends the window with a response.
    virtual void SetResponse(int response);

    // Field history: the record buffer and the copy of it last saved by the form (kept by the
    // procedure, per thread, between calls); each registered control gets the history key, which
    // puts the field's value from the copy back into the buffer.
    template <class R>
    void AddHistoryFile(R& buffer, R& copy) {
        AddHistoryFile(&buffer, &copy, R::descriptor());
    }
    void AddHistoryFile(void* buffer, void* copy, const RecordDesc& descriptor);
    void AddHistoryField(int control, int fieldNumber);
    virtual void RestoreField(int control);
    void SaveHistory();  // the form has saved the buffer: the copy takes it

    void AddItem(WindowComponent& component);
    void AddItem(int control, int response);  // pressing the control ends the window with the response

protected:
    const std::vector<WindowComponent*>& components() const { return components_; }
    // For a window whose radios choose as they get the focus, in its TakeSelected: when the focus
    // has just moved onto a radio, not yet chosen, of one of `options`, the radio is chosen and the
    // controls' texts go into their variables; the answer is its option, for the procedure to take
    // as accepted (nullptr otherwise). The focus the window gives itself as it opens chooses nothing.
    const Control* chooseRadioOnFocus(const std::vector<const char*>& options);

private:
    int TakeOwnWindowEvent();
    void refuseInput(Control& field);
    Window& window_;
    std::vector<WindowComponent*> components_;
    std::map<int, int> responses_;  // control -> response
    void* historyBuffer_ = nullptr;
    void* historyCopy_ = nullptr;
    const RecordDesc* historyDesc_ = nullptr;
    std::map<int, int> historyFields_;  // control -> field number
    bool killed_ = false;
    std::unique_ptr<WindowFrame> frame_;
};

}  // namespace qrv
