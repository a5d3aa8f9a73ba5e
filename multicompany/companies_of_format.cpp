#include "multicompany/companies_of_format.h"

#include "data/glcgroup.h"
#include "runtime/local_record.h"
#include "runtime/text.h"
#include "suite/data/installation_files.h"

namespace qrv {

std::vector<CompanyToGather> companiesOfFormat(uint16_t format) {
    std::vector<CompanyToGather> out;
    LocalRecord<GLCCOMPRecord> taken;
    LocalRecord<COMPANYRecord> listed;
    taken.file().setRecordOrder();
    while (taken.file().tryNext() == 0) {
        if (taken.rec.StatementID != format) continue;
        CompanyToGather c{clip(taken.rec.COMPANYID.str()), {}, {}};
        listed.rec.CompanyID = c.id;
        if (listed.file().tryFetch("KEYCOMPANYID") == 0) {
            c.name = clip(listed.rec.CompanyName.str());
            c.dataPath = clip(listed.rec.DataPath.str());
        }
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace qrv
