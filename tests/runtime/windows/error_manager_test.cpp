/*
 * Checks how a failed file call reaches an ErrorManager. HostErrors overrides take to store the
 * report and answer with a level, so a test can read back the message id, title, text and
 * procedure name. A manager given to the file with setErrors receives its reports; otherwise they
 * go to the one put in force with setErrorManagerInForce. Both calls are given the address of a
 * local object, so the tests pass nullptr when done with it.
 */
#include "runtime/windows/error_manager.h"

#include <gtest/gtest.h>

#include <thread>

#include "runtime/records/file_manager.h"
#include "support/test_records.h"

namespace qrvtest {
namespace {

// A host's error manager: keeps what it was asked to show.
class HostErrors : public qrv::ErrorManager {
public:
    // The level returned here becomes the result of the failing file call: insert() on a duplicate
    // gives Level::Notify.
    int take(const qrv::ErrorReport& r) override {
        taken.push_back(r);
        return qrv::Level::Notify;
    }
    std::vector<qrv::ErrorReport> taken;
};

using ErrorManagerTest = RecordFilesTest;

TEST_F(ErrorManagerTest, AThreadStartedLaterReportsThroughTheManagerInForce) {
    addItem("DUP", 1, 1);
    HostErrors host;
    qrv::setErrorManagerInForce(&host);
    host.setProcedureName("UpdateItems");
    std::thread later([] {
        ItemRecord r;
        auto& f = qrv::access(r);
        r.Code = "DUP";
        EXPECT_EQ(f.insert(), qrv::Level::Notify);
    });
    // The join comes before taken is read, so the vector needs no lock.
    later.join();
    // Withdrawn ahead of the assertions, because a failed ASSERT leaves the test early while host
    // is about to be destroyed.
    qrv::setErrorManagerInForce(nullptr);
    ASSERT_EQ(host.taken.size(), 1u);
    const auto& report = host.taken[0];
    EXPECT_EQ(report.procedure, "UpdateItems");
    EXPECT_EQ(report.message, qrv::Msg::DuplicateKey);
    EXPECT_EQ(report.title, "Duplicate Key Error");
    EXPECT_EQ(report.text, "Adding this record creates a duplicate entry for the key: KEYCODE");
    EXPECT_EQ(report.error.file, "ITEMS");
}

TEST_F(ErrorManagerTest, AManagerOfItsOwnWinsAndOnlyRealFailuresAreReported) {
    HostErrors own;
    auto& r = item();
    auto& f = qrv::access(r);
    f.setErrors(&own);
    f.set("KEYCODE");
    EXPECT_NE(f.next(), 0);  // the end of the file is no failure to report
    EXPECT_TRUE(own.taken.empty());
    r.Code = "NONE";
    EXPECT_NE(f.fetch("KEYCODE"), 0);
    ASSERT_EQ(own.taken.size(), 1u);
    EXPECT_EQ(own.taken[0].text, "Error: (Record Not Found (35)) attempting to access a record from the ITEMS file.");
    EXPECT_NE(f.update(), 0);
    ASSERT_EQ(own.taken.size(), 2u);
    EXPECT_EQ(own.taken[1].message, qrv::Msg::PutFailed);
    f.setErrors(nullptr);
}

TEST_F(ErrorManagerTest, ProcedureNameIsGivenAndWithdrawn) {
    qrv::ErrorManager m;
    m.setProcedureName("BrowseGLMaster");
    EXPECT_EQ(m.procedureName(), "BrowseGLMaster");
    m.setProcedureName();
    EXPECT_EQ(m.procedureName(), "");
    EXPECT_EQ(m.throwMessage(qrv::Msg::FirstUser, "plain text"), qrv::Level::Notify);
    ASSERT_EQ(m.reports().size(), 1u);
    EXPECT_EQ(m.reports()[0].text, "plain text");
}

}  // namespace
}  // namespace qrvtest
