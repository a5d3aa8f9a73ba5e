/*
 * Deletes the dependent rows and then the asset record inside one UnitOfWork, and removes the
 * stored attachments only after that run has succeeded. The note, image and line helpers each
 * position a local record on the asset's id and delete along the key until the id changes. A
 * failed Result goes straight back, so the run ends there. The ids of the deleted image rows leave
 * the run through a vector, which the clean-up afterwards reads.
 */
#include "assets_loans/asset_removal.h"

#include <vector>

#include "data/gldepr.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"
#include "suite/services/attached_files.h"
#include "suite/records/equipment.h"
#include "suite/records/notes.h"

namespace qrv {

namespace {

constexpr const char* kImageType = "EQHeader";

Result removeNotes(const std::string& id) {
    LocalRecord<NOTESRecord> note;
    note.rec.EquipmentID = id;
    note.file().setAt("KEYEQUIPMENTID");
    // The whole clipped id is compared on every row, so for asset A1 the loop ends at a row of A10
    // instead of deleting it.
    while (note.file().tryNext() == 0 && clip(note.rec.EquipmentID.str()) == id)
        if (Result removed = note.file().deleted("Deleting Notes"); removed.failed()) return removed;
    return {};
}

Result removeImages(const std::string& id, std::vector<uint32_t>& removed) {
    LocalRecord<IMAGESRecord> image;
    image.rec.TYPE = kImageType;
    image.rec.STRINGID = id;
    image.file().setAt("KEYTYPESTRINGID");
    while (image.file().tryNext() == 0 && clip(image.rec.TYPE.str()) == kImageType &&
           clip(image.rec.STRINGID.str()) == id) {
        if (Result removed = image.file().deleted("Deleting Images Record"); removed.failed()) return removed;
        removed.push_back(image.rec.RECORDID);
    }
    return {};
}

Result removeLines(const std::string& id) {
    LocalRecord<GLDEPRRecord> line;
    line.rec.EquipmentID = id;
    line.file().setAt("KEYEQUIPMENTID");
    while (line.file().tryNext() == 0 && clip(line.rec.EquipmentID.str()) == id)
        if (Result removed = line.file().deleted("Deleting GLDepr Record"); removed.failed()) return removed;
    return {};
}

Result removeRecord(const std::string& id) {
    LocalRecord<EQHEADERRecord> asset;
    asset.rec.EQUIPMENTID = id;
    // An asset record that cannot be fetched counts as done, not failed, so the deletions before
    // it still stand.
    if (asset.file().tryFetch("KEYEQUIPMENTID") != 0) return {};
    if (Result removed = asset.file().deleted("Deleting EQHeader"); removed.failed()) return removed;
    return {};
}

}  // namespace

bool removeAsset(const std::string& assetId) {
    const std::string id = clip(assetId);
    if (id.empty()) return false;  // a blank id would name every note without an asset
    std::vector<uint32_t> removed;
    const Result r = UnitOfWork({&NOTESRecord::descriptor(), &IMAGESRecord::descriptor(), &GLDEPRRecord::descriptor(),
                                 &EQHEADERRecord::descriptor()},
                                "Delete")
                         .run([&] {
                             // Emptied first, so that ids from an earlier attempt could not linger
                             // if the body ran again.
                             removed.clear();
                             if (Result x = removeNotes(id); x.failed()) return x;
                             if (Result x = removeImages(id, removed); x.failed()) return x;
                             if (Result x = removeLines(id); x.failed()) return x;
                             return removeRecord(id);
                         });
    if (r.failed()) return false;
    // Done last because a file, unlike the rows, would not come back with a rollback.
    for (uint32_t recordId : removed) removeAttachedFile(recordId);
    return true;
}

}  // namespace qrv
