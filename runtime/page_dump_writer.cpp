/*
 * Writes a laid-out page as one JSON object to a file: its number and size, then a list for each
 * kind of thing printed on it. pageToJson builds the text in memory and can be used alone;
 * PageDumpWriter::write puts that text in a file, replacing what was there.
 */
#include "runtime/page_dump_writer.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace qrv {

namespace {

nlohmann::json rectJson(const ReportRect& r) { return {r.x, r.y, r.w, r.h}; }

}  // namespace

std::string pageToJson(const Page& page) {
    nlohmann::json j;
    j["number"] = page.number;
    j["width"] = page.width;
    j["height"] = page.height;
    j["landscape"] = page.landscape;
    // Made an array before the loop, so a page without bands gives [] rather than lacking the key;
    // the lists below do the same.
    j["bands"] = nlohmann::json::array();
    for (const PrintedBand& b : page.bands) j["bands"].push_back({{"name", b.name}, {"at", rectJson(b.at)}});
    j["texts"] = nlohmann::json::array();
    for (const TextRun& t : page.texts)
        j["texts"].push_back({{"at", rectJson(t.box)}, {"text", t.text}, {"font", t.font.face}, {"size", t.font.size},
                              {"bold", t.font.bold}, {"color", t.font.color}, {"align", static_cast<int>(t.align)}});
    j["lines"] = nlohmann::json::array();
    for (const LineRun& l : page.lines) j["lines"].push_back({l.x1, l.y1, l.x2, l.y2, l.width, l.color});
    j["boxes"] = nlohmann::json::array();
    for (const BoxRun& b : page.boxes)
        j["boxes"].push_back({{"at", rectJson(b.box)}, {"line", b.lineWidth}, {"lineColor", b.lineColor}, {"fill", b.fill}});
    j["images"] = nlohmann::json::array();
    for (const ImageRun& i : page.images) j["images"].push_back({{"at", rectJson(i.box)}, {"file", i.file}});
    return j.dump();
}

void PageDumpWriter::write(const Page& page, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << pageToJson(page);
    // Flushed so that an error still waiting in the buffer shows in the check below, which also
    // catches a failed open.
    out.flush();
    if (!out) throw PageFileError("cannot write the page file " + path);
}

}  // namespace qrv
