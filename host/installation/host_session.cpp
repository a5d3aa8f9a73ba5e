/*
 * Turns a user, a password and a company into either an open session or a refusal text. The steps
 * run in a fixed order: the sign-in, the company, the caller's hook, then the opening itself. A
 * sign-in or company that is not accepted returns at once with only the refusal set, so the hook
 * runs only for an accepted pair.
 */
#include "host/installation/host_session.h"

#include <stdexcept>

#include "runtime/values/text.h"
#include "host/installation/sign_in.h"

namespace qrv {

namespace {

std::string companyList(const std::vector<CompanyEntry>& companies) {
    std::string list;
    for (const CompanyEntry& c : companies) list += (list.empty() ? "" : ", ") + c.id;
    return list;
}

}  // namespace

OpenedSession openSignedInSession(const InstallationFolders& folders, std::string_view user, std::string_view password,
                                  std::string_view company, const SettingsManager* settings,
                                  const std::function<void()>& beforeOpening) {
    OpenedSession out;
    const SignInOutcome signedIn = signIn(folders, user, password);
    if (signedIn.unreadable.failed() || !signedIn.user) {
        out.refusal = signedIn.unreadable.failed() ? signedIn.unreadable.text() : kSignInRefused;
        return out;
    }
    std::string chosen = clip(company);
    std::vector<CompanyEntry> companies = installationCompanies(folders);
    if (chosen.empty()) {
        // A blank company is settled only when the list holds exactly one; with companies A and B
        // the refusal lists them as "A, B".
        if (companies.size() != 1) {
            out.refusal = companies.empty() ? "This installation has no company."
                                            : "Choose a company with --company: " + companyList(companies) + ".";
            return out;
        }
        chosen = companies.front().id;
    }
    if (!findCompany(folders, chosen)) {
        out.refusal = "no company " + chosen + " in this installation (companies: " + companyList(companies) + ")";
        return out;
    }
    if (beforeOpening) beforeOpening();
    // A std::runtime_error from the opening becomes the refusal text; other exceptions reach the
    // caller.
    try {
        out.session = beginSession(folders, *signedIn.user, chosen, settings);
    } catch (const std::runtime_error& e) { out.refusal = e.what(); }
    return out;
}

}  // namespace qrv
