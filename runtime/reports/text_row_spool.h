#pragma once
// Rows of text kept on disk instead of in memory, read back in the order they were added: what a
// report adds row by row for its whole length (its text export) stays out of memory however long
// the report. The file is a temporary one already unlinked, so nothing is left behind, whatever
// ends the process. Rows may hold any bytes, line breaks included.
//
//     TextRowSpool rows;
//     rows.add("Account\tAmount");
//     rows.forEach([](std::string_view row) { ... });

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qrv {

struct SpoolError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TextRowSpool {
public:
    TextRowSpool() = default;
    ~TextRowSpool();
    TextRowSpool(const TextRowSpool&) = delete;
    TextRowSpool& operator=(const TextRowSpool&) = delete;

    // Throws SpoolError when the row cannot be written (the disk is full, ...).
    void add(std::string_view row);
    // Every row, in order. Throws SpoolError when they cannot be read back.
    void forEach(const std::function<void(std::string_view)>& row) const;
    std::vector<std::string> rows() const;
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    void clear();

private:
    void openFile();

    std::FILE* file_ = nullptr;
    size_t count_ = 0;
};

}  // namespace qrv
