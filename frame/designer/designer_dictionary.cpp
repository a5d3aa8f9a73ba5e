/*
 * Reads a report's dictionary text into a list of entries, picks out the field entries with the
 * file each belongs to, and finds a field by its bound name. Parsing is all or nothing: one wrong
 * item count or number leaves no dictionary at all.
 */
#include "frame/designer/designer_dictionary.h"

#include <charconv>

#include "runtime/values/text.h"

namespace qrv {

namespace {

std::optional<int> number(std::string_view text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must fill the whole item: from_chars alone would take "5x" as 5, and an empty
    // item fails too.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace

std::optional<DesignerDictionary> DesignerDictionary::parse(std::string_view text) {
    std::vector<std::string> items;
    size_t start = 0;
    while (start < text.size()) {
        const size_t bar = text.find('|', start);
        if (bar == std::string_view::npos) return std::nullopt;  // every item ends with "|"
        items.emplace_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    if (items.empty() || items.size() % 5 != 0) return std::nullopt;
    DesignerDictionary d;
    std::string file;
    for (size_t i = 0; i < items.size(); i += 5) {
        const std::optional<int> kind = number(items[i + 1]), level = number(items[i + 2]);
        if (!kind || !level) return std::nullopt;
        DictionaryEntry e{items[i], *kind, *level, items[i + 3], items[i + 4]};
        if (e.caption == "@ProcessedFiles") d.type_ = e.name;
        if (e.kind >= 2 && e.kind <= 4) {
            // This file name holds for the kind 5 entries that follow, until the next file entry;
            // "'GLTrans'" becomes "GLTrans".
            file = e.caption;
            if (file.size() >= 2 && file.front() == '\'' && file.back() == '\'') file = file.substr(1, file.size() - 2);
            if (file.rfind('@', 0) == 0) file.erase(0, 1);
        }
        if (e.kind == 5) d.fields_.push_back({file, e.caption, e.name, e.picture});
        d.entries_.push_back(std::move(e));
    }
    return d;
}

const DictionaryField* DesignerDictionary::field(std::string_view name) const {
    // The pointer returned leads into fields_, so it is good only while the dictionary lives.
    for (const DictionaryField& f : fields_)
        if (sameTextNoCase(f.name, name)) return &f;
    return nullptr;
}

}  // namespace qrv
