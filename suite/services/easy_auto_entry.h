#pragma once
// The remembered-entries kit: for each window section and field it keeps the values typed there
// before, most recent first, in a store file of its own (an SQLite database under the name the
// module gives, "EasyAutoEntry.tps"). Windows offer those values while the user types.
//
// The module builds one object at load (the constructor stands for the kit's CONSTRUCT), points
// it at a store file with InitGlobals, switches it with SetStatus and closes it with CloseWindow
// at unload. While switched off it neither remembers nor offers anything. A store file that
// cannot be opened (missing folder, a file of another kind) simply remembers nothing.

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace qrv {

class EasyAutoEntry {
public:
    static constexpr size_t kEntriesPerField = 100;

    EasyAutoEntry() = default;
    ~EasyAutoEntry();
    EasyAutoEntry(const EasyAutoEntry&) = delete;
    EasyAutoEntry& operator=(const EasyAutoEntry&) = delete;

    // INITGLOBALS(store file, global mode, extra text): the store that every window uses from now.
    void InitGlobals(const std::filesystem::path& storeFile, int globalMode, std::string_view extra);
    // SETSTATUS(on, mode): 1 on, 0 off.
    void SetStatus(int on, int mode);
    // CLOSEWINDOW: the kit lets go of its store.
    void CloseWindow();

    std::filesystem::path storeFile() const;
    bool on() const;
    bool closed() const;

    // Notes a value typed into a field of a window section (blank values are not kept).
    void Remember(std::string_view section, std::string_view field, std::string_view value);
    // The values remembered for that field, most recent first, those starting with `typed` (any case).
    std::vector<std::string> Entries(std::string_view section, std::string_view field,
                                     std::string_view typed = "") const;

private:
    sqlite3* open(bool create) const;  // with mutex_ held
    void closeStore() const;  // with mutex_ held

    mutable std::mutex mutex_;
    std::filesystem::path storeFile_;
    bool on_ = true;
    bool closed_ = false;
    mutable sqlite3* db_ = nullptr;
};

}  // namespace qrv
