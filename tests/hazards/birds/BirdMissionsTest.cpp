/*
 * Plays out encounters between helicopter and seagulls and checks that missions listening for them
 * complete. A test first puts a mission into the global player state, then lets a bird act or hits
 * it with an effect, and reads the mission's flag afterwards.
 */
#include <gtest/gtest.h>

#include "hazards/EffectReceiver.h"
#include "hazards/birds/BirdTest.h"
#include "hazards/birds/RockSeagull.h"
#include "hazards/birds/Seagull.h"
#include "missions/MissionCatalogue.h"
#include "platform/physics/Rigidbody2D.h"
#include "progress/GlobalPlayerState.h"

namespace rotavo::test {
namespace {

using namespace platform;

class BirdMissionsTest : public BirdTest {
protected:
    // The list and the test share ownership, so Completed stays readable whatever the list later
    // does with its entry.
    std::shared_ptr<Mission> Assign(std::string_view kind) {
        std::shared_ptr<Mission> mission = MissionCatalogue::CreateMission(kind);
        GlobalPlayerState::Instance().Missions().push_back(mission);
        return mission;
    }
};

TEST_F(BirdMissionsTest, SurvivingASeagullAttackCompletesFowlPlay) {
    std::shared_ptr<Mission> fowlPlay = Assign("FowlPlayMission");
    Seagull& gull = TemplateInstance<Seagull>("Hazards/Birds/Seagull", {});
    gull.rb->SetGravityScale(0.f);
    // Below to the side: the leap goes up past it.
    Helicopter({2.f, -1.5f});
    // Long enough for the leap and the four seconds of rest after it, at whose end the bird
    // reports the survived attack.
    StepSeconds(4.5);
    EXPECT_TRUE(fowlPlay->Completed);
}

TEST_F(BirdMissionsTest, ThreeSeagullsOfEitherKindKnockedOutCompletePestControl) {
    std::shared_ptr<Mission> pestControl = Assign("PestControlMission");
    Helicopter({20.f, 0.f});
    GameObject& first = TemplateInstance("Hazards/Birds/Seagull", {0.f, 0.f});
    GameObject& second = TemplateInstance("Hazards/Birds/RockSeagull", {3.f, 0.f});
    GameObject& third = TemplateInstance("Hazards/Birds/Seagull", {6.f, 0.f});
    Step();
    // Three messages reach only two birds, one of each kind, so the tally must stop at two until
    // the third bird is hit.
    for (GameObject* bird : {&first, &second, &second})
        EffectReceiver::Send(*bird, EffectMessage::EXPLOSION);
    EXPECT_FALSE(pestControl->Completed) << "a bird knocked out twice counts once";
    EffectReceiver::Send(third, EffectMessage::EXPLOSION);
    EXPECT_TRUE(pestControl->Completed);
}

}  // namespace
}  // namespace rotavo::test
