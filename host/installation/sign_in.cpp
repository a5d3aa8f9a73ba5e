/*
 * Checks a user's password against the control database and lists the installation's companies.
 * signIn and installationCompanies each do their reading inside runRecordWork on the control
 * folder, where the lambda takes what is needed out of the shared record buffers USR and COM
 * before it ends. findCompany searches the list that installationCompanies builds, so a company
 * left out there is not found here either.
 */
#include "host/installation/sign_in.h"

#include "runtime/records/file_manager.h"
#include "runtime/values/text.h"
#include "host/installation/record_work.h"
#include "suite/services/password_hash.h"

namespace qrv {

namespace {

constexpr size_t kUserIdWidth = 3;

// A password given for a user that does not exist is checked against this stored form, so the
// answer takes as long as for a user that does.
const std::string& unknownUsersHash() {
    // Hashed once, at the first call, and kept for the life of the process.
    static const std::string hash = hashPassword("no such user");
    return hash;
}

}  // namespace

SignInOutcome signIn(const InstallationFolders& folders, std::string_view userId, std::string_view password) {
    std::string id = upper(clip(userId));
    SignInOutcome out;
    FileError unreadable;
    // An empty id or one of four characters or more is never looked up, yet its password still
    // goes through verifyPassword below.
    if (!id.empty() && charCount(id) <= kUserIdWidth && folders.exists())
        runRecordWork(Store::Control, folders.control().string(), [&] {
            FileManager& f = access(USR);
            f.clearBuffer();
            USR.USERID = id;
            if (f.tryFetch("KEYUSERID") == 0) {
                if (USR.USERID == id) out.user = USR;
            } else if (f.errorCode() != FileErrorCode::RecordNotFound) {
                unreadable = f.error();  // not an unknown user: the user could not be looked up
            }
        });
    if (unreadable.code) {
        const ErrorManager& errors = errorManagerInForce();
        out.unreadable = Result::failed(errors.fileMessage(Msg::RetrieveFailed, unreadable))
                             .withCode(unreadable.code)
                             .withTitle(errors.messageTitle(Msg::RetrieveFailed));
        return out;
    }
    // Runs for a missing user too. Should the password match the unknown users' hash, out.user is
    // still empty and nobody is signed in.
    const bool matches = verifyPassword(
        password, out.user ? std::string_view(out.user->Password) : std::string_view(unknownUsersHash()));
    if (!matches) out.user.reset();
    return out;
}

std::vector<CompanyEntry> installationCompanies(const InstallationFolders& folders) {
    std::vector<CompanyEntry> companies;
    if (!folders.exists()) return companies;
    runRecordWork(Store::Control, folders.control().string(), [&] {
        FileManager& f = access(COM);
        f.set("KEYCOMPANYID");
        while (f.tryNext() == 0) {
            std::optional<std::filesystem::path> folder = confinedCompanyFolder(folders, COM.DataPath);
            if (folder) companies.push_back({std::string(COM.CompanyID), std::string(COM.CompanyName), *folder});
        }
    });
    return companies;
}

std::optional<CompanyEntry> findCompany(const InstallationFolders& folders, std::string_view companyId) {
    // The list is a temporary that lives until the loop ends, so the match can be moved out of it.
    for (CompanyEntry& c : installationCompanies(folders))
        if (sameTextNoCase(c.id, clip(companyId))) return std::move(c);
    return std::nullopt;
}

}  // namespace qrv
