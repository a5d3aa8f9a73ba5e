/*
 * The menu is a table of entries filtered by the procedures the registry holds, then printed with
 * one heading for each group. The first test uses a small table with two procedures registered
 * here, so its result is known exactly. The second checks rules of the program's real table,
 * whatever happens to be registered.
 */
#include "host/installation/main_menu.h"

#include <gtest/gtest.h>

#include <set>

#include "suite/services/procedure_registry.h"

namespace {

// Built at namespace scope, these register before any test runs. The second name is in mixed case
// and is still found by the table's capitals.
const qrv::ProcedureRegistrar listRegistered("HOSTMENUTESTLIST", [] {});
const qrv::ProcedureRegistrar reportRegistered("HostMenuTestReport", [] {});

TEST(MainMenu, OffersOnlyRegisteredProceduresInTableOrder) {
    std::vector<qrv::MenuEntry> table = {
        {"Set-up", "Test List", "HOSTMENUTESTLIST"},
        {"Set-up", "Not Built", "HOSTMENUTESTNOTBUILT"},
        {"Reports", "Test Report", "HOSTMENUTESTREPORT"},
        {"Period End", "Also Not Built", "HOSTMENUTESTCLOSE"},
    };
    auto menu = qrv::availableMenu(table, qrv::ProcedureRegistry::instance());
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].caption, "Test List");
    EXPECT_EQ(menu[1].caption, "Test Report");
    // Period End has no registered entry left, so its heading is not printed either.
    EXPECT_EQ(qrv::menuText(menu),
              "Set-up\n  Test List (HOSTMENUTESTLIST)\nReports\n  Test Report (HOSTMENUTESTREPORT)\n");
    EXPECT_EQ(qrv::menuText({}), "No procedures are available.\n");
}

TEST(MainMenu, TableNamesEachProcedureOnceInUpperCaseAndGroupsInOneBlock) {
    // A group is closed once another follows it. In the order A, B, A, the step to B closes A, and
    // the third entry then finds A closed and fails.
    std::set<std::string> names, groupsClosed;
    std::string group;
    for (const auto& e : qrv::mainMenuTable()) {
        EXPECT_TRUE(names.insert(qrv::menuKey(e)).second) << qrv::menuKey(e);
        for (char c : e.procedure) EXPECT_FALSE(c >= 'a' && c <= 'z') << e.procedure;
        if (e.group != group) {
            EXPECT_FALSE(groupsClosed.count(e.group)) << e.group << " appears in two places";
            if (!group.empty()) groupsClosed.insert(group);
            group = e.group;
        }
    }
    // Whatever the registry holds, the menu offers nothing that cannot start.
    for (const auto& e : qrv::availableMenu(qrv::ProcedureRegistry::instance()))
        EXPECT_TRUE(qrv::ProcedureRegistry::instance().contains(e.procedure));
}

}  // namespace
