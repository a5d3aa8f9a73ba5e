#include "importexport/import_source.h"

#include "runtime/local_record.h"
#include "runtime/message_box.h"
#include "runtime/text.h"
#include "runtime/transaction.h"
#include "suite/globals.h"

namespace qrv {

namespace {

constexpr size_t kNameWidth = 40;

struct BuiltIn {
    std::string_view kind;
    std::string name;
    std::string_view layout;
};

// A row of the kind named `name`; with an empty name, any row of the kind.
bool sourceOnFile(std::string_view kind, const std::string& name) {
    LocalRecord<JCLIMITSRecord> row;
    row.rec.REPORT = kind;
    row.rec.ReportTitle = name;
    row.file().setAt("KEYREPORT");
    while (row.file().tryNext() == 0 && sameText(row.rec.REPORT.str(), kind))
        if (name.empty() || sameText(row.rec.ReportTitle.str(), name)) return true;
    return false;
}

// Adds the row; false after the failure was told.
bool addSource(const BuiltIn& b) {
    LocalRecord<JCLIMITSRecord> row;
    row.file().clearBuffer();
    if (row.file().tryPrimeAutoInc() != 0) {
        message(clip(row.file().errorText()) + " Autoincrementing JCLimits", {}, Icon::Exclamation);
        return false;
    }
    row.rec.REPORT = b.kind;
    row.rec.ReportTitle = b.name;
    row.rec.Layout = b.layout;
    row.rec.PRINTORDER = letterOf(ImportFormat::Comma);
    row.rec.JOBTO = kExportDateFormat;
    if (row.file().tryInsert() != 0) {
        message(clip(row.file().errorText()) + " Inserting JCLimits", {}, Icon::Exclamation);
        return false;
    }
    return true;
}

}  // namespace

std::string builtInSourceName() {
    if (GENERIC.load() == 0) return std::string(kExportedSourceName);
    return sub("*Transactions from " + clip(GNAME.get().str()), 1, kNameWidth);
}

bool isBuiltInTextSource(const JCLIMITSRecord& row) {
    return sameText(row.REPORT.str(), kTextImportKind) && sameText(row.ReportTitle.str(), builtInSourceName());
}

bool ensureBuiltInSources() {
    const BuiltIn text{kTextImportKind, builtInSourceName(),
                       GENERIC.load() == 0 ? kFullExportLayout : kGenericExportLayout};
    const BuiltIn outside{kOutsideImportKind, std::string(kExportedSourceName), kOutsideLayout};
    // Looked for and added in one unit, so two stations opening the import at once add each row once.
    Transaction unit({&JCLIMITSRecord::descriptor()});
    bool added = false;
    if (!sourceOnFile(text.kind, text.name)) added |= addSource(text);
    if (!sourceOnFile(outside.kind, {})) added |= addSource(outside);
    if (unit.opened() && unit.commit() != 0) {
        message(clip(unit.error().text) + " Inserting JCLimits", {}, Icon::Exclamation);
        return false;
    }
    return added;
}

std::optional<JCLIMITSRecord> outsideSource() {
    LocalRecord<JCLIMITSRecord> row;
    row.rec.REPORT = kOutsideImportKind;
    row.file().setAt("KEYREPORT");
    if (row.file().tryNext() != 0 || !sameText(row.rec.REPORT.str(), kOutsideImportKind)) return std::nullopt;
    return row.rec;
}

ImportSource importSourceOf(const JCLIMITSRecord& row) {
    ImportSource s;
    s.format = importFormatOf(row.PRINTORDER.str());
    s.cells = readLayoutCells(row.Layout.str());
    s.dateFormat = clip(row.JOBTO.str());
    s.headerLine = row.SKIP != 0;
    s.outside = sameText(row.REPORT.str(), kOutsideImportKind);
    return s;
}

}  // namespace qrv
