/*
 * Lays out a scratch installation with a folder beside it and a link leading there, makes the
 * files a browser user must not reach, and runs reports that try to write to them. The constructor
 * builds the folders before the display that judges names; options() lends that display to a test
 * driver, and expectTextFilesRefused drives a report for each forbidden name. The rest serves
 * tests that change the file system between the judging of a name and the write.
 */
#include "support/browser_user_files.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "host/web/web_display.h"
#include "suite/services/call_globals.h"
#include "suite/services/procedure_registry.h"
#include "runtime/files/user_file_name.h"

namespace qrvtest {

namespace fs = std::filesystem;

BrowserUserFiles::BrowserUserFiles() : home_(scratch_.path() / "home") {
    for (const char* folder : {"companies/DEMO", "control", "settings", "uploads/999999-1/1"})
        fs::create_directories(home_ / folder);
    fs::create_directories(scratch_.path() / "outside");
    fs::create_directory_symlink(scratch_.path() / "outside", home_ / "link");
    display_ = std::make_unique<qrv::WebDisplay>(home_);
    qrv::setUserFilesFolder(home_);
}

// Undoes the setting made in the constructor, since the scratch folder goes with this object.
BrowserUserFiles::~BrowserUserFiles() { qrv::setUserFilesFolder({}); }

qrv::UiDriver::Options BrowserUserFiles::options() const {
    qrv::UiDriver::Options o;
    // A bare pointer: this object must outlive each driver started with these options.
    o.filesLike = display_.get();
    return o;
}

std::vector<BrowserUserFiles::Forbidden> BrowserUserFiles::forbidden(const std::string& name,
                                                                     const std::string& content) const {
    const fs::path outside = scratch_.path() / "outside" / name;
    std::vector<Forbidden> out = {
        {outside.string(), outside, content},
        {"../outside/" + name, outside, content},
        {"link/" + name, outside, content},
        {"companies/DEMO/company.sqlite-journal", home_ / "companies" / "DEMO" / "company.sqlite-journal", content},
        {"control/" + name, home_ / "control" / name, content},
        {"settings/" + name, home_ / "settings" / name, content},
        {"uploads/999999-1/1/" + name, home_ / "uploads" / "999999-1" / "1" / name, content},
    };
    // The first three names reach the same file, which is simply written again with the same text.
    for (const Forbidden& f : out) std::ofstream(f.reaches, std::ios::binary) << content;
    return out;
}

void expectTextFilesRefused(const BrowserUserFiles& browser, const char* procedure, const std::string& name,
                            const std::function<uint32_t(const std::string& typed)>& addSet) {
    for (const BrowserUserFiles::Forbidden& f : browser.forbidden(name)) {
        qrv::REPORTFILTER.set(qrv::Str<3000>(std::to_string(addSet(f.typed))));
        auto ui = qrv::TestDriver::start([procedure] { qrv::ProcedureRegistry::instance().call(procedure); },
                                         browser.options());
        // A failed assertion here returns from the function, so the names after it go untried.
        ASSERT_TRUE(ui.showsMessage()) << f.typed << "\n" << ui.describe();
        EXPECT_EQ(ui.message().title, "Export to Text File");
        EXPECT_TRUE(ui.message().text.starts_with("The file " + f.typed + " ")) << ui.message().text;
        EXPECT_NE(ui.message().text.find("cannot be written"), std::string::npos) << ui.message().text;
        ui.answer(1);
        EXPECT_TRUE(ui.finished()) << ui.describe();
        EXPECT_TRUE(ui.display().offeredFiles().empty()) << f.typed << ": a file not written is not handed on";
        EXPECT_EQ(textOf(f.reaches), f.content) << f.typed;
    }
}

std::optional<std::string> HarmOnceJudged::refusesFile(const fs::path& file, bool writing) const {
    std::optional<std::string> why = rule_.refusesFile(file, writing);
    // The harm is moved out and left empty before it runs, so a second judging does none. It comes
    // after the rule has answered, so the answer still speaks of the folder as it was.
    if (writing && harm_) std::exchange(harm_, {})();
    return why;
}

void harmFolder(FolderHarm harm, const fs::path& folder, const fs::path& away, const fs::path& outside) {
    if (harm == FolderHarm::Deleted) fs::remove_all(folder);
    else fs::rename(folder, away);
    // The folder's name must be free by now, which both branches see to, or making the link would
    // throw.
    fs::create_directory_symlink(outside, folder);
}

std::string textOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace qrvtest
