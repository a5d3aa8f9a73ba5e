/*
 * These tests check how a list of arguments becomes a set of options, and how company names and
 * paths become folders kept under an installation's home. The parser takes the words and the
 * environment's password as plain parameters, so each case states its whole input. The path cases
 * use names under /srv/q that the tests never create. The last test builds real folders and
 * symbolic links in scratch folders, because where a link leads can only be found on the disk.
 */
#include "host/installation/host_command_line.h"

#include <gtest/gtest.h>

#include "host/installation/installation_folders.h"
#include "support/scratch_folder.h"

namespace {

using Args = std::vector<std::string>;

TEST(HostCommandLine, CommandsAndOptions) {
    auto o = qrv::parseHostCommandLine({}, "");
    EXPECT_EQ(o.command, qrv::HostCommand::Serve);
    EXPECT_EQ(o.port, qrv::kDefaultPort);
    EXPECT_FALSE(o.home);

    // A word with a leading slash is neither an option nor a command: it is kept whole, slash
    // included, among the trace switches. No command is named, so the command stays Serve.
    o = qrv::parseHostCommandLine(
        Args{"--home", "/tmp/q", "--port", "9000", "--user", "ADM", "--password", "pw", "--company", "DEMO", "/netall"},
        "");
    EXPECT_EQ(o.command, qrv::HostCommand::Serve);
    EXPECT_EQ(*o.home, "/tmp/q");
    EXPECT_EQ(o.port, 9000);
    EXPECT_EQ(o.user, "ADM");
    EXPECT_EQ(o.password, "pw");
    EXPECT_EQ(o.company, "DEMO");
    EXPECT_EQ(o.traceSwitches, Args{"/netall"});

    o = qrv::parseHostCommandLine(Args{"--home", "h", "init"}, "");
    EXPECT_EQ(o.command, qrv::HostCommand::Init);
    // The second parameter supplies the password when no --password is given, and the word after
    // script becomes the script file.
    o = qrv::parseHostCommandLine(Args{"--user", "ADM", "script", "acts.txt"}, "from-env");
    EXPECT_EQ(o.command, qrv::HostCommand::Script);
    EXPECT_EQ(o.scriptFile, "acts.txt");
    EXPECT_EQ(o.password, "from-env");
    o = qrv::parseHostCommandLine(Args{"--password", "typed", "init"}, "from-env");
    EXPECT_EQ(o.password, "typed") << "the command line wins over the environment";
    EXPECT_EQ(qrv::parseHostCommandLine(Args{"--help"}, "").command, qrv::HostCommand::Help);

    // With dashes, system-password is an option with a field of its own; without them, as below,
    // it is a command.
    o = qrv::parseHostCommandLine(Args{"--system-password", "Ledger7", "init"}, "");
    EXPECT_EQ(o.systemPassword, "Ledger7");
    o = qrv::parseHostCommandLine(Args{"--home", "h", "system-password"}, "from-env");
    EXPECT_EQ(o.command, qrv::HostCommand::SystemPassword);
    EXPECT_EQ(o.password, "from-env");
    o = qrv::parseHostCommandLine(Args{"user-password", "ACC"}, "");
    EXPECT_EQ(o.command, qrv::HostCommand::UserPassword);
    EXPECT_EQ(o.user, "ACC");
    EXPECT_EQ(o.password, "") << "no password given: the command makes one";
}

TEST(HostCommandLine, MistakesAreRefusedWithAReason) {
    // Ports 0 and 65536 lie just outside 1 to 65535, and "80x" shows that the whole word must be a
    // number. The script command passes above with a user and a password, and is refused here with
    // neither.
    for (const Args& args :
         {Args{"--port"}, Args{"--port", "0"}, Args{"--port", "65536"}, Args{"--port", "80x"}, Args{"--home", ""},
          Args{"serve"}, Args{"init", "init"}, Args{"script"}, Args{"script", "acts.txt"}, Args{"init", "--bogus"},
          Args{"user-password"}, Args{"system-password", "ADM"}}) {
        EXPECT_THROW(qrv::parseHostCommandLine(args, ""), std::invalid_argument) << args.front();
    }
}

TEST(InstallationFolders, DefaultHomeAndCompanyFolders) {
    // An absolute data folder wins over the user's home. An empty or relative one is passed over,
    // and with no home either there is no result.
    EXPECT_EQ(*qrv::defaultInstallationHome("/x/data", "/home/u"), "/x/data/qrvgl");
    EXPECT_EQ(*qrv::defaultInstallationHome("", "/home/u"), "/home/u/.local/share/qrvgl");
    EXPECT_EQ(*qrv::defaultInstallationHome("relative", "/home/u"), "/home/u/.local/share/qrvgl");
    EXPECT_FALSE(qrv::defaultInstallationHome("", ""));

    qrv::InstallationFolders f("/srv/q");
    // The name is put in capitals before it becomes a folder, so "demo" and "DEMO" share one.
    EXPECT_EQ(f.company("demo"), "/srv/q/companies/DEMO");
    for (const char* bad : {"", "..", "A/B", "TOOLONG", "A B", "É"})
        EXPECT_THROW(f.company(bad), std::invalid_argument) << bad;
}

TEST(InstallationFolders, CompanyFoldersFromDataStayInsideTheInstallation) {
    qrv::InstallationFolders f("/srv/q");
    EXPECT_EQ(*qrv::confinedCompanyFolder(f, "/srv/q/companies/DEMO"), "/srv/q/companies/DEMO");
    EXPECT_EQ(*qrv::confinedCompanyFolder(f, "DEMO  "), "/srv/q/companies/DEMO");
    // The ".." is resolved before the place is judged: A/../B stays inside as B, while
    // companies/../control below comes out beside the companies folder and is refused.
    // companiesX/A begins with the same text as the companies folder, so comparing text alone
    // would let it in.
    EXPECT_EQ(*qrv::confinedCompanyFolder(f, "/srv/q/companies/A/../B"), "/srv/q/companies/B");
    for (const char* bad : {"", "   ", "/etc", "/srv/q/companies", "/srv/q/companies/", "../control",
                            "/srv/q/companies/../control", "/srv/q/companiesX/A"})
        EXPECT_FALSE(qrv::confinedCompanyFolder(f, bad)) << bad;
}

// A company's folder, or a folder of the installation's own, that is a link to a folder outside
// leads outside: it is refused, and named at the start.
TEST(InstallationFolders, AFolderThatIsALinkOutOfTheInstallationIsRefused) {
    qrv::test::ScratchFolder home, outside;
    qrv::InstallationFolders f(home.path());
    // The companies folder has to exist before a link can be made inside it.
    for (const std::filesystem::path& own : {f.control(), f.settings(), f.companies()})
        std::filesystem::create_directories(own);
    std::filesystem::create_directory_symlink(outside.path(), f.companies() / "OUT");
    for (const std::filesystem::path& own : {f.uploads(), f.outbox(), f.help()})
        std::filesystem::create_directory_symlink(outside.path(), own);
    std::filesystem::create_directories(f.companies() / "IN");
    EXPECT_FALSE(qrv::confinedCompanyFolder(f, "OUT"));
    EXPECT_EQ(qrv::confinedCompanyFolder(f, "IN"), f.companies() / "IN");

    // It starts false, so the true expected below must come from the call. The lists are compared
    // in order, and the linked company OUT adds no line of its own.
    bool runs = false;
    std::vector<std::string> expected;
    for (const char* own : {"uploads", "outbox", "help"})
        expected.push_back("The installation's folder \"" + std::string(own) +
                           "\" leads outside the installation; nothing is kept in it or taken from it.");
    EXPECT_EQ(qrv::foldersLeadingOutside(f, runs), expected);
    EXPECT_TRUE(runs) << "the program works on without the files brought in, the outbox and the help";
    // The real folder has to go first, since a link cannot be made over an existing one. The
    // settings then join the three earlier folders, which makes four lines.
    std::filesystem::remove_all(f.settings());
    std::filesystem::create_directory_symlink(outside.path(), f.settings());
    EXPECT_EQ(qrv::foldersLeadingOutside(f, runs).size(), 4u);
    EXPECT_FALSE(runs) << "not without its settings";
}

}  // namespace
