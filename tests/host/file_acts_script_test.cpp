// The acts a user does in a file dialog and on a list's headings, from a user's script: files
// attached to a loan through its Insert button (pictures shown with their type and size, a file that
// is none said to be none), a dialog cancelled, the outside journal read from a file, and a list
// sorted by a heading.
#include <gtest/gtest.h>

#include <fstream>

#include "frame/designer/designer_settings.h"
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
    const std::string plan = userFile("site plan.gif", test::gifHeader()), note = userFile("note.txt", "not a picture");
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
    EXPECT_TRUE(says("image ?AttachmentPicture \"" + plan + "\": GIF picture, 2 x 3")) << transcript;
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

// A name without a folder at the file dialog lies in the installation's folder, as the browser's
// dialog takes it, never in the program's working folder.
TEST_F(FileActsScript, ANameWithoutAFolderIsTheInstallationsFile) {
    std::ofstream(folders_->home() / "site plan.gif", std::ios::binary) << test::gifHeader();
    const std::string script = "start UPDATEGLLOAN insert\n"
                               "tab ?Sheet Attachments\n"
                               "press ?AttachInsert\n"
                               "file site plan.gif\n"
                               "show\n";
    ASSERT_EQ(run(script), 0) << transcript;
    EXPECT_TRUE(says("(1 row, row 1 highlighted)")) << transcript;
    EXPECT_TRUE(says("image ?AttachmentPicture \"" + (folders_->home() / "site plan.gif").string() +
                     "\": GIF picture, 2 x 3"))
        << transcript;
    std::filesystem::remove(folders_->home() / "site plan.gif");
}

// No database of the installation is copied among a loan's attachments or read as a report's
// definition, whatever name leads to it: the company's own, another company's, their logs, by a
// hard link under another name.
TEST_F(FileActsScript, NoNameLeadsToADatabaseOfTheInstallation) {
    const std::filesystem::path other = folders_->companies() / "OTHER";
    std::filesystem::create_directories(other);
    std::ofstream(other / "company.sqlite") << "another company's database";
    std::ofstream(other / "company.sqlite-wal") << "another company's log";
    const std::filesystem::path own = folders_->company("DEMO") / "company.sqlite";
    const std::vector<std::pair<std::string, std::filesystem::path>> links = {
        {"own.png", own}, {"other.png", other / "company.sqlite"}, {"other.rpt", other / "company.sqlite"},
        {"other-log.rpt", other / "company.sqlite-wal"}};
    for (const auto& [name, database] : links) std::filesystem::create_hard_link(database, folders_->home() / name);
    const std::filesystem::path attachments = folders_->company("DEMO") / "Attachments";
    auto storedCopies = [&] {
        std::error_code ec;
        return std::distance(std::filesystem::directory_iterator(attachments, ec), {});
    };
    const auto copiesBefore = storedCopies();
    const int attached = run("start UPDATEGLLOAN insert\n"
                             "tab ?Sheet Attachments\n"
                             "press ?AttachInsert\n"
                             "file own.png | other.png\n"
                             "answer OK\n"
                             "answer OK\n");
    const std::string attaching = transcript;
    setShippedReportFolder(std::filesystem::path(QRV_SOURCE_DIR) / "designs");
    const int opened = run("start PRINTTRIALBALANCESC/DESIGN\n"
                           "press ?Open\n"
                           "file other.rpt\n"
                           "answer OK\n"
                           "press ?Open\n"
                           "file other-log.rpt\n"
                           "answer OK\n"
                           "press ?Close\n");
    setShippedReportFolder({});
    for (const auto& [name, database] : links) std::filesystem::remove(folders_->home() / name);
    std::filesystem::remove_all(other);
    ASSERT_EQ(attached, 0) << attaching;
    EXPECT_NE(attaching.find("belongs to a ledger database and cannot be read"), std::string::npos) << attaching;
    EXPECT_EQ(storedCopies(), copiesBefore) << "nothing was copied among the attachments";
    ASSERT_EQ(opened, 0) << transcript;
    EXPECT_FALSE(says("Report Definition Error")) << transcript;
    EXPECT_TRUE(says("message \"Invalid File\"")) << transcript;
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

// The reconciliation wizard's statement file given through its "..." button, and the marking
// list sorted by a heading and marked by a range.
TEST_F(FileActsScript, TheStatementFileComesThroughTheFileDialog) {
    const std::string statement = userFile(
        "checking dec.ofx",
        "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n<OFX>\r\n<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<STMTRS>\r\n"
        "<BANKACCTFROM>\r\n<ACCTID>000555000111\r\n<ACCTTYPE>CHECKING\r\n</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n"
        "<DTSTART>20261201\r\n<DTEND>20261215\r\n"
        "<STMTTRN>\r\n<TRNTYPE>OTHER\r\n<DTPOSTED>20261201\r\n<TRNAMT>-42.50\r\n<FITID>U1\r\n<NAME>Bank "
        "charge\r\n</STMTTRN>\r\n"
        "<STMTTRN>\r\n<TRNTYPE>OTHER\r\n<DTPOSTED>20261215\r\n<TRNAMT>1000.00\r\n<FITID>U2\r\n<NAME>Deposit\r\n</"
        "STMTTRN>\r\n"
        "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>957.50\r\n<DTASOF>20261215\r\n</LEDGERBAL>\r\n</STMTRS>\r\n"
        "</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n");
    const std::string script = "start BROWSEGLREC\n"
                               "pick ?Browse:1 1\n"
                               "press ?Reconcile\n"
                               "check ?GLM:AUTORECONCILE on\n"
                               "press ?Next\n"
                               "press ?LookupFile\n"
                               "file " + statement + "\n"
                               "show\n";
    ASSERT_EQ(run(script), 0) << transcript;
    EXPECT_TRUE(says("open file dialog \"Select a bank statement file\"")) << transcript;
    EXPECT_TRUE(says("Bank charge")) << transcript;
}

}  // namespace
