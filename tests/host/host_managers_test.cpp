/*
 * A file error given to the error manager goes to a sink as a line of text and is kept as a
 * report; raised inside a window's procedure, it also opens a message box. The first test reports
 * with no procedure running, and the second runs one under the test driver. Both collect the
 * sink's lines in a local list.
 */
#include "host/installation/host_managers.h"

#include <gtest/gtest.h>

#include "support/test_driver.h"

namespace {

TEST(HostErrorManager, ReportsReachTheSinkWithTheProcedureAndAreKept) {
    qrv::HostErrorManager errors;
    std::vector<std::string> lines;
    // The sink receives only a view of the text, so each line is copied into a string of its own.
    errors.setSink([&](std::string_view line) { lines.emplace_back(line); });
    errors.setProcedureName("BrowseGLFiscal");
    qrv::FileError e;
    e.code = 2;
    e.text = "Record Not Found";
    e.file = "GLFISCAL";
    errors.throwFile(qrv::Msg::RetrieveFailed, e);
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // line begins with the procedure's name.
    EXPECT_EQ(lines[0].rfind("BrowseGLFiscal: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("GLFISCAL"), std::string::npos) << lines[0];
    ASSERT_EQ(errors.reports().size(), 1u);
    EXPECT_EQ(qrv::HostErrorManager::reportLine(errors.reports()[0]), lines[0]);
}

// A user of a window sees the error the window's procedure reported, as well as the log.
TEST(HostErrorManager, AReportOfAWindowsProcedureShowsToItsUser) {
    qrv::HostErrorManager errors;
    std::vector<std::string> lines;
    errors.setSink([&](std::string_view line) { lines.emplace_back(line); });
    auto ui = qrv::TestDriver::start([&errors] {
        qrv::FileError e;
        e.code = 40;
        e.text = "Creates Duplicate Key";
        e.file = "GLMASTER";
        errors.throwFile(qrv::Msg::AddFailed, e);
    });
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Duplicate Key Error");
    EXPECT_EQ(lines.size(), 1u);  // logged before the box waits for the user
    // The procedure is held at its message box until this answer; only then can it run to its end.
    ui.answer(1);
    EXPECT_TRUE(ui.finished());
}

}  // namespace
