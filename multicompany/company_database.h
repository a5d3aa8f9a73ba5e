#pragma once
// Another company's database, read through a connection of its own that is opened read-only by the
// company's folder (COM:DataPath): the gathering reads other companies this way, so the process's
// data folder and every thread's record buffers and connections stay as they were, and nothing of
// the other company can be written. Every read of one opening sees the company as it stood when it
// was opened (runtime/records/read_snapshot.h): a posting committed meanwhile is in none of them.

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>

#include "runtime/records/read_snapshot.h"
#include "runtime/records/record.h"
#include "runtime/values/result.h"

namespace qrv {

class CompanyDatabase {
public:
    // The company database in `folder`; a failure says why it cannot be read.
    static Result open(const std::string& folder, std::unique_ptr<CompanyDatabase>& opened);
    ~CompanyDatabase();
    CompanyDatabase(const CompanyDatabase&) = delete;
    CompanyDatabase& operator=(const CompanyDatabase&) = delete;

    // Reads every row of the file `R` (`where` and `orderBy` in SQL over its field names, either
    // blank) into a record of the caller's, until `each` answers false. A file the company never
    // wrote has no rows.
    template <class R>
    Result readEach(const std::string& where, const std::string& orderBy, const std::function<bool(const R&)>& each) {
        R record{};
        return readRows(R::descriptor(), where, orderBy, &record, [&] { return each(record); });
    }

private:
    explicit CompanyDatabase(sqlite3* db) : db_(db) {}
    bool hasTable(const std::string& name);
    Result readRows(const RecordDesc& desc, const std::string& where, const std::string& orderBy, void* record,
                    const std::function<bool()>& each);
    Result failure(const std::string& what) const;

    sqlite3* db_ = nullptr;
    std::unique_ptr<ReadSnapshot> reading_;
};

}  // namespace qrv
