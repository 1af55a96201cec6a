/*
 * Loads the vehicle range level and sets off its barrel, to check that the blast reaches the near
 * jeep and tank but not the braked jeep further along. The vehicles are placed and connected by
 * the level itself.
 */
#include <gtest/gtest.h>

#include "hazards/ExplodeOnHit.h"
#include "hazards/HazardTest.h"
#include "hazards/vehicles/Breaks.h"
#include "hazards/vehicles/Drone.h"
#include "hazards/vehicles/Jeep.h"
#include "level/LevelConfig.h"
#include "platform/engine/SceneManager.h"

namespace rotavo::test {
namespace {

using namespace platform;

class VehicleRangeTest : public HazardTest {};

TEST_F(VehicleRangeTest, TheBarrelBurnsTheJeepAndReleasesTheTankDownTheRamp) {
    ASSERT_TRUE(SceneManager::LoadNow("hazards-vehicles"));
    // Three seconds without interference: drones must stay idle and both braked vehicles must keep
    // their places.
    StepSeconds(3.0);
    EXPECT_TRUE(LevelConfig::IsRunning());
    for (Drone* drone : SceneManager::FindObjectsOfType<Drone>())
        EXPECT_EQ(drone->state, Drone::DroneState::IDLE) << drone->gameObject().Name();
    Jeep& jeep = *SceneManager::Find("Jeep")->GetComponent<Jeep>();
    GameObject& tank = *SceneManager::Find("BrakedTank");
    GameObject& farJeep = *SceneManager::Find("BrakedJeep");
    Breaks& farBrakes = *farJeep.GetComponent<Breaks>();
    float parked = tank.transform().Position().x;
    EXPECT_NEAR(parked, 10.6f, 0.05f) << "held on the ramp from the start";
    EXPECT_NEAR(farJeep.transform().Position().x, 13.4f, 0.05f);

    ExplodeOnHit& barrel = *SceneManager::Find("Barrel")->GetComponent<ExplodeOnHit>();
    // The explosion sequence is started directly, so the result does not depend on something
    // hitting the barrel.
    barrel.StartSequence(barrel.Explode(0.f));
    StepSeconds(1.0);
    EXPECT_EQ(jeep.state, Jeep::JeepState::DEAD);
    EXPECT_EQ(tank.GetComponent<Breaks>()->breakState, Breaks::BreakState::INACTIVE);
    EXPECT_EQ(farBrakes.breakState, Breaks::BreakState::ACTIVE) << "out of the blast's reach";
    StepSeconds(3.0);
    // Measured from the parked position, so it shows that released brakes really let the tank
    // roll.
    EXPECT_GT(tank.transform().Position().x - parked, 1.f);
}

}  // namespace
}  // namespace rotavo::test
