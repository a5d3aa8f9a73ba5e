/*
 * Reads a finished page back as text or by band name, and fills in page counts once the number of
 * pages is known. The queries scan the page's vectors without changing them. resolvePageOfPages
 * takes its total from the length of the list it is given, so it belongs after the last page has
 * been added.
 */
#include "runtime/reports/report_page.h"

#include <algorithm>
#include <map>

namespace qrv {

std::string Page::plainText() const {
    std::map<int, std::vector<const TextRun*>> rows;
    for (const TextRun& t : texts) rows[t.box.y].push_back(&t);
    std::string out;
    // The map yields the rows by ascending y; the stable sort leaves runs with equal x in drawing
    // order.
    for (auto& [y, runs] : rows) {
        std::stable_sort(runs.begin(), runs.end(),
                         [](const TextRun* a, const TextRun* b) { return a->box.x < b->box.x; });
        for (size_t i = 0; i < runs.size(); ++i) out += (i ? " " : "") + runs[i]->text;
        out += '\n';
    }
    return out;
}

// Matches a whole run, not part of one, and answers the first in drawing order. The pointer leads
// into `texts`, so it is invalid once that vector reallocates.
const TextRun* Page::findText(std::string_view text) const {
    for (const TextRun& t : texts)
        if (t.text == text) return &t;
    return nullptr;
}

int Page::bandCount(std::string_view name) const {
    return static_cast<int>(
        std::count_if(bands.begin(), bands.end(), [&](const PrintedBand& b) { return b.name == name; }));
}

bool Page::hasBand(std::string_view name) const { return bandCount(name) > 0; }

std::vector<int> resolvePageOfPages(std::vector<Page>& pages) {
    std::vector<int> changed;
    const std::string total = std::to_string(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        bool any = false;
        for (TextRun& t : pages[i].texts) {
            if (t.pageOfPages.empty()) continue;
            // Starts from the kept template rather than from `text`, so a later call with another
            // page count still finds the marker.
            std::string text = t.pageOfPages;
            // 7 is the length of "{pages}". The search resumes behind the inserted digits: with 12
            // pages, "1 of {pages}" becomes "1 of 12".
            for (size_t p = text.find("{pages}"); p != std::string::npos; p = text.find("{pages}", p + total.size()))
                text.replace(p, 7, total);
            any = any || text != t.text;
            t.text = std::move(text);
        }
        if (any) changed.push_back(static_cast<int>(i));
    }
    return changed;
}

}  // namespace qrv
