#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "helicopter/AutopilotPlanner.h"
#include "helicopter/PlayerLogic.h"
#include "level/TemplatePreview.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/physics/Collider2D.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

// A maxed ladder (5 + 5 rungs of 0.25) hanging from the deepest anchor (the balloon's basket,
// 0.6 under its middle) holds a carried person with their feet about 3.85 under the helicopter.
// Flown as high as the pilot goes under the stall ceiling that leaves them at 5.85; the modules
// stay a little under that, room for the swing.
constexpr float CARRIED_FEET_DEPTH = 0.6f + 10 * 0.25f + 0.75f;
constexpr float SWING_ROOM = 0.35f;
// And they stay in the way of a helicopter that flies low over the oil rig's water.
constexpr float OIL_RIG_FLOOR = 3.5f;
constexpr float LOW_FLIGHT = 0.7f;
// Enough draws to see every height setting and every spawned prop of a module.
constexpr int VARIANTS = 12;

class OilRigModulesTest : public EngineTest {
protected:
    // The top of the highest solid part of one random variant, spawners resolved.
    float HighestPoint(const Template& module) {
        // Where a stage puts it: at its own height.
        GameObject* instance = Templates::Instantiate(module, preview.Position(module), 0.f);
        // Spawners run on their first frame, the hazard groups they place on the next.
        Step(3);
        float top = -1000.f;
        for (const Collider2D* collider : instance->GetComponentsInChildren<Collider2D>())
            if (!collider->IsTrigger()) top = std::max(top, collider->Bounds().Max().y);
        Destroy(*instance);
        Step();
        return top;
    }

    TemplatePreview preview;
};

TEST_F(OilRigModulesTest, EveryObstacleLeavesRoomForACarriedPersonAndStillBlocksLowFlight) {
    float ceiling = PlayerLogic().chopperMaxY - AutopilotPlanner::CEILING_MARGIN;
    float clearTop = ceiling - CARRIED_FEET_DEPTH - SWING_ROOM;
    int modules = 0;
    for (int folder = 0;; ++folder) {
        std::string path = "Oil Rig/Blockers/" + std::to_string(folder);
        std::vector<const Template*> list = Templates::LoadAll(path);
        if (list.empty()) break;
        for (const Template* module : list) {
            SCOPED_TRACE(module->AssetPath());
            ++modules;
            float lowest = 1000.f, highest = -1000.f;
            for (int seed = 1; seed <= VARIANTS; ++seed) {
                Random::Shared().Seed(static_cast<std::uint64_t>(seed));
                float top = HighestPoint(*module);
                lowest = std::min(lowest, top);
                highest = std::max(highest, top);
            }
            EXPECT_LE(highest, clearTop);
            EXPECT_GE(lowest, OIL_RIG_FLOOR + LOW_FLIGHT);
        }
    }
    EXPECT_GT(modules, 0);
}

}  // namespace
}  // namespace rotavo::test
