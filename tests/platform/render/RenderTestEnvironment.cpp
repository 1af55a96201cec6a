#include <gtest/gtest.h>

#include "platform/render/RenderComponents.h"

namespace rotavo::test {
namespace {

// Content in every suite (the shipped scenes too) uses the render kinds; the test program's main
// registers only the game's own.
class RenderKinds : public ::testing::Environment {
public:
    void SetUp() override { platform::RegisterRenderComponents(); }
};

[[maybe_unused]] ::testing::Environment* const renderKinds =
    ::testing::AddGlobalTestEnvironment(new RenderKinds);

}  // namespace
}  // namespace rotavo::test

#if defined(__SANITIZE_ADDRESS__)
// Mesa's drivers keep allocations to the end of the process; the test run turns leak reports off
// (CTest's environment says so too, but does not reach the tests yet).
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
#endif
