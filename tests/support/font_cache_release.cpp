// cairo and fontconfig keep their font caches for the life of the process. Every test program
// releases them when its tests end, so the leak checker reports only what the code under test
// leaves behind.

#include <cairo.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

class FontCacheRelease : public ::testing::Environment {
public:
    void TearDown() override {
        cairo_debug_reset_static_data();
        // fontconfig comes in through cairo and is not linked by name: look its clean-up up.
        if (auto fini = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "FcFini"))) fini();
    }
};

[[maybe_unused]] ::testing::Environment* const kFontCacheRelease =
    ::testing::AddGlobalTestEnvironment(new FontCacheRelease);

}  // namespace
