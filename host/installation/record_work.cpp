/*
 * Runs database work against a chosen folder on a thread of its own and reports failures as
 * exceptions. The folder setting is shared by the process, so a guard object swaps it before the
 * thread starts and puts the old one back after the join, also when the work throws. Table making
 * takes the same path.
 */
#include "host/installation/record_work.h"

#include <stdexcept>

#include "data/file_registry.h"
#include "runtime/records/database.h"
#include "runtime/records/file_manager.h"
#include "runtime/records/sqlite_schema.h"
#include "runtime/values/text.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

class FolderPointedAt {
public:
    FolderPointedAt(Store store, const std::string& folder)
        : store_(store), old_(store == Store::Company ? dataFolder() : controlFolder()) {
        set(folder);
    }
    ~FolderPointedAt() { set(old_); }
    FolderPointedAt(const FolderPointedAt&) = delete;
    FolderPointedAt& operator=(const FolderPointedAt&) = delete;

private:
    void set(const std::string& folder) const {
        if (store_ == Store::Company) setDataFolder(folder);
        else setControlFolder(folder);
    }
    Store store_;
    std::string old_;
};

}  // namespace

void runRecordWork(Store store, const std::string& folder, const std::function<void()>& work) {
    // Declared before the worker, so it is destroyed after it and the folder holds for the
    // thread's whole run.
    FolderPointedAt pointed(store, folder);
    ProcedureThread worker(work);
    worker.join();
}

void makeStoreTables(Store store, const std::string& folder) {
    // Capturing `folder` by reference holds because runRecordWork joins the thread before it
    // returns.
    runRecordWork(store, folder, [store, &folder] {
        try {
            ensureTables(Database::forStore(store), filesOfStore(store));
        } catch (const DatabaseError& e) {
            throw std::runtime_error("the files in " + folder + " could not be made: " + e.what());
        }
    });
}

void requireDone(int result, const FileManager& file, std::string_view doing) {
    if (result == 0) return;
    throw std::runtime_error(clip(file.errorText()) + " " + std::string(doing));
}

}  // namespace qrv
