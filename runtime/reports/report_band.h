#pragma once
// A band of a report: page header, page footer, detail, group header or footer, or the form that
// lies under every page. Header, footer and form are placed on the page at their position; details
// and group bands flow down the report's detail area, their x offset from its left edge.

#include <string>
#include <vector>

#include "runtime/reports/report_control.h"

namespace qrv {

enum class BandKind { PageHeader, PageFooter, Detail, GroupHeader, GroupFooter, Form };

struct ReportBand {
    std::string name;
    BandKind kind = BandKind::Detail;
    ReportRect at;
    std::vector<ReportControl> controls;
    bool hidden = false;
    ReportColor fill = kNoColor;  // background of the whole band (readability bars)
    bool pageBefore = false;  // starts a new page unless the page is still empty
    bool pageAfter = false;  // the next band goes on a new page

    ReportControl& add(ReportControl c);
    ReportControl* find(std::string_view controlName);
};

}  // namespace qrv
