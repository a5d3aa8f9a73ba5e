#pragma once
// Doing the harm to a save that must be all or nothing: its writes made to fail one at a time, and
// what the database holds, to show that a failed save changed nothing.

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

namespace qrvtest {

// Every committed row of every table of the company's database (or the control database), as text,
// table by table in row order.
std::vector<std::string> companyContents();
std::vector<std::string> controlContents();

// Runs `save` with its first write made to fail, then its second, and so on, calling `afterFailure`
// after each run the fault struck, until a run ends without reaching the fault (the save then went
// through whole). Answers how many runs failed (the writes the save makes, up to a bound). Writes
// made after the save's unit of work (an activity log row) count as well: tests switch them off.
int failEachWriteOf(const std::function<void()>& save, const std::function<void()>& afterFailure);

// While it lives, no file of the process grows beyond `bytes`: a write past that fails part way, as
// on a full disk (the signal such a write would raise is ignored).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*signalBefore_)(int) = nullptr;
};

}  // namespace qrvtest
