#include "host/installation/session.h"

#include <charconv>
#include <iostream>
#include <stdexcept>

#include "suite/services/report_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/window_globals.h"
#include "data/systems.h"
#include "runtime/records/database.h"
#include "batches/batch_access.h"
#include "runtime/records/file_manager.h"
#include "runtime/records/number_holds.h"
#include "runtime/files/installation_folder.h"
#include "runtime/files/user_file_name.h"
#include "runtime/files/settings_manager.h"
#include "runtime/values/text.h"
#include "suite/services/signed_in_users.h"
#include "host/installation/demo_users.h"
#include "host/installation/record_work.h"
#include "host/installation/sign_in.h"

namespace qrv {

namespace {

constexpr uint8_t kLogActivityOn = 2;  // GLO:LOGUSERACTIVITY's "write the log"

class SettingsReader {
public:
    SettingsReader(const SettingsManager* settings, std::string section)
        : settings_(settings), section_(std::move(section)) {}

    std::string text(std::string_view key) const {
        return settings_ ? clip(settings_->Fetch(section_, key)) : std::string();
    }
    int number(std::string_view key, int dflt) const {
        std::string t = text(key);
        int v = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        return (ec == std::errc() && end == t.data() + t.size() && !t.empty()) ? v : dflt;
    }

private:
    const SettingsManager* settings_;
    std::string section_;
};

SYSTEMSRecord readSetup(const std::filesystem::path& dataFolder) {
    SYSTEMSRecord setup;
    bool found = false;
    runRecordWork(Store::Company, dataFolder.string(), [&] {
        if (std::optional<SYSTEMSRecord> stored = readSetupRecord()) {
            setup = *stored;
            found = true;
        }
    });
    if (!found) throw std::runtime_error("the company in " + dataFolder.string() + " has no set-up record");
    return setup;
}

void setCompanyGlobals(const SYSTEMSRecord& sys, const std::string& companyName) {
    COMPANYNAME.set(Str<50>(companyName));
    CURRENTFISCALPERIOD = static_cast<int32_t>(sys.CurrentFiscalPeriod.value().toLong());
    CURRENTFPLABEL.set(Str<5>(std::string_view(sys.CurrentFPLabel)));
    ACCNUMLEN.set(std::array<uint8_t, 3>{sys.SegmentLength1, sys.SegmentLength2, sys.SegmentLength3});
    DEPARTMENTSEGMENT = (sys.DepartmentSegment == 2 || sys.DepartmentSegment == 3) ? 1 : 0;
    MULTIPLESTATEMENTS = sys.MultipleStatements ? 1 : 0;
}

void setUserGlobals(const USERFILERecord& user, const SettingsReader& s) {
    USERID.set(user.USERID);
    EXECPR = user.ConfidentialPayroll ? 1 : 0;
    STARTX = s.number("StartX", 0);
    STARTY = s.number("StartY", 0);
    OPENMAX = s.number("OpenMaximized", 0) == 1 ? 1 : 0;
    MAXHEIGHT = s.number("MaxHeight", 0);
    std::string font = s.text("FontName");
    AnyFont_Disable = font.empty() ? 1 : 0;
    AnyFont_FontName.set(Str<40>(font));
    AnyFont_FontSize = s.number("FontSize", 0);
    AnyFont_FontColor = s.number("FontColor", 0);
    AnyFont_FontStyle = s.number("FontStyle", 0);
    AnyFont_FontCharset = s.number("FontCharset", 0);
    GLO_PRINTPREVIEW = s.number("PrintPreview", 1) == 0 ? 0 : 1;
    GLO_EASYAUTOENTRY = s.number("EasyAutoEntry", 1) == 0 ? 0 : 1;
}

void setFolderGlobals(const InstallationFolders& folders, const std::filesystem::path& dataFolder) {
    std::string data = dataFolder.string();
    std::string control = folders.control().string();
    DATAPATH.set(Str<255>(data));
    CONTROLPATH.set(Str<255>(control));
    INIPATH.set(Str<255>(folders.settings().string()));
    HELPNAME.set(Str<255>((folders.help() / "Quorvel.chm").string()));
    GNAME.set(Str<40>(kProgramName));
    setDataFolder(data);
    setControlFolder(control);
    // The installation's own folders and databases are held whatever name a user gives.
    setInstallationFolder(folders.home());
    // A file name typed without a folder means one among the files the file dialog shows.
    setUserFilesFolder(folders.home());
}

// This thread's manager of the file of logged-in users, its buffer holding the session's key.
FileManager& loggedInEntry(const SessionInfo& s) {
    FileManager& f = access(NET);
    f.clearBuffer();
    NET.UserID = s.userId;
    NET.CompanyID = s.companyId;
    f.setAt("KEYUSERCOMPANY");
    return f;
}

// The next row of the session's user and company, in the buffer; false after the last.
bool nextLoggedInRow(FileManager& f, const SessionInfo& s) {
    return f.tryNext() == 0 && sameText(clip(NET.UserID.str()), s.userId) &&
           sameText(clip(NET.CompanyID.str()), s.companyId);
}

// The user's entry for this process in the file of logged-in users. Entries of processes that have
// ended go first, and so do the batch marks of users who are no longer signed in (a desk killed
// with batches tagged): they would otherwise stand for work nobody is doing.
void recordLoggedIn(const InstallationFolders& folders, const SessionInfo& s) {
    runRecordWork(Store::Control, folders.control().string(), [&] {
        // Tidying only: what an ended session left counts for nothing whether or not it is removed.
        (void)removeEndedSignIns();
        (void)clearMarksOfEndedSessions();
        FileManager& f = loggedInEntry(s);
        bool found = false;
        while (!found && nextLoggedInRow(f, s)) found = clip(NET.Process.str()) == thisHolder();
        if (!found) {
            f.clearBuffer();
            NET.UserID = s.userId;
            NET.CompanyID = s.companyId;
            NET.Process = thisHolder();
        }
        NET.Company = s.companyId;  // the company as the posting lock and the suite name it
        NET.Activity = "";
        requireDone(found ? f.tryUpdate() : f.tryInsert(), f, "Saving NetUser");
    });
}

}  // namespace

SessionInfo beginSession(const InstallationFolders& folders, const USERFILERecord& user, std::string_view companyId,
                         const SettingsManager* settings) {
    std::optional<CompanyEntry> company = findCompany(folders, companyId);
    if (!company) throw std::runtime_error("no company " + std::string(companyId) + " in this installation");
    // After an upgrade the files are brought up to their descriptors here, before any window opens.
    // The user is told which company and whom to ask; the server's log keeps where and why.
    try {
        makeStoreTables(Store::Control, folders.control().string());
    } catch (const std::runtime_error& e) {
        std::cerr << "sign-in of " << clip(user.USERID.str()) << ": " << e.what() << "\n";
        throw std::runtime_error(
            "The installation's files could not be brought up to date, so no one can sign in. Ask the "
            "administrator: the server's log says why.");
    }
    keepTabRightsAsCharacters(folders.control().string());
    try {
        makeStoreTables(Store::Company, company->folder.string());
    } catch (const std::runtime_error& e) {
        std::cerr << "sign-in of " << clip(user.USERID.str()) << " to " << company->id << ": " << e.what() << "\n";
        throw std::runtime_error("The files of company " + company->id +
                                 " could not be brought up to date, so you cannot sign in to it. Ask the "
                                 "administrator: the server's log says why.");
    }
    SYSTEMSRecord sys = readSetup(company->folder);

    SessionInfo s;
    s.userId = std::string(user.USERID);
    s.companyId = company->id;
    s.companyName = clip(sys.COMPANYNAME).empty() ? company->name : std::string(sys.COMPANYNAME);
    s.dataFolder = company->folder;
    s.currentPeriod = static_cast<int>(sys.CurrentFiscalPeriod.value().toLong());
    s.currentLabel = std::string(sys.CurrentFPLabel);

    setFolderGlobals(folders, company->folder);
    setCompanyGlobals(sys, s.companyName);
    COMPANYID.set(Str<5>(s.companyId));
    setUserGlobals(user, SettingsReader(settings, "User " + s.userId));
    GLO_LOGUSERACTIVITY =
        SettingsReader(settings, "Company " + s.companyId).number("LogUserActivity", 1) == 0 ? 0 : kLogActivityOn;
    recordLoggedIn(folders, s);
    return s;
}

// The entry of this process goes, and entries that name no process (as they did before entries
// named one).
void endSession(const InstallationFolders& folders, const SessionInfo& session) {
    runRecordWork(Store::Control, folders.control().string(), [&] {
        FileManager& f = loggedInEntry(session);
        while (nextLoggedInRow(f, session)) {
            const std::string process = clip(NET.Process.str());
            if (process.empty() || process == thisHolder()) requireDone(f.tryDeleteRecord(), f, "Deleting NetUser");
        }
    });
}

}  // namespace qrv
