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
