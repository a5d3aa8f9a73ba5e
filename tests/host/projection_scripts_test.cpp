// The projections' procedures started by name from a user's script, as `qrvhost script` runs them
// on the demo installation: each shows its window, and the projection form opens from its list.
#include <gtest/gtest.h>

#include "tests/host/scripted_installation.h"

namespace {

using namespace qrv;

using ProjectionScripts = test::ScriptedInstallation;

TEST_F(ProjectionScripts, EachProcedureStartsFromAScript) {
    const std::pair<const char*, const char*> cases[] = {
        {"start BROWSEGLPROJECTIONS\nshow\n", "window \"General Ledger Projections / Modeling\""},
        {"start BROWSEGLPROJECTIONS\npress ?Insert\nshow\n", "Record will be Added"},
        {"start UPDATEGLPDISC insert\nshow\n", "window \"Record will be Added\"\n"},
        {"start PRINTPROJECTEDSTATEMENT\n", "start PRINTPROJECTEDSTATEMENT"},
        {"start PRINTPROFORMABALANCESHEETS\n", "start PRINTPROFORMABALANCESHEETS"},
    };
    for (const auto& [script, shown] : cases) {
        EXPECT_EQ(run(script), 0) << script << "\n" << transcript;
        EXPECT_TRUE(says(shown)) << script << "\n" << transcript;
    }
}

}  // namespace
