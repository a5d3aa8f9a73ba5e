#include "assets_loans/asset_removal.h"

#include <vector>

#include "batches/unit_of_work.h"
#include "data/gldepr.h"
#include "runtime/local_record.h"
#include "runtime/text.h"
#include "suite/attached_files.h"
#include "suite/data/equipment.h"
#include "suite/data/notes.h"

namespace qrv {

namespace {

constexpr const char* kImageType = "EQHeader";

WriteOutcome removeNotes(const std::string& id) {
    LocalRecord<NOTESRecord> note;
    note.rec.EquipmentID = id;
    note.file().setAt("KEYEQUIPMENTID");
    while (note.file().tryNext() == 0 && clip(note.rec.EquipmentID.str()) == id)
        if (note.file().tryDeleteRecord() != 0) return {note.file().errorCode(), " Deleting Notes"};
    return {};
}

WriteOutcome removeImages(const std::string& id, std::vector<uint32_t>& removed) {
    LocalRecord<IMAGESRecord> image;
    image.rec.TYPE = kImageType;
    image.rec.STRINGID = id;
    image.file().setAt("KEYTYPESTRINGID");
    while (image.file().tryNext() == 0 && clip(image.rec.TYPE.str()) == kImageType && clip(image.rec.STRINGID.str()) == id) {
        if (image.file().tryDeleteRecord() != 0) return {image.file().errorCode(), " Deleting Images Record"};
        removed.push_back(image.rec.RECORDID);
    }
    return {};
}

WriteOutcome removeLines(const std::string& id) {
    LocalRecord<GLDEPRRecord> line;
    line.rec.EquipmentID = id;
    line.file().setAt("KEYEQUIPMENTID");
    while (line.file().tryNext() == 0 && clip(line.rec.EquipmentID.str()) == id)
        if (line.file().tryDeleteRecord() != 0) return {line.file().errorCode(), " Deleting GLDepr Record"};
    return {};
}

WriteOutcome removeRecord(const std::string& id) {
    LocalRecord<EQHEADERRecord> asset;
    asset.rec.EQUIPMENTID = id;
    if (asset.file().tryFetch("KEYEQUIPMENTID") != 0) return {};
    if (asset.file().tryDeleteRecord() != 0) return {asset.file().errorCode(), " Deleting EQHeader"};
    return {};
}

}  // namespace

bool removeAsset(const std::string& assetId) {
    const std::string id = clip(assetId);
    if (id.empty()) return false;   // a blank id would name every note without an asset
    std::vector<uint32_t> removed;
    {
        UnitOfWork unit({&NOTESRecord::descriptor(), &IMAGESRecord::descriptor(), &GLDEPRRecord::descriptor(),
                         &EQHEADERRecord::descriptor()},
                        "Delete");
        if (!unit.began()) return false;
        if (!unit.check(removeNotes(id)) || !unit.check(removeImages(id, removed)) || !unit.check(removeLines(id)) ||
            !unit.check(removeRecord(id)))
            return unit.finish();
        if (!unit.finish()) return false;
    }
    for (uint32_t recordId : removed) removeAttachedFile(recordId);
    return true;
}

}  // namespace qrv
