/*
 * Describes the test record types to the record layer and gives each test a data folder of its
 * own. The fixture points both the company and the control store at a fresh temporary folder,
 * lends out record buffers, and releases their managers before the buffers and the folder go.
 * addItem stands apart from the fixture's buffers: it inserts through one of its own, then closes
 * the file.
 */
#include "support/test_records.h"

#include <stdlib.h>

#include <filesystem>

#include "runtime/records/database.h"
#include "runtime/records/file_manager.h"

namespace qrvtest {

using qrv::Key::AutoNumber;
using qrv::Key::NoCase;
using qrv::Key::Unique;

// The last number of each field is where the one before ends: Code at 4 takes 12 bytes, so Name
// starts at 16, and its 30 put GroupID at 46.
const qrv::RecordDesc& ItemRecord::descriptor() {
    static const qrv::RecordDesc d(
        "ITEMS", "ITM", qrv::Store::Company,
        {QRV_FIELD(ItemRecord, RecordID, 1, 0), QRV_FIELD(ItemRecord, Code, 2, 4), QRV_FIELD(ItemRecord, Name, 3, 16),
         QRV_FIELD(ItemRecord, GroupID, 4, 46), QRV_FIELD(ItemRecord, LineNo, 5, 50),
         QRV_FIELD(ItemRecord, Amount, 6, 52), QRV_FIELD(ItemRecord, Posted, 7, 60),
         QRV_FIELD(ItemRecord, Period, 8, 64), QRV_FIELD(ItemRecord, Big, 9, 66), QRV_FIELD(ItemRecord, Ratio, 10, 77)},
        {{"KEYRECORDID", {"RecordID"}, Unique | AutoNumber},
         {"KEYCODE", {"Code"}, Unique | NoCase},
         {"KEYGROUPLINE", {"GroupID", "LineNo"}, Unique | AutoNumber},
         {"KEYPERIOD", {"Period"}},
         {"KEYPERIODDOWN", {qrv::KeyPart("Period", true)}},
         {"KEYGROUPPERIODDOWN", {"GroupID", qrv::KeyPart("Period", true)}},
         {"KEYNAME", {"Name"}, NoCase},
         {"KEYBIG", {"Big"}}});
    return d;
}

// RecordID and Code keep the field numbers and positions they have in ItemRecord, under the same
// file name; KEYCODE here lacks NoCase.
const qrv::RecordDesc& ItemRecordV1::descriptor() {
    static const qrv::RecordDesc d("ITEMS", "ITM", qrv::Store::Company,
                                   {QRV_FIELD(ItemRecordV1, RecordID, 1, 0), QRV_FIELD(ItemRecordV1, Code, 2, 4)},
                                   {{"KEYRECORDID", {"RecordID"}, Unique | AutoNumber}, {"KEYCODE", {"Code"}, Unique}});
    return d;
}

const qrv::RecordDesc& UserRecord::descriptor() {
    static const qrv::RecordDesc d("USERFILE", "USR", qrv::Store::Control,
                                   {QRV_FIELD(UserRecord, UserID, 1, 0), QRV_FIELD(UserRecord, Name, 2, 3)},
                                   {{"KEYUSERID", {"UserID"}, Unique | NoCase}});
    return d;
}

void RecordFilesTest::SetUp() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qrvrecXXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    folder = tmpl;
    qrv::setDataFolder(folder);
    qrv::setControlFolder(folder);
}

void RecordFilesTest::TearDown() {
    // Managers are released by buffer address, so this comes while the buffers still exist.
    for (auto& r : items_) qrv::releaseAccess(r.get());
    items_.clear();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

ItemRecord& RecordFilesTest::item() {
    // Each buffer is allocated separately, so references handed out earlier stay valid when the
    // vector grows.
    items_.push_back(std::make_unique<ItemRecord>());
    return *items_.back();
}

ItemRecord addItem(const std::string& code, int group, int period, const char* amount, const std::string& name) {
    thread_local ItemRecord rec;
    auto& f = qrv::access(rec);
    f.clearBuffer();
    rec.Code = code;
    rec.Name = name.empty() ? code : name;
    rec.GroupID = group;
    rec.Period = int16_t(period);
    rec.Amount = qrv::Decimal::fromString(amount);
    EXPECT_EQ(f.tryInsert(), 0) << f.errorText();
    ItemRecord copy = rec;
    f.close();  // leaves the next test free to use another folder
    return copy;
}

}  // namespace qrvtest
