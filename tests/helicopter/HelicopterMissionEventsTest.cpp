#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "helicopter/HelicopterTest.h"
#include "missions/Mission.h"
#include "missions/MissionManager.h"
#include "progress/GlobalPlayerState.h"

namespace rotavo::test {
namespace {

using namespace platform;

// Writes down every event it is handed, with "+submerged" when the flag is set.
class EventLogMission : public Mission {
public:
    std::vector<std::string> events;
    std::string_view ClassName() const override { return "EventLogMission"; }
    bool OnMissionEvent(const MissionEvent& event) override {
        events.push_back(std::string(EnumName(event.Type())) +
                         (event.IsSet(MissionEvent::SUBMERGED) ? "+submerged" : ""));
        return false;
    }
};

class HelicopterMissionEventsTest : public HelicopterTest {
protected:
    HelicopterMissionEventsTest() {
        GameObject::Create(scene(), "Missions").AddComponent<MissionManager>();
        GlobalPlayerState::Instance().Missions().push_back(log);
    }

    std::shared_ptr<EventLogMission> log = std::make_shared<EventLogMission>();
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
    for (float z : {45.f, 85.f, 180.f, 270.f, 356.f}) {
        helicopter.transform().SetRotation(z);
        Step();
    }
    EXPECT_EQ(log->events,
              (Events{"PERSON_GRAB+submerged", "PERSON_GRAB", "PERSON_DAMAGE", "SOMERSAULT"}));
}

}  // namespace
}  // namespace rotavo::test
