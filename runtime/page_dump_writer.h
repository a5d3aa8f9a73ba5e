#pragma once
// A page writer that writes the page model as JSON text. The report uses it until a page writer
// of the module's page-file format is set; tests read its files back.

#include <string>

#include "runtime/report_page.h"
#include "runtime/report_page_files.h"

namespace qrv {

class PageDumpWriter : public PageWriter {
public:
    void write(const Page& page, const std::string& path) override;
};

std::string pageToJson(const Page& page);

}  // namespace qrv
