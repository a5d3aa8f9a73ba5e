/*
 * Builds failures, joins their message and step, and shows them at most once through the told
 * flag.
 */
#include "runtime/values/result.h"

#include "runtime/windows/display.h"

namespace qrv {

Result Result::failed(std::string message, std::string step) {
    Result r;
    r.failed_ = true;
    r.message_ = std::move(message);
    r.step_ = std::move(step);
    return r;
}

Result Result::told(std::string message, std::string step) {
    Result r = failed(std::move(message), std::move(step));
    r.told_ = true;
    return r;
}

std::string Result::text() const {
    if (step_.empty()) return message_;
    if (message_.empty()) return step_;
    return message_ + " " + step_;
}

Result& Result::report(std::string_view title, std::optional<Icon> icon) {
    // The failure stays untold here, so a later report() on a thread with a display can still show
    // it.
    if (!failed_ || told_ || !Display::currentOrNull()) return *this;  // no display: the caller keeps it
    const std::string_view shown = title.empty() ? std::string_view(title_) : title;
    // Qualified because the member message() hides the free function.
    qrv::message(text(), shown, icon.value_or(shown.empty() ? Icon::None : Icon::Exclamation));
    told_ = true;
    return *this;
}

}  // namespace qrv
