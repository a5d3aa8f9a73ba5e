#pragma once
// The text file a limit set asks its report for ("Export to Text File:" of the trial balance and
// the statements), besides the preview's "Export This Report". The report adds rows of columns
// while it prints; the rows are written to the set's file name once the set's work is done, one a
// line, each column clipped and the columns joined by tabs; a line is never cut short. Each
// run writes its own rows through a new file renamed over the named one, so two runs never share
// a work file. After the preview the file is opened with the desktop's text editor.

#include <string>
#include <vector>

namespace qrv {

class ReportTextFile {
public:
    // The file the set names, as the user typed or chose it (runtime/files/user_file_name.h); a
    // blank name writes nothing.
    void setPath(std::string name) { name_ = std::move(name); }
    bool wanted() const { return !name_.empty(); }
    void addRow(const std::vector<std::string>& columns);
    const std::vector<std::string>& lines() const { return lines_; }

    // Writes the lines; a name that may not be written (one of the program's own files, or one the
    // user may not name: runtime/files/user_file_name.h) is refused with a message, and a failed
    // write is told as the runtime's error text followed by "Copying File" in a box without caption
    // or icon; either leaves the file as it was. A file already there is the set's own, replaced at every run. The
    // file is written into the folder its name was checked in (runtime/files/user_file_name.h's
    // typedOutputFile): a folder deleted or swapped for a link during the check takes nothing, and
    // the failure is told. True when written.
    bool write();
    // Opens the written file with the desktop's opener.
    void open() const;

private:
    std::string name_;
    std::string path_;  // where the name led when the lines were written
    std::vector<std::string> lines_;
    bool written_ = false;
};

}  // namespace qrv
