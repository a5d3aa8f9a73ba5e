/*
 * Asks for the address, name, subject and text of a report's e-mail and returns them, or nothing
 * when the user gives up. The window's fields edit one MailValues in place: it is filled from the
 * values kept from the last mail, checked when Send is pressed, and written back once the window
 * completes.
 */
#include "frame/report_mail_window.h"

#include "runtime/reports/mailer.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_manager.h"
#include "suite/services/report_globals.h"

namespace qrv {

namespace {

struct MailValues {
    Str<255> toAddress;
    Str<255> toName;
    Str<255> subject;
    Str<500> text;
};

void buildMailWindow(Window& w, MailValues& v) {
    w.prompt("?ToAddress:Prompt", "&To (e-mail address):", {});
    w.entry("?ToAddress", {}, v.toAddress, "@s60");
    w.prompt("?ToName:Prompt", "&Name:", {});
    w.entry("?ToName", {}, v.toName, "@s60");
    w.prompt("?Subject:Prompt", "&Subject:", {});
    w.entry("?Subject", {}, v.subject, "@s60");
    w.prompt("?Text:Prompt", "&Message:", {});
    w.text("?Text", {}, v.text);
    w.button("?Send", "&Send", {}).makeDefault();
    w.button("?Cancel", "Cancel", {});
}

class MailWindow : public WindowManager {
public:
    MailWindow(Window& w, MailValues& v) : WindowManager(w), v_(v) {}

    int Init() override {
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        AddItem(w.id("?Cancel"), RequestCancelled);
        // With an address already filled in, the user starts at the subject.
        FirstField = clip(v_.toAddress.str()).empty() ? w.id("?ToAddress") : w.id("?Subject");
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        Window& w = window();
        // Send alone is checked here; Cancel goes to the base class, to which Init gave it with
        // AddItem.
        if (w.field() != w.id("?Send")) return WindowManager::TakeAccepted();
        const std::string address = clip(v_.toAddress.str());
        if (address.empty() || !isPlainMailAddress(address)) {
            message(address.empty()
                        ? "Enter the e-mail address to send the report to."
                        : "\"" + address + "\" is not an e-mail address: enter one such as name@example.com.",
                    "Email Report", Icon::Exclamation);
            w.select("?ToAddress");
            // No response is set on this path, so the window stays open with the address field
            // selected for correction.
            return Level::DealtWith;
        }
        SetResponse(RequestCompleted);
        return Level::DealtWith;
    }

private:
    // Refers to the caller's values, which must outlive the manager.
    MailValues& v_;
};

}  // namespace

std::optional<ReportMail> askReportMail(const std::string& reportTitle, const std::string& userText) {
    MailValues v;
    v.toAddress = clip(MM_TOADDRESS.get().str());
    v.toName = clip(MM_TONAME.get().str());
    const std::string lastSubject = clip(MM_SUBJECT.get().str());
    v.subject = lastSubject.empty() ? reportTitle : lastSubject;
    // The message text is not kept between mails; it comes from the caller anew.
    v.text = userText;
    Window w("Email Report", {0, 0, 0, 0});
    buildMailWindow(w, v);
    MailWindow manager(w, v);
    // Leaving here keeps the stored recipient and subject as they were.
    if (manager.Run() != RequestCompleted) return std::nullopt;
    MM_TOADDRESS.set(v.toAddress);
    MM_TONAME.set(v.toName);
    MM_SUBJECT.set(v.subject);
    return ReportMail{clip(v.toAddress.str()), clip(v.toName.str()), clip(v.subject.str()), clip(v.text.str())};
}

}  // namespace qrv
