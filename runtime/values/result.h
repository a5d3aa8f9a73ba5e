#pragma once
// The outcome of a step that can fail: done, or a failure carrying what went wrong (the message)
// and the step that failed ("Saving GLBatch"). Every fallible function returns one in place of a
// status code, an empty-or-error text or a flag beside a last error; the compiler warns when a
// caller drops it.
//
//     qrv::Result saveBatch(qrv::FileManager& batches) {
//         if (GLB.BATCHID == 0) return qrv::Result::failed("No batch is selected.");
//         return batches.updated("Saving GLBatch");   // the record layer's error at the step
//     }
//
//     if (qrv::Result r = saveBatch(f); r.failed()) {
//         r.report();   // "Record Changed By Another Station Saving GLBatch", unless already told
//         return;
//     }
//
// A failure the user has been told about already (a refusal the step showed itself, the framing
// warning of a unit that could not begin) wasTold(): report() then shows nothing again.

#include <optional>
#include <string>
#include <string_view>

#include "runtime/windows/message_box.h"

namespace qrv {

class [[nodiscard]] Result {
public:
    Result() = default;  // done

    // A failure with its message and, when known, the step that failed.
    static Result failed(std::string message, std::string step = {});
    // A failure the user has already been told about (the step showed its own message).
    static Result told(std::string message = {}, std::string step = {});

    bool ok() const { return !failed_; }
    bool failed() const { return failed_; }
    const std::string& message() const { return message_; }
    const std::string& step() const { return step_; }
    // The file error code the failure came from (file_error.h), 0 for any other failure.
    int code() const { return code_; }
    // The caption a message about the failure carries ("Posting Failed"), when the failure names one.
    const std::string& title() const { return title_; }
    // The message followed by the step: "Record Changed By Another Station Saving GLBatch".
    std::string text() const;
    bool wasTold() const { return told_; }

    // Shows the failure once under `title` or else its own (nothing when done, already told, or when
    // no display serves the thread); the result. Without an icon given, a failure with a caption
    // shows the exclamation icon and one without (a file error's text and step) none.
    Result& report(std::string_view title = {}, std::optional<Icon> icon = std::nullopt);
    // Marks the failure as told (the caller showed it in its own way).
    Result& markTold() {
        told_ = true;
        return *this;
    }
    // The same failure with the code of the file error it came from.
    Result& withCode(int code) {
        code_ = code;
        return *this;
    }
    // The same failure with the caption its message carries.
    Result& withTitle(std::string title) {
        title_ = std::move(title);
        return *this;
    }

private:
    bool failed_ = false;
    bool told_ = false;
    int code_ = 0;
    std::string message_;
    std::string step_;
    std::string title_;
};

}  // namespace qrv
