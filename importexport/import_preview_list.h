#pragma once
// The rows of the import window's preview: the accepted lines, each column showing the line field
// the source's layout gives it, under the column's picture.

#include <vector>

#include "importexport/import_layout.h"
#include "importexport/import_line.h"
#include "runtime/windows/control_list.h"

namespace qrv {

class ImportPreviewList : public ListModel {
public:
    void show(const PreviewColumns* columns, const std::vector<ImportLine>* lines) {
        columns_ = columns;
        lines_ = lines;
    }
    int rowCount() const override { return lines_ ? static_cast<int>(lines_->size()) : 0; }
    std::string cellText(int row, int column) const override;

private:
    const PreviewColumns* columns_ = nullptr;
    const std::vector<ImportLine>* lines_ = nullptr;
};

}  // namespace qrv
