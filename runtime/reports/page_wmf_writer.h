#pragma once
// Writes a report page as a page file: a placeable metafile in the report's units (thousandths of
// an inch), through WmfWriter. Images are not part of the metafile subset and are left out.

#include <string>

#include "runtime/reports/report_page.h"
#include "runtime/reports/report_page_files.h"

namespace qrv {

class WmfPageWriter : public PageWriter {
public:
    void write(const Page& page, const std::string& path) override;
};

// The page file's bytes.
std::string pageToWmf(const Page& page);

}  // namespace qrv
