/*
 * Places a real template and reads its transform back, then expects std::runtime_error both for an
 * unknown asset path and for a component the root lacks.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "helicopter/EffectLifetime.h"
#include "platform/engine/Logger.h"
#include "rescue/Human.h"
#include "support/EngineTest.h"
#include "support/TemplateInstance.h"

namespace rotavo::test {
namespace {

using namespace platform;

using TemplateInstanceTest = EngineTest;

TEST_F(TemplateInstanceTest, PlacesTheInstanceAndFailsTheTestOnWhatCannotBeMade) {
    EffectLifetime& sparks =
        TemplateInstance<EffectLifetime>("Helicopter/Sparks", {1.f, 2.f}, 90.f);
    EXPECT_EQ(sparks.transform().Position(), Vector3(1.f, 2.f));
    EXPECT_EQ(sparks.transform().Rotation(), 90.f);

    LogCapture quiet;  // the loader says why a template is missing
    EXPECT_THROW(TemplateInstance("No Such/Template"), std::runtime_error);
    // This template loads, as shown above, so the throw comes from the null GetComponent result,
    // after the instance is made; the typed form has no overload without a position, hence the {}.
    EXPECT_THROW(TemplateInstance<Human>("Helicopter/Sparks", {}), std::runtime_error)
        << "sparks are no person";
}

}  // namespace
}  // namespace rotavo::test
