#pragma once
// The lists of a company's statement formats (the multi-company formats, or the single-company
// ones), one member of the list family each: by description in statement order, with the Insert,
// Change, Delete and Send To buttons and the Insert key. A company whose line items have no format
// yet gets its "Standard Financial Statement" first.

#include <memory>

#include "frame/record_list.h"
#include "runtime/windows/browse.h"

namespace qrv {

class FormatListWindow : public RecordList {
public:
    FormatListWindow(Window& w, View& view, ListMember member, bool multiCompany)
        : RecordList(w, member), view_(view), multiCompany_(multiCompany) {}

    int Init() override;
    int TakeWindowEvent() override;

protected:
    const Browse& formats() const { return *list_; }

private:
    View& view_;
    bool multiCompany_;
    std::unique_ptr<Browse> list_;
};

}  // namespace qrv
