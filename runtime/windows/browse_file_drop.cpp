/*
 * Fills a drop list from a view, collecting each record's display text and stored value side by
 * side.
 */
#include "runtime/windows/browse_file_drop.h"

#include "runtime/records/file_manager.h"

namespace qrv {

void FileDrop::Init() {
    manager_.AddItem(*this);
    load();
}

void FileDrop::Reset(bool force) {
    if (force) load();
}

// Reading moves the record buffer; what it held is put back afterwards.
void FileDrop::load() {
    FileManager& file = access(file_, buffer_);
    RowImage before = file.saveBuffer();
    std::vector<std::string> texts, values;
    if (view_.reset() == 0) {
        while (view_.next() == 0) {
            texts.push_back(shown_.text({}));
            values.push_back(stored_.text(storedPicture_));
        }
    }
    view_.close();
    file.restoreBuffer(before);
    // When reset() returns nonzero both vectors stay empty, so the control's former items are
    // replaced by none.
    if (Control* c = manager_.window().control(control_)) c->items(std::move(texts), std::move(values));
}

}  // namespace qrv
