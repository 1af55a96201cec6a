/*
 * Checks that grabs, a hurt person and a full turn of the helicopter arrive in the event log in
 * the order they happened.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "helicopter/HelicopterTest.h"
#include "missions/EventLogMission.h"

namespace rotavo::test {
namespace {

using namespace platform;

class HelicopterMissionEventsTest : public HelicopterTest {
protected:
    std::shared_ptr<EventLogMission> log = EventLogMission::Listen();
};

using Events = std::vector<std::string>;

TEST_F(HelicopterMissionEventsTest,
       GrabsTellWhetherThePersonWasInTheWaterAndHurtsAndSomersaultsCount) {
    Human& swimmer = Person(2.f);
    Human& dry = Person(-2.f);
    PlayerLogic& helicopter = MakeHelicopter({}, RigidbodyType2D::Kinematic);
    Step();
    swimmer.submerged = true;
    helicopter.OnGrab(swimmer);
    helicopter.OnGrab(dry);
    helicopter.OnPersonDamage(dry);
    // The turn is fed in steps of at most 95 degrees, one frame each, and the whole round to 356
    // yields a single SOMERSAULT.
    for (float z : {45.f, 85.f, 180.f, 270.f, 356.f}) {
        helicopter.transform().SetRotation(z);
        Step();
    }
    EXPECT_EQ(log->events,
              (Events{"PERSON_GRAB+submerged", "PERSON_GRAB", "PERSON_DAMAGE", "SOMERSAULT"}));
}

}  // namespace
}  // namespace rotavo::test
