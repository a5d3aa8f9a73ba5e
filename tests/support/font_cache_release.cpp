// cairo and fontconfig keep their font caches for the life of the process. Every test program
// releases them when its tests end, so the leak checker reports only what the code under test
// leaves behind.

#include <gtest/gtest.h>

#include "runtime/reports/report_font.h"

namespace {

class FontCacheRelease : public ::testing::Environment {
public:
    void TearDown() override { qrv::releaseFontCaches(); }
};

[[maybe_unused]] ::testing::Environment* const kFontCacheRelease =
    ::testing::AddGlobalTestEnvironment(new FontCacheRelease);

}  // namespace
