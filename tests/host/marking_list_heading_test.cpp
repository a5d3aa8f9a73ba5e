// The reconciliation's marking list, reached on the demo company as a user reaches it, shows the
// group heading "Amount" over its "Unmarked" and "Marked" columns.
#include <gtest/gtest.h>

#include "tests/host/scripted_installation.h"

namespace {

using MarkingListHeading = qrv::test::ScriptedInstallation;

TEST_F(MarkingListHeading, AmountStandsOverUnmarkedAndMarked) {
    EXPECT_EQ(run("start BROWSEGLREC\npress ?Reconcile\npress ?Next\nshow\npress ?Cancel\n"), 0) << transcript;
    EXPECT_TRUE(
        says("list ?MarkingList (0 rows)\n    group \"Amount\" over Unmarked | Marked\n     | Check # | Date | "
             "Unmarked | Marked"))
        << transcript;
}

}  // namespace
