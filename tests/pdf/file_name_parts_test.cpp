/*
 * Checks how FileNameParts takes a path apart and puts it together under Windows and Posix rules.
 * Split fills drive, directory, name and extension and returns flags for what it found; the
 * setters then replace single parts, and Merge joins whatever is held at that moment. A refused
 * setter leaves its part as it was, so the second test can go on using the same object.
 */
#include <gtest/gtest.h>

#include "pdf/file_name_parts.h"

namespace qrv {
namespace {

using Style = FileNameParts::Style;

struct SplitCase {
    Style style;
    const char* path;
    bool addSeparator;
    const char* drive;
    const char* dir;
    const char* name;
    const char* ext;
    // Sum of the parts found: 16 drive, 8 directory, 4 name, 2 extension, and 1 for the * in the
    // name. D:GL.tar.gz gives 16 + 4 + 2, since only the last dot starts the extension.
    int16_t flags;
};

TEST(FileNameParts, SplitAndMergeWindowsAndPosixNames) {
    const SplitCase cases[] = {
        {Style::Windows, "C:\\Reports\\GL.pdf", false, "C:", "\\Reports\\", "GL", ".pdf", 2 | 4 | 8 | 16},
        {Style::Windows, "  GL.pdf  ", false, "", "", "GL", ".pdf", 2 | 4},
        {Style::Windows, "C:\\Reports\\", false, "C:", "\\Reports\\", "", "", 8 | 16},
        {Style::Windows, "C:\\Reports", true, "C:", "\\Reports\\", "", "", 8 | 16},
        {Style::Windows, ".\\out\\GL", false, "", ".\\out\\", "GL", "", 4 | 8},
        {Style::Windows, "D:GL.tar.gz", false, "D:", "", "GL.tar", ".gz", 2 | 4 | 16},
        {Style::Windows, "C:\\*.pdf", false, "C:", "\\", "*", ".pdf", 1 | 2 | 4 | 8 | 16},
        {Style::Posix, "/home/ann/GL.pdf", false, "", "/home/ann/", "GL", ".pdf", 2 | 4 | 8},
        {Style::Posix, "/home/ann", true, "", "/home/ann/", "", "", 8},
        {Style::Posix, "C:GL.pdf", false, "", "", "C:GL", ".pdf", 2 | 4},
        {Style::Posix, "./out/GL", false, "", "./out/", "GL", "", 4 | 8},
        {Style::Posix, "", false, "", "", "", "", 0},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.path);
        FileNameParts p(c.style);
        EXPECT_EQ(p.Split(c.path, c.addSeparator), c.flags);
        EXPECT_EQ(p.Drive(), c.drive);
        EXPECT_EQ(p.Directory(), c.dir);
        EXPECT_EQ(p.Name(), c.name);
        EXPECT_EQ(p.Ext(), c.ext);
        // Merge gives the parts, not the input: the padded GL.pdf comes back without its spaces.
        EXPECT_EQ(p.Merge(), std::string(c.drive) + c.dir + c.name + c.ext);
    }
}

TEST(FileNameParts, CheckingSettersRefuseAndKeepTheParts) {
    FileNameParts w(Style::Windows);
    w.Split("C:\\Reports\\GL.txt");
    EXPECT_EQ(w.SetExtension("pdf"), FileNameParts::kRefused);
    EXPECT_EQ(w.Ext(), ".txt");
    EXPECT_EQ(w.SetExtension(" .pdf "), 0);
    EXPECT_EQ(w.Ext(), ".pdf");
    // A directory needs a separator at both ends, so that Merge can join the parts without adding
    // any.
    EXPECT_EQ(w.SetDirectory("\\Out"), FileNameParts::kRefused);
    EXPECT_EQ(w.SetDirectory("Out\\"), FileNameParts::kRefused);
    EXPECT_EQ(w.SetDirectory("\\Out\\"), 0);
    EXPECT_EQ(w.SetDrive("D"), FileNameParts::kRefused);
    EXPECT_EQ(w.SetDrive("D:"), 0);
    EXPECT_EQ(w.Merge(), "D:\\Out\\GL.pdf");
    // An empty drive is accepted and clears the part together with its flag.
    EXPECT_EQ(w.SetDrive(""), 0);
    EXPECT_EQ(w.Flags() & FileNameParts::kDrive, 0);
    w.SetName("");
    EXPECT_EQ(w.Flags() & FileNameParts::kName, 0);

    FileNameParts p(Style::Posix);
    p.Split("/tmp/GL");
    EXPECT_EQ(p.SetDrive("C:"), FileNameParts::kRefused);
    EXPECT_EQ(p.SetDirectory("/srv/out/"), 0);
    EXPECT_EQ(p.SetExtension(".pdf"), 0);
    EXPECT_EQ(p.Merge(), "/srv/out/GL.pdf");
}

}  // namespace
}  // namespace qrv
