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

// While it lives, the database at `database` refuses each write of `operation` ("INSERT", "UPDATE",
// "DELETE") on `table` for which `when` holds (an SQL condition on NEW or OLD: "OLD.GROUPID = 3"),
// as a trigger that aborts it: the writer gets the database's error kRefusedWrite.
inline constexpr const char* kRefusedWrite = "the test refuses this write";
class RefusedWrites {
public:
    RefusedWrites(std::string database, const std::string& table, const std::string& operation,
                  const std::string& when = "1");
    ~RefusedWrites();
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;

private:
    std::string database_;
    std::string trigger_;
};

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
