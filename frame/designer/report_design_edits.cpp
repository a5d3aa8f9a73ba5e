/*
 * Plain functions that change or check a ReportDefinition and keep no state between calls. The two
 * that work on the lists answer with a DesignPlace, so the caller can highlight the element where
 * it ended up. The two checks leave the report untouched and answer a text for the user, or
 * nothing when they find no fault.
 */
#include "frame/designer/report_design_edits.h"

#include <algorithm>
#include <utility>

#include "frame/designer/designer_filter.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

// Where a band prints among the others: the order the list keeps them in.
int rank(DesignBandKind kind) {
    switch (kind) {
        case DesignBandKind::PageHeader: return 0;
        case DesignBandKind::GroupHeader: return 1;
        case DesignBandKind::Detail: return 2;
        case DesignBandKind::GroupFooter: return 3;
        case DesignBandKind::ReportFooter: return 4;
        case DesignBandKind::PageFooter: return 5;
    }
    return 2;
}

}  // namespace

DesignPlace addDesignBand(ReportDefinition& d, DesignBandKind kind, const std::string& on) {
    // A new group footer is the innermost: it goes before the footers already there.
    const int after = kind == DesignBandKind::GroupFooter ? rank(DesignBandKind::Detail) : rank(kind);
    size_t at = 0;
    // The last band whose rank is not above `after` decides the place, even if bands were moved
    // out of rank order. With page header, detail, group footer and page footer (ranks 0, 2, 3,
    // 5), a new group footer has `after` 2 and lands at 2, before the old footer.
    for (size_t b = 0; b < d.bands.size(); ++b)
        if (rank(d.bands[b].kind) <= after) at = b + 1;
    DesignBand band{.kind = kind, .on = groupBand(kind) ? on : std::string()};
    if (kind == DesignBandKind::PageHeader) band.height = 400;
    if (kind == DesignBandKind::PageFooter || groupBand(kind)) band.height = 220;
    d.bands.insert(d.bands.begin() + static_cast<long>(at), std::move(band));
    return {static_cast<int>(at), -1};
}

DesignPlace moveInList(ReportDefinition& d, DesignPlace p, int direction) {
    if (p.band < 0 || p.band >= static_cast<int>(d.bands.size())) return p;
    if (p.item < 0) {
        const int other = p.band + direction;
        if (other < 0 || other >= static_cast<int>(d.bands.size())) return p;
        // Ranks are not looked at, so a band can be moved out of the order addDesignBand gives.
        std::swap(d.bands[p.band], d.bands[other]);
        return {other, -1};
    }
    auto& items = d.bands[p.band].items;
    const int other = p.item + direction;
    if (other < 0 || other >= static_cast<int>(items.size())) return p;
    std::swap(items[p.item], items[other]);
    return {p.band, other};
}

void nudgeItem(DesignItem& it, int across, int down) {
    it.x = std::clamp(it.x + across, 0, kMaxMeasure);
    it.y = std::clamp(it.y + down, 0, kMaxMeasure);
}

std::optional<std::string> orderFault(const std::string& order, const DesignerDictionary& dictionary) {
    size_t start = 0;
    // With `<=` an empty order, or the empty piece after a trailing comma, still gets its turn; an
    // empty name is passed over.
    while (start <= order.size()) {
        size_t end = order.find(',', start);
        if (end == std::string::npos) end = order.size();
        std::string name = clip(order.substr(start, end - start));
        while (!name.empty() && (name.front() == '+' || name.front() == '-' || name.front() == ' ')) name.erase(0, 1);
        if (!name.empty() && !dictionary.field(name))
            return "The order names \"" + name + "\", which this report does not offer.";
        start = end + 1;
    }
    return std::nullopt;
}

std::optional<std::string> filterFault(const std::string& filter, const DesignerDictionary& dictionary) {
    // A filter without the leading "=" is not evaluated here and passes.
    if (filter.empty() || filter[0] != '=') return std::nullopt;
    Bindings names;
    for (const DictionaryField& f : dictionary.fields()) names.bind(f.name, [] { return Value(std::string()); });
    const DesignerFilter worked = designerFilter(filter, names);
    if (!worked.error) return std::nullopt;
    return *worked.error + ":|" + filter.substr(1);
}

}  // namespace qrv
