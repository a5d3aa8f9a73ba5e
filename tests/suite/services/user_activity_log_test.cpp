/*
 * Calls the activity log with logging off and then on, under a fixed clock and in a scratch data
 * folder, and checks that just the second call left a row, holding the user, area, text and date.
 */
#include <gtest/gtest.h>

#include "runtime/values/clock.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/file_manager.h"
#include "suite/records/installation_files.h"
#include "suite/services/session_globals.h"
#include "suite/services/user_activity_log.h"
#include "support/scratch_folder.h"

TEST(UserActivityLog, WritesOneRowOnlyWhenLoggingIsOn) {
    qrv::test::ScratchFolder folder;
    qrv::setDataFolder(folder.path().string());
    qrv::ScopedClock clock(qrv::makeDate(3, 5, 2026), qrv::makeTime(9, 30, 0, 0));
    qrv::USERID.set("ABC");

    qrv::GLO_LOGUSERACTIVITY = 0;
    // Returns 0 here as well: a call that writes nothing because logging is off is no error.
    EXPECT_EQ(qrv::logUserActivity("GL Fiscal Periods", "not written"), 0);
    qrv::GLO_LOGUSERACTIVITY = 2;
    EXPECT_EQ(qrv::logUserActivity("GL Fiscal Periods", "Added period (13) ADJ"), 0);
    qrv::GLO_LOGUSERACTIVITY = 0;

    auto& f = qrv::access(qrv::USL);
    EXPECT_EQ(f.records(), 1);
    f.setRecordOrder();
    ASSERT_EQ(f.tryNext(), 0);
    EXPECT_EQ(qrv::USL.UserID, "ABC");
    EXPECT_EQ(qrv::USL.Area, "GL Fiscal Periods");
    EXPECT_EQ(qrv::USL.Text, "Added period (13) ADJ");
    EXPECT_EQ(int(qrv::USL.Date), int(qrv::makeDate(3, 5, 2026)));
    EXPECT_NE(qrv::USL.RecordID, 0u);
    f.close();
}
