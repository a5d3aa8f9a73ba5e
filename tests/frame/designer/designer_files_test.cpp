// Report files the designer reports read: the report folders', and a file the user brought in from
// the browser's machine through the display, as the user chose it; nothing else.
#include <gtest/gtest.h>

#include <fstream>

#include "frame/designer/designer_settings.h"
#include "runtime/windows/headless_display.h"
#include "runtime/files/folder_file.h"
#include "runtime/files/path_within.h"
#include "runtime/files/user_file_name.h"
#include "runtime/records/database.h"
#include "suite/services/report_designer_file_dialog.h"
#include "support/scratch_folder.h"

namespace {

using namespace qrv;
namespace fs = std::filesystem;

// A display that brought in the files of one folder.
class BringingDisplay : public HeadlessDisplay {
public:
    explicit BringingDisplay(fs::path folder) : folder_(std::move(folder)) {}
    bool broughtIn(const fs::path& file) const override { return liesWithin(file, folder_); }

private:
    fs::path folder_;
};

TEST(DesignerFiles, AFileTheUserBroughtInIsReadAndNoOtherOutsideTheReportFolders) {
    test::ScratchFolder scratch;
    fs::create_directories(scratch.path() / "uploads" / "1");
    fs::create_directories(scratch.path() / "elsewhere");
    const fs::path mine = scratch.path() / "uploads" / "1" / "mine.rpt";
    const fs::path other = scratch.path() / "elsewhere" / "other.rpt";
    std::ofstream(mine) << "QRVREPORT 1\n";
    std::ofstream(other) << "QRVREPORT 1\n";
    const fs::path climbing = scratch.path() / "uploads" / ".." / "elsewhere" / "other.rpt";

    EXPECT_FALSE(readableReportFile(mine.string())) << "no display brought it in";
    BringingDisplay display(scratch.path() / "uploads");
    DisplayScope scope(&display);
    EXPECT_EQ(readableReportFile(mine.string()), mine);
    for (const fs::path& refused : {other, climbing}) {
        bool outside = false;
        EXPECT_FALSE(readableReportFile(refused.string(), &outside)) << refused;
        EXPECT_TRUE(outside) << refused;
    }
}

// The folder the file dialog browses (the installation's, for the user's files) holds designs too:
// a name chosen there as the dialog shows it is one of the designer's files, to read and to write.
TEST(DesignerFiles, TheUsersFilesFolderHoldsDesigns) {
    test::ScratchFolder home;
    fs::create_directories(home.path() / "reports");
    setUserFilesFolder(home.path());
    const fs::path design = home.path() / "reports" / "mine.rpt";
    EXPECT_EQ(fileInFolders(reportDesignerFolders(), "reports/mine.rpt", FolderFileUse::Name).path, design);
    EXPECT_EQ(writableReportFile(design.string()), design);
    std::ofstream(design) << "QRVREPORT 1\n";
    EXPECT_EQ(readableReportFile(design.string()), design);
    setUserFilesFolder({});
    EXPECT_FALSE(writableReportFile(design.string()));
}

// A design saved under a name without a folder lies where that name is read from first: the
// installation's folder for the user's files, the first of the report folders, as a name chosen at
// the dialog does; a design shipped with the program is saved there under its own name.
TEST(DesignerFiles, ANameWithoutAFolderIsSavedWhereItIsReadFirst) {
    test::ScratchFolder home, data, shipped;
    const std::string dataBefore = dataFolder();
    const fs::path shippedBefore = shippedReportFolder();
    setUserFilesFolder(home.path());
    setDataFolder(data.path().string());
    setShippedReportFolder(shipped.path());
    const std::optional<fs::path> mine = writableReportFile("mine.rpt");
    const std::optional<fs::path> fromShipped = writableReportFile((shipped.path() / "PrintGLTransSC.rpt").string());
    setShippedReportFolder(shippedBefore);
    setDataFolder(dataBefore);
    setUserFilesFolder({});
    EXPECT_EQ(mine, home.path() / "mine.rpt");
    EXPECT_EQ(fromShipped, home.path() / "PrintGLTransSC.rpt");
}

}  // namespace
