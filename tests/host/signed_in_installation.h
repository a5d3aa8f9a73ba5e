#pragma once
// A demo installation made once for a suite of tests (hashing the demo passwords is slow on
// purpose), with the demo administrator signed in to its only company for each test.

#include <gtest/gtest.h>

#include <string>

#include "host/installation/installation_folders.h"
#include "host/installation/session.h"
#include "support/scratch_folder.h"

namespace qrv::test {

class SignedInInstallation : public ::testing::Test {
protected:
    static constexpr const char* kAdminPassword = "Rebar-Stack-42";

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Adds a demo company of the test's own to the installation under the identifier.
    static void addDemoCompany(const std::string& id);

    SessionInfo session_;
    static ScratchFolder* folder_;
    static InstallationFolders* folders_;
};

}  // namespace qrv::test
