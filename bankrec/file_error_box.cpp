/*
 * Hands each result back after showing it or adding a step's tag, so both calls can be wrapped
 * around a write.
 */
#include "bankrec/file_error_box.h"

#include <string>

namespace qrv {

Result tellFileError(Result failure) {
    failure.report({}, failure.title().empty() ? Icon::None : Icon::Exclamation);
    return failure;
}

Result taggedFileError(const Result& written, std::string_view tag) {
    // A failure with its own title keeps its wording.
    if (written.ok() || written.wasTold() || !written.title().empty()) return written;
    return Result::failed(written.message() + std::string(tag)).withCode(written.code());
}

}  // namespace qrv
