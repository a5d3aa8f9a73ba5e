/*
 * Prepares the globals a designer report reads when it starts. Print and Design entries need only
 * the definition's name, while an entry that prints a file asks the user and splits the answer
 * into folder and name. The result tells the caller whether to go on.
 */
#include "host/installation/designer_report_start.h"

#include <filesystem>
#include <optional>

#include "frame/designer/designer_settings.h"
#include "reports/balances/designer_reports.h"
#include "runtime/windows/display.h"
#include "runtime/windows/message_box.h"
#include "suite/services/report_designer_file_dialog.h"

namespace qrv {

std::string reportDefinitionName(const MenuEntry& e) { return designerMember(e.procedure).type + ".rpt"; }

bool setDesignerReportGlobals(const MenuEntry& e) {
    // Emptied first, so neither a cancelled dialog nor an entry without a folder leaves the
    // previous report's values behind.
    FRB_REPORTFILENAME.set(Str<80>());
    FRB_REPORTSEARCHPATH.set(Str<128>());
    FRB_REPORTEDITACTION = e.designerAction == kDesignerDesign ? 1 : 0;
    if (e.designerAction != kDesignerPrintFile) {
        // Print and Design name the same definition, found where report files are read.
        FRB_REPORTFILENAME.set(Str<80>(reportDefinitionName(e)));
        return true;
    }
    FileDialog d;
    // "Print Balances from a File" is cut before " from a File"; a caption without that phrase
    // stays whole.
    d.title = "Print " + e.caption.substr(0, e.caption.find(" from a File"));
    d.filter = std::string(kReportDesignerFilter);
    d.value = reportDefinitionName(e);
    d.keepFolder = true;
    const std::optional<std::string> chosen = askFile(std::move(d));
    if (!chosen) return false;
    const std::filesystem::path file(*chosen);
    const std::string folder = file.has_parent_path() ? file.parent_path().string() : std::string();
    const std::string name = file.filename().string();
    // The sizes match Str<128> and Str<80> below, so both parts are checked before either is
    // stored.
    if (folder.size() > 128 || name.size() > 80 || name.empty()) {
        message(kReportFileTooLong, std::string(kReportOutsideFoldersTitle), Icon::Exclamation);
        return false;
    }
    FRB_REPORTSEARCHPATH.set(Str<128>(folder));
    FRB_REPORTFILENAME.set(Str<80>(name));
    return true;
}

}  // namespace qrv
