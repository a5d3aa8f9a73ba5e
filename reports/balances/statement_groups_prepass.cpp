/*
 * Brings the accounts' statement groups into line with their memberships. It first maps each
 * member account to a group, then collects the accounts that differ, and only then writes them, so
 * no write happens while the accounts are being scanned.
 */
#include "reports/balances/statement_groups_prepass.h"

#include <map>
#include <string>

#include "data/glmaster.h"
#include "data/glstmt.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"
#include "runtime/windows/message_box.h"

namespace qrv {

namespace {

// Each member account's first line item in member-account order.
std::map<std::string, uint16_t> firstMemberships() {
    std::map<std::string, uint16_t> first;
    LocalRecord<GLGRPMEMRecord> m;
    m.file().set("KEYMEMBERACCOUNT");
    // Keys are trimmed and in upper case, so case does not matter. An account already in the map
    // keeps its first group.
    while (m.file().tryNext() == 0)
        if (!clip(m.rec.MemberAccount.str()).empty())
            first.try_emplace(upper(clip(m.rec.MemberAccount.str())), m.rec.GROUPID);
    return first;
}

}  // namespace

Result updateStatementGroups() {
    const std::map<std::string, uint16_t> first = firstMemberships();
    std::map<std::string, uint16_t> changes;
    {
        LocalRecord<GLMASTERRecord> a;
        a.file().setRecordOrder();
        while (a.file().tryNext() == 0) {
            auto it = first.find(upper(clip(a.rec.AccountNumber.str())));
            // The account's field is signed: group 40000 is held as -25536, and the cast makes the
            // two compare equal.
            if (it != first.end() && static_cast<uint16_t>(a.rec.GroupID) != it->second)
                changes.emplace(a.rec.AccountNumber.str(), it->second);
        }
    }
    Result last;
    for (const auto& [number, group] : changes) {
        Result written = UnitOfWork({&GLMASTERRecord::descriptor()}, "Change").attempt([&]() -> Result {
            LocalRecord<GLMASTERRecord> a;
            a.rec.AccountNumber = number;
            if (a.file().tryFetch("KEYACCOUNT") != 0) return {};  // removed meanwhile
            a.rec.GroupID = static_cast<int16_t>(group);
            return a.file().updated("Writing GLMaster");
        });
        // A failure not yet told is shown here; the last one is returned.
        if (written.failed()) {
            if (!written.wasTold()) message(written.text(), "", Icon::None);
            last = written.markTold();
        }
    }
    return last;
}

}  // namespace qrv
