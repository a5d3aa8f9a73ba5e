/*
 * Resolves filter names against two lists, single bindings first and then record buffers, into
 * getters that read the value when called.
 */
#include "runtime/records/filter_bindings.h"

#include "runtime/values/text.h"

namespace qrv {

void Bindings::bind(std::string name, Getter get) {
    for (auto& n : names_)
        if (sameNameNoCase(n.name, name)) {
            n.get = std::move(get);
            return;
        }
    names_.push_back({std::move(name), std::move(get)});
}

void Bindings::bindRecord(const RecordDesc& desc, const void* buffer) {
    for (auto& r : records_)
        if (sameNameNoCase(r.desc->prefix(), desc.prefix())) {
            r = {&desc, buffer};
            return;
        }
    records_.push_back({&desc, buffer});
}

std::optional<Bindings::Entry> Bindings::find(std::string_view name) const {
    for (const auto& n : names_)
        if (sameNameNoCase(n.name, name)) return Entry{n.get, nullptr};
    // "GLR:AccountNumber" splits at its first colon into prefix GLR and field AccountNumber.
    size_t colon = name.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    for (const auto& r : records_) {
        if (!sameNameNoCase(r.desc->prefix(), name.substr(0, colon))) continue;
        const FieldDesc* f = r.desc->field(name.substr(colon + 1));
        // bindRecord() keeps prefixes unique, so no later record could match.
        if (!f) return std::nullopt;
        const void* buffer = r.buffer;
        // Captures the buffer's address, not its contents, so the buffer must outlive the getter.
        return Entry{[f, buffer] { return f->get(buffer); }, f};
    }
    return std::nullopt;
}

}  // namespace qrv
