#include "ledger/entries_in_forms.h"

#include <map>
#include <utility>

#include "runtime/text.h"

namespace qrv {

namespace {
constexpr const char* kEntryFile = "GLTRANSGROUP";
}  // namespace

EntryInForm::EntryInForm(uint16_t entry, std::string user)
    : mark_(Store::Company, kEntryFile, std::to_string(entry), clip(user)) {}

std::vector<EntryOpenInForm> entriesOpenInForms(const std::vector<GLTRANSGROUPRecord>& entries) {
    std::map<std::string, std::string> users;  // by entry number
    for (RecordInUse& r : recordsInUse(Store::Company, kEntryFile))
        users.emplace(std::move(r.record), std::move(r.user));
    std::vector<EntryOpenInForm> open;
    if (users.empty()) return open;
    for (const GLTRANSGROUPRecord& e : entries)
        if (auto found = users.find(std::to_string(e.GROUPID)); found != users.end())
            open.push_back({e, found->second});
    return open;
}

std::string openInFormsText(const std::vector<EntryOpenInForm>& open) {
    std::string text;
    for (const EntryOpenInForm& o : open) {
        if (!text.empty()) text += "|";
        text += std::string(o.entry.INSTANTCHECK ? "Instant check " : "Journal entry ") +
                std::to_string(o.entry.GROUPID) + " of batch " + clip(o.entry.BATCHID.str()) +
                " is open in a form of user " + (o.user.empty() ? std::string("(unknown)") : o.user) + ".";
    }
    return text;
}

}  // namespace qrv
