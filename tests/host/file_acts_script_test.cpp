// The acts a user does in a file dialog and on a list's headings, from a user's script: files
// attached to a loan through its Insert button (pictures shown with their type and size, a file that
// is none said to be none), a dialog cancelled, the outside journal read from a file, and a list
// sorted by a heading.
#include <gtest/gtest.h>

#include <fstream>

#include "support/png_header.h"
#include "support/scratch_folder.h"
#include "tests/host/scripted_installation.h"

namespace {

using namespace qrv;


class FileActsScript : public test::ScriptedInstallation {
protected:
    std::string userFile(const std::string& name, const std::string& bytes) {
        const std::filesystem::path p = files.path() / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    test::ScratchFolder files;
};

TEST_F(FileActsScript, FilesAttachedToALoanShowWhetherTheyArePictures) {
    const std::string plan = userFile("site plan.png", test::pngHeader()), note = userFile("note.txt", "not a picture");
    const std::string script = "start UPDATEGLLOAN insert\n"
                               "type ?GLLO:Description Loader note\n"
                               "tab ?Sheet Attachments\n"
                               "press ?AttachInsert\n"
                               "cancel\n"
                               "press ?AttachInsert\n"
                               "file \"" + plan + " | " + note + "\"\n"
                               "pick ?AttachmentList 1\n"
                               "show\n";
    ASSERT_EQ(run(script), 0) << transcript;
    EXPECT_TRUE(says("open file dialog \"Select one or more files to Attach\"")) << transcript;
    EXPECT_TRUE(says("[5] cancel\n[6] press ?AttachInsert")) << transcript;  // the cancel attached nothing
    EXPECT_TRUE(says("(2 rows, row 1 highlighted)")) << transcript;
    EXPECT_TRUE(says("image ?AttachmentPicture \"" + plan + "\": PNG picture, 2 x 3")) << transcript;
}

TEST_F(FileActsScript, AFileThatIsNoPictureSaysSo) {
    const std::string fake = userFile("fake.bmp", "no picture at all");
    const std::string script = "start UPDATEGLLOAN insert\n"
                               "tab ?Sheet Attachments\n"
                               "press ?AttachInsert\n"
                               "file " + fake + "\n"
                               "show\n";
    ASSERT_EQ(run(script), 0) << transcript;
    EXPECT_TRUE(says("(1 row, row 1 highlighted)")) << transcript;
    EXPECT_TRUE(says("image ?AttachmentPicture \"~nophoto.gif\": not a picture")) << transcript;
}

TEST_F(FileActsScript, AFileActWithNoFileDialogShowingStopsTheScript) {
    ASSERT_EQ(run("start BROWSEGLMASTER\nfile /tmp/x.ofx\n"), 1);
    EXPECT_TRUE(says("line 2: ")) << transcript;
}

TEST_F(FileActsScript, AHeadingClickSortsTheList) {
    ASSERT_EQ(run("start BROWSEGLMASTER\nshow\nheader ?Browse:1 2\nshow\n"), 0) << transcript;
    const size_t act = transcript.find("[3] header ?Browse:1 2");
    ASSERT_NE(act, std::string::npos) << transcript;
    auto firstRow = [&](size_t from) {
        const size_t at = transcript.find("\n    1", from);
        return at == std::string::npos ? std::string() : transcript.substr(at, transcript.find('\n', at + 1) - at);
    };
    EXPECT_NE(firstRow(0), firstRow(act)) << transcript;  // by account before, by description after
}

}  // namespace
