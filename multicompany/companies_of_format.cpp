/*
 * Joins a format's GLCCOMP rows to the installation's COMPANY records by company id. companyIdsOf
 * scans GLCCOMP for the format; its ids feed the two functions that keep the format's own order
 * and the one that lists the companies left over. In the first two, an id without a COMPANY record
 * still yields a row with its other fields blank.
 */
#include "multicompany/companies_of_format.h"

#include <algorithm>
#include <set>

#include "data/glcgroup.h"
#include "runtime/records/local_record.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "suite/records/installation_files.h"

namespace qrv {

namespace {

std::vector<std::string> companyIdsOf(uint16_t format) {
    std::vector<std::string> out;
    LocalRecord<GLCCOMPRecord> taken;
    taken.file().setRecordOrder();
    while (taken.file().tryNext() == 0)
        if (taken.rec.StatementID == format) out.push_back(clip(taken.rec.COMPANYID.str()));
    return out;
}

ListedCompany listedFrom(const COMPANYRecord& c) {
    return {clip(c.CompanyID.str()), clip(c.CompanyName.str()), formatPicture(c.REVISION, "@n5.1")};
}

}  // namespace

std::vector<CompanyToGather> companiesOfFormat(uint16_t format) {
    std::vector<CompanyToGather> out;
    LocalRecord<COMPANYRecord> listed;
    for (const std::string& id : companyIdsOf(format)) {
        // `listed` is reused for every id, so name and folder are copied only after a successful
        // fetch; otherwise a company could take over what the buffer still holds.
        CompanyToGather c{id, {}, {}};
        listed.rec.CompanyID = c.id;
        if (listed.file().tryFetch("KEYCOMPANYID") == 0) {
            c.name = clip(listed.rec.CompanyName.str());
            c.dataPath = clip(listed.rec.DataPath.str());
        }
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<ListedCompany> companiesAvailableTo(uint16_t format) {
    std::set<std::string> taken;
    // Both sides are compared in upper case, so "ops" in the format also hides "OPS" in the
    // company list.
    for (const std::string& id : companyIdsOf(format)) taken.insert(upper(id));
    std::vector<ListedCompany> out;
    LocalRecord<COMPANYRecord> c;
    c.file().setRecordOrder();
    while (c.file().tryNext() == 0)
        if (!taken.contains(upper(clip(c.rec.CompanyID.str())))) out.push_back(listedFrom(c.rec));
    // Ids compare as stored, so capitals sort before small letters; equal ids stay in record
    // order.
    std::stable_sort(out.begin(), out.end(),
                     [](const ListedCompany& a, const ListedCompany& b) { return a.id < b.id; });
    return out;
}

std::vector<ListedCompany> companiesIncludedIn(uint16_t format) {
    std::vector<ListedCompany> out;
    LocalRecord<COMPANYRecord> c;
    for (const std::string& id : companyIdsOf(format)) {
        c.file().clearBuffer();
        c.rec.CompanyID = id;
        out.push_back(c.file().tryFetch("KEYCOMPANYID") == 0 ? listedFrom(c.rec) : ListedCompany{id, {}, {}});
    }
    return out;
}

}  // namespace qrv
