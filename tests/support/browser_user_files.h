#pragma once
// The files of an installation as a user at the browser may name them, for tests that type file
// names into a window's fields as that user: an installation's folder with its own folders
// (companies/DEMO, control, settings) and another session's files brought in, a folder outside it
// and a link inside that leads there. Every file a forbidden name reaches is made beforehand holding
// kSecretLine, so that a test sees that it was neither shown nor written. While it lives, a name
// typed without a folder lies in the installation's folder (runtime/files/user_file_name.h), and
// options() starts a procedure on a headless display that holds its user to the browser's rule.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/windows/headless_display.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"

namespace qrv {
class WebDisplay;
}

namespace qrvtest {

inline constexpr const char* kSecretLine = "password=Cement-Mixer-31";

class BrowserUserFiles {
public:
    BrowserUserFiles();
    ~BrowserUserFiles();
    BrowserUserFiles(const BrowserUserFiles&) = delete;
    BrowserUserFiles& operator=(const BrowserUserFiles&) = delete;

    const std::filesystem::path& home() const { return home_; }
    // For TestDriver::start: the procedure's display follows the browser's display for files.
    qrv::UiDriver::Options options() const;

    struct Forbidden {
        std::string typed;  // as a user types it
        std::filesystem::path reaches;  // the file it would lead to, made holding `content`
        std::string content;
    };
    // The names of a file called `name` that the user may not give: a full path outside the
    // installation, one climbing out ("../"), one through a link that leads out, one in each of
    // control and settings, one among another session's files, and a database's file in
    // companies/DEMO (whose other files are the user's). Each file is made holding `content` (which
    // holds kSecretLine).
    std::vector<Forbidden> forbidden(const std::string& name,
                                     const std::string& content = std::string(kSecretLine) + "\n") const;

private:
    qrv::test::ScratchFolder scratch_;
    std::filesystem::path home_;
    std::unique_ptr<qrv::WebDisplay> display_;
};

// Prints the report `procedure` once for each forbidden name of `name` given as its limit set's text
// file (the set `addSet` adds for the name): each is refused with a message, left as it was and not
// handed to the user.
void expectTextFilesRefused(const BrowserUserFiles& browser, const char* procedure, const std::string& name,
                            const std::function<uint32_t(const std::string& typed)>& addSet);

// The browser's rule for the files a user names (`rule`, as BrowserUserFiles::options gives it),
// with `harm` done to the file system once, the moment a name to write has been judged: what it
// does falls between the check and the write. For UiDriver::Options::filesLike.
class HarmOnceJudged : public qrv::HeadlessDisplay {
public:
    HarmOnceJudged(const qrv::Display& rule, std::function<void()> harm) : rule_(rule), harm_(std::move(harm)) {}
    std::optional<std::string> refusesFile(const std::filesystem::path& file, bool writing) const override;
    std::string fileShown(const std::filesystem::path& file) const override { return rule_.fileShown(file); }

private:
    const qrv::Display& rule_;
    mutable std::function<void()> harm_;
};

// What is done to a folder at the check: deleted, or moved to `away`; either way a link to
// `outside` then stands in its name.
enum class FolderHarm { Deleted, Swapped };
void harmFolder(FolderHarm harm, const std::filesystem::path& folder, const std::filesystem::path& away,
                const std::filesystem::path& outside);

// The text of a file ("" when it cannot be read).
std::string textOf(const std::filesystem::path& file);

}  // namespace qrvtest
