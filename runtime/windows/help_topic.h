#pragma once
// The help topic of a window: a page of the help file's folder with an optional anchor, given as
// "html/GL_Transactions.htm#gl_insert_or_change_a_transaction", resolved to the file the display
// shows. A topic never leads out of the help folder: an absolute path, a drive letter or scheme
// (':'), a ".." part or a link that points outside gives no page.
//
// The help folder is the folder the help name (HELPNAME) names, or the folder its file lies in; in
// an installation it is used only while it leads inside the installation's folder
// (runtime/files/installation_folder.h), checked at each use.
// Pages are looked up as written and, failing that, regardless of letter case, as the help's
// links were written for a file system that ignores it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qrv {

struct HelpPage {
    std::filesystem::path file;  // the page's file inside the help folder
    std::string anchor;  // without the '#'; empty for none
    bool exists = false;  // whether the file is there
    // "file://" URL of the page with its anchor, for the display.
    std::string url() const;
};

std::filesystem::path helpFolder(std::string_view helpName);

// The page a topic stands for; none when the topic is blank, names no ".htm"/".html" page or
// leaves the help folder.
std::optional<HelpPage> resolveHelpTopic(std::string_view helpName, std::string_view topic);

// The help object every window owns: Init with the help file, SetTopic as the window sets it up
// (the last topic counts), Kill when the window closes.
class HtmlHelp {
public:
    void Init(std::string_view helpName, int options);
    void SetTopic(std::string_view topic);
    void Kill();

    const std::string& helpName() const { return helpName_; }
    int options() const { return options_; }
    const std::string& topic() const { return topic_; }
    // The current topic's page, for the display to show on F1; none when there is no page.
    std::optional<HelpPage> page() const;

private:
    std::string helpName_;
    std::string topic_;
    int options_ = 0;
};

}  // namespace qrv
