/*
 * Prints an entity's notes to page files, shows them in the preview and sends them to the printer
 * when the preview returns 1. LimitPrintNotes takes the entity from the globals and the tagged
 * identifiers from TAGQUE2, and notesToPrint reads the matching rows into memory before the report
 * opens. The detail controls all read one NOTESRecord, which the print loop overwrites for each
 * note. The pages lie in a temporary folder of their own, removed at the end.
 */
#include "suite/services/limit_print_notes.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "suite/services/queues.h"
#include "runtime/records/file_manager.h"
#include "runtime/values/picture.h"
#include "runtime/reports/preview.h"
#include "runtime/reports/report.h"
#include "runtime/reports/report_page_files.h"
#include "runtime/values/text.h"
#include "suite/services/notes_entity.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

std::vector<NOTESRecord> notesToPrint(const std::string& code, const std::string& key,
                                      const std::set<uint32_t>& tagged) {
    std::vector<NOTESRecord> all, chosen;
    auto rec = std::make_unique<NOTESRecord>();
    FileManager& f = access(*rec);
    // The key fields are filled before setAt, which positions the file by them.
    rec->FILENAME = code;
    rec->ENTITYID = key;
    f.setAt("KEYENTITYID");
    // Rows come in key order, so the first one of another entity ends the reading.
    while (f.next() == 0 && clip(rec->FILENAME.str()) == code && clip(rec->ENTITYID.str()) == key) {
        all.push_back(*rec);
        if (tagged.contains(rec->RECORDID)) chosen.push_back(*rec);
    }
    releaseAccess(rec.get());
    // Tags on other entities' notes do not count: if none of this entity's notes is tagged, all
    // are printed.
    return chosen.empty() ? all : chosen;
}

namespace {

std::set<uint32_t> taggedNotes() {
    std::set<uint32_t> ids;
    auto q = TAGQUE2.lock();
    for (const auto& row : *q) ids.insert(row.RecordID);
    return ids;
}

// The controls keep a reference to note and read it at print time, so it must outlive the report;
// LimitPrintNotes declares current before rpt for that.
void buildReport(Report& rpt, const std::string& title, const NOTESRecord& note) {
    rpt.area = {500, 1000, 7500, 9000};
    auto& header = rpt.addBand(BandKind::PageHeader, "Header", {500, 500, 7500, 400});
    header.add({.name = "?Title", .at = {0, 0, 7500, 250}, .text = title});
    auto& detail = rpt.addBand(BandKind::Detail, "Detail", {0, 0, 7500, 600});
    detail.add({.name = "?NOTE:Date", .at = {0, 0, 1000, 200}, .use = [&note] {
                    return Value(formatPicture(note.Date, "@d1"));
                }});
    detail.add(
        {.name = "?NOTE:HEADING", .at = {1100, 0, 6400, 200}, .use = [&note] { return Value(note.HEADING.str()); }});
    detail.add({.name = "?NOTE:NOTE", .at = {1100, 200, 6400, 200}, .use = [&note] { return Value(note.NOTE.str()); }});
}

}  // namespace

void LimitPrintNotes() {
    const NotesEntity entity = notesEntityFromGlobals();
    const std::vector<NOTESRecord> notes = notesToPrint(entity.code, entity.key, taggedNotes());
    NOTESRecord current;
    Report rpt("LimitPrintNotes");
    buildReport(rpt, entity.heading.empty() ? "Notes of " + entity.code + " " + entity.key : entity.heading, current);
    const std::string folder = makePrivateTempFolder("qrvnotes-");
    // Creates each page's file before handing out its name, such as page1.wmf for page 1.
    rpt.setPageFileNaming([folder](int pageNo) {
        std::string name = folder + "/page" + std::to_string(pageNo) + ".wmf";
        createFileExclusive(name);
        return name;
    });
    rpt.open();
    for (const NOTESRecord& n : notes) {
        current = n;
        rpt.print("Detail");
    }
    // Ends the last page, which may be only partly filled, before the page files are listed.
    rpt.endPage();
    if (PRINTPREVIEW(rpt.pageFiles(), 100, rpt, {}, "~QRVGL.TXT", {0, 0, 0}, 0) == 1)
        sendPagesToPrinter(rpt, rpt.pageFiles());
    rpt.close();
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing.
    std::filesystem::remove_all(folder, ignored);  // the pages were shown or printed
}

QRV_REGISTER_PROCEDURE("LIMITPRINTNOTES", &LimitPrintNotes);

}  // namespace qrv
