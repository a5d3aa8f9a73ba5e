#pragma once
// Record work of the host that runs outside any procedure (creating an installation, signing in):
// it runs on a thread of its own, so that the thread's connections and file managers end with it
// and the calling thread keeps nothing of the folder open.

#include <functional>
#include <string>
#include <string_view>

#include "runtime/records/record.h"

namespace qrv {

class FileManager;

// Runs `work` on a thread of its own with the store's folder (the data folder or the control
// folder, process-wide) pointed at `folder`, and points it back afterwards. What `work` throws is
// thrown again here.
void runRecordWork(Store store, const std::string& folder, const std::function<void()>& work);

// Makes every table of the store's database in `folder` where missing and brings the others up to
// their descriptors; when all are, it only reads. Done as the installation or a company is made and
// as a session opens its company, so that no window or report makes a table (which would wait for
// another station's posting). std::runtime_error when they cannot be made.
void makeStoreTables(Store store, const std::string& folder);

// Throws std::runtime_error with the file's error text followed by what was being done, when a
// try...() call of the file manager did not answer 0.
void requireDone(int result, const FileManager& file, std::string_view doing);

}  // namespace qrv
