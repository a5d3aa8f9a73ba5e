#pragma once
// The module's error manager: file errors and numbered messages show as message boxes on the
// thread's display (titled with the message's title, the procedure's name in the text where one
// is set), and are kept like the default manager keeps them.

#include "runtime/windows/error_manager.h"

namespace qrv {

class FrameErrorManager : public ErrorManager {
public:
    int take(const ErrorReport& report) override;
};

}  // namespace qrv
