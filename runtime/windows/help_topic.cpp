/*
 * Turns a window's help topic into a page file inside the help folder, and that page into a URL.
 * The topic is split at its '#', and its path is first checked as plain text, then looked up part
 * by part on disk, and the file found is checked once more against the folder. HtmlHelp holds the
 * help name and topic and does this work afresh on each call of page, so Init must come before
 * SetTopic.
 */
#include "runtime/windows/help_topic.h"

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <vector>

#include "runtime/files/installation_folder.h"
#include "runtime/files/path_within.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

// Only spaces are taken from the front; a tab stays and makes pageParts refuse the topic.
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return clipView(s);
}

bool endsWithNoCase(std::string_view s, std::string_view tail) {
    // The length is compared first, as the subtraction would wrap around for a text shorter than
    // the tail.
    return s.size() >= tail.size() && sameTextNoCase(s.substr(s.size() - tail.size()), tail);
}

bool hasControlCharacter(std::string_view s) {
    // Where char is signed, bytes from 0x80 up are negative and would pass as below 0x20 without
    // the cast, so UTF-8 names would be refused.
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// The parts of a page's relative path; none when it could lead anywhere but into the folder.
std::optional<std::vector<std::string>> pageParts(std::string_view page) {
    if (page.empty() || hasControlCharacter(page)) return std::nullopt;
    std::string p(page);
    // Done before the checks, so that "..\x.htm" is split and its ".." part is seen.
    std::replace(p.begin(), p.end(), '\\', '/');
    if (p.front() == '/' || p.find(':') != std::string::npos) return std::nullopt;
    std::vector<std::string> parts;
    for (size_t start = 0; start <= p.size();) {
        size_t slash = p.find('/', start);
        if (slash == std::string::npos) slash = p.size();
        const std::string part = p.substr(start, slash - start);
        if (part == "..") return std::nullopt;
        // Empty and "." parts are dropped: "html//./a.htm" gives "html" and "a.htm".
        if (!part.empty() && part != ".") parts.push_back(part);
        start = slash + 1;
    }
    if (parts.empty()) return std::nullopt;
    if (!endsWithNoCase(parts.back(), ".htm") && !endsWithNoCase(parts.back(), ".html")) return std::nullopt;
    return parts;
}

// `folder`/`name`, or the entry of the folder whose name differs from it only in letter case.
std::filesystem::path entryIn(const std::filesystem::path& folder, const std::string& name) {
    std::error_code ec;
    const std::filesystem::path exact = folder / name;
    // The exact name wins; otherwise the first match in directory order is taken. When nothing
    // matches or the folder cannot be read, the exact path is returned although no such file
    // exists.
    if (std::filesystem::exists(exact, ec)) return exact;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (sameTextNoCase(it->path().filename().string(), name)) return it->path();
    }
    return exact;
}


}  // namespace

std::string HelpPage::url() const {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    if (ec) absolute = file;
    std::string u = "file://" + percentEncoded(absolute.generic_string(), true);
    if (!anchor.empty()) u += "#" + percentEncoded(anchor, false);
    return u;
}

// An existing folder is used itself; for a file, "help/app.chm" gives "help" and "app.chm" gives
// ".".
std::filesystem::path helpFolder(std::string_view helpName) {
    const std::filesystem::path name(std::string(trimBlanks(helpName)));
    std::error_code ec;
    if (name.empty()) return ".";
    if (std::filesystem::is_directory(name, ec)) return name;
    return name.has_parent_path() ? name.parent_path() : std::filesystem::path(".");
}

std::optional<HelpPage> resolveHelpTopic(std::string_view helpName, std::string_view topic) {
    topic = trimBlanks(topic);
    const size_t hash = topic.find('#');
    // For "html/a.htm#x" the '#' is at 10, so the path is the first 10 characters and the anchor
    // is "x". Without a '#', substr takes the whole topic.
    const auto parts = pageParts(topic.substr(0, hash));
    if (!parts) return std::nullopt;
    HelpPage page;
    if (hash != std::string_view::npos) {
        page.anchor = std::string(topic.substr(hash + 1));
        if (hasControlCharacter(page.anchor)) return std::nullopt;
    }
    const std::filesystem::path folder = helpFolder(helpName);
    if (ownFolderLeadingOutside(folder)) return std::nullopt;  // an installation's help folder linked outside
    std::filesystem::path file = folder;
    for (const std::string& part : *parts) file = entryIn(file, part);
    // pageParts judged only the text; this looks at the path found on disk, where a link may lead
    // elsewhere.
    if (!liesWithin(file, folder)) return std::nullopt;
    std::error_code ec;
    page.file = file;
    // A missing page is still returned, with exists false, so the caller can tell it from a
    // refused topic.
    page.exists = std::filesystem::is_regular_file(file, ec);
    return page;
}

void HtmlHelp::Init(std::string_view helpName, int options) {
    helpName_ = std::string(trimBlanks(helpName));
    options_ = options;
    // A topic set before Init is lost.
    topic_.clear();
}

void HtmlHelp::SetTopic(std::string_view topic) { topic_ = std::string(trimBlanks(topic)); }

void HtmlHelp::Kill() {
    helpName_.clear();
    topic_.clear();
    options_ = 0;
}

std::optional<HelpPage> HtmlHelp::page() const {
    // An empty name would make helpFolder fall back to the current folder, so there is no page
    // before Init or after Kill.
    if (helpName_.empty()) return std::nullopt;
    return resolveHelpTopic(helpName_, topic_);
}

}  // namespace qrv
