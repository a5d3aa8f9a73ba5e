#include "importexport/import_source.h"

#include <functional>

#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"
#include "suite/services/session_globals.h"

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

Result addSource(const BuiltIn& b) {
    LocalRecord<JCLIMITSRecord> row;
    row.file().clearBuffer();
    if (Result id = row.file().primed("Autoincrementing JCLimits"); id.failed()) return id;
    row.rec.REPORT = b.kind;
    row.rec.ReportTitle = b.name;
    row.rec.Layout = b.layout;
    row.rec.PRINTORDER = letterOf(ImportFormat::Comma);
    row.rec.JOBTO = kExportDateFormat;
    return row.file().inserted("Inserting JCLimits");
}

}  // namespace

std::string builtInSourceName() {
    if (GENERIC.load() == 0) return std::string(kExportedSourceName);
    return sub("*Transactions from " + clip(GNAME.get().str()), 1, kNameWidth);
}

bool isBuiltInTextSource(const JCLIMITSRecord& row) {
    return sameText(row.REPORT.str(), kTextImportKind) && sameText(row.ReportTitle.str(), builtInSourceName());
}

namespace {

// The built-in rows that are not on file, added in one unit (`write` runs it): looked for again
// inside it, so two stations opening the import at once add each row once. Nothing when the unit
// was left for another station's write; else whether a row was added (a failure has been told).
std::optional<bool> addMissingSources(
    const std::function<std::optional<Result>(const UnitOfWork&, const UnitOfWork::Work&)>& write) {
    const BuiltIn text{kTextImportKind, builtInSourceName(),
                       GENERIC.load() == 0 ? kFullExportLayout : kGenericExportLayout};
    const BuiltIn outside{kOutsideImportKind, std::string(kExportedSourceName), kOutsideLayout};
    auto missing = [&](const BuiltIn& b) { return !sourceOnFile(b.kind, &b == &text ? b.name : std::string()); };
    if (!missing(text) && !missing(outside)) return false;
    bool added = false;
    std::optional<Result> done = write(UnitOfWork({&JCLIMITSRecord::descriptor()}, "Insert"), [&]() -> Result {
        for (const BuiltIn* b : {&text, &outside}) {
            if (!missing(*b)) continue;
            if (Result r = addSource(*b); r.failed()) return r;
            added = true;
        }
        return {};
    });
    if (!done) return std::nullopt;
    return done->report().ok() && added;
}

}  // namespace

bool ensureBuiltInSources() {
    return *addMissingSources(
        [](const UnitOfWork& unit, const UnitOfWork::Work& work) { return std::optional(unit.attempt(work)); });
}

std::optional<bool> ensureBuiltInSourcesNow() {
    return addMissingSources(
        [](const UnitOfWork& unit, const UnitOfWork::Work& work) { return unit.attemptNow(work); });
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
