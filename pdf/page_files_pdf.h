#pragma once
// A report's page files, in order, as one PDF file: each page the size its page file gives. The
// printer prints pages through this (the module sets it as the printer's page renderer).

#include <string>
#include <vector>

namespace qrv {

// False with a reason (the page file that cannot be read, or the PDF that cannot be written).
bool writePageFilesPdf(const std::vector<std::string>& pageFiles, const std::string& pdfPath, std::string& error);

}  // namespace qrv
