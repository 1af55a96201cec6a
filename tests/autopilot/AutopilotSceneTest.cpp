#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "hazards/environment/EmpCannon.h"
#include "hazards/scenery/ObjectWindZone.h"
#include "helicopter/Autopilot.h"
#include "helicopter/PlayerLogic.h"
#include "level/LevelConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "progress/Constants.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"
#include "progress/StatsUtil.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

// Ten simulated minutes a stage at most.
constexpr int FRAMES_PER_STAGE = 10 * 60 * 60;
constexpr std::uint64_t SEED = 3;

// The oil rig as the game ships it, flown by the built-in pilot from an object that outlives
// the stage reloads.
class AutopilotSceneTest : public EngineTest {
protected:
    AutopilotSceneTest() {
        GlobalPlayerState::ResetProgress();
        LevelConfig::levelNumber = 1;
        LevelConfig::levelData.clear();
        pilot = &GameObject::Create(SceneManager::PersistentScene(), "Autopilot")
                     .AddComponent<Autopilot>();
    }

    void Start(std::uint64_t seed) {
        Random::Shared().Seed(seed);
        ASSERT_TRUE(SceneManager::LoadNow("testscene"));
    }

    // Plays until `stages` stages are cleared, checking each one ends with everyone saved and
    // the helicopter in one piece.
    void ClearStages(int stages) {
        int deaths = StatsUtil::GetInt(StatsUtil::Stat::DEATHS);
        int saves = StatsUtil::GetInt(StatsUtil::Stat::SAVES);
        int peopleOnStages = 0;
        for (int stage = 1; stage <= stages; ++stage) {
            SCOPED_TRACE("stage " + std::to_string(stage));
            StepUntilRunning();
            if (HasFatalFailure()) return;
            peopleOnStages +=
                static_cast<int>(SceneManager::FindAllWithTag(Constants::TAG_PEOPLE).size());
            for (int frame = 0; frame < FRAMES_PER_STAGE && LevelConfig::levelNumber == stage &&
                                LevelState() == LevelConfig::LevelState::RUNNING;
                 ++frame)
                Step();
            ASSERT_EQ(LevelConfig::levelNumber, stage + 1) << EnumName(LevelState());
            EXPECT_EQ(LevelState(), LevelConfig::LevelState::FINISHED);
            EXPECT_TRUE(SceneManager::FindAllWithTag(Constants::TAG_PEOPLE).empty());
            // On to the reloaded scene, which the pilot takes up by itself.
            const LevelConfig* finished = LevelConfig::instance.Get();
            for (int frame = 0; frame < 60 * 10 && LevelConfig::instance.Get() == finished; ++frame)
                Step();
        }
        EXPECT_EQ(StatsUtil::GetInt(StatsUtil::Stat::SAVES) - saves, peopleOnStages);
        EXPECT_EQ(StatsUtil::GetInt(StatsUtil::Stat::DEATHS), deaths);
    }
    ~AutopilotSceneTest() override { LevelConfig::levelNumber = 1; }

    // INITIALIZING between two scenes.
    static LevelConfig::LevelState LevelState() {
        LevelConfig* level = LevelConfig::instance.Get();
        return level ? level->levelState : LevelConfig::LevelState::INITIALIZING;
    }

    void StepUntilRunning() {
        for (int frame = 0; frame < 60 * 60 && LevelState() != LevelConfig::LevelState::RUNNING;
             ++frame)
            Step();
        ASSERT_EQ(LevelState(), LevelConfig::LevelState::RUNNING);
    }

    // Where the helicopter is once it carries its first person towards the raft, and which way
    // the raft lies (1 right, -1 left).
    struct Delivery {
        Vector2 from;
        float way = 1.f;
        float raftX = 0.f;
    };

    // Plays stage 1 of the seeded oil rig until the pilot is under way with its first person.
    void StartDelivering(Delivery& delivery) {
        Start(SEED);
        StepUntilRunning();
        if (HasFatalFailure()) return;
        for (int frame = 0;
             frame < 60 * 120 && pilot->state != Autopilot::AutopilotState::DELIVERING; ++frame)
            Step();
        ASSERT_EQ(pilot->state, Autopilot::AutopilotState::DELIVERING);
        Step(30);  // under way
        GameObject* helicopter = SceneManager::FindWithTag(Constants::TAG_PLAYER);
        GameObject* raft = SceneManager::FindWithTag(Constants::TAG_RAFT);
        ASSERT_TRUE(helicopter && raft);
        delivery.from = helicopter->transform().Position().XY();
        delivery.raftX = raft->transform().Position().x;
        delivery.way = delivery.raftX > delivery.from.x ? 1.f : -1.f;
    }

    // Plays for a minute at most until the person is delivered, showing `watch` the flown
    // helicopter each frame; checks it is delivered and nobody died.
    void ExpectDelivered(const std::function<void(const GameObject&)>& watch) {
        int saves = StatsUtil::GetInt(StatsUtil::Stat::SAVES);
        for (int frame = 0; frame < 60 * 60 && StatsUtil::GetInt(StatsUtil::Stat::SAVES) == saves;
             ++frame) {
            Step();
            if (const GameObject* flown = SceneManager::FindWithTag(Constants::TAG_PLAYER))
                watch(*flown);
        }
        EXPECT_EQ(StatsUtil::GetInt(StatsUtil::Stat::SAVES), saves + 1)
            << "the person was delivered";
        EXPECT_EQ(StatsUtil::GetInt(StatsUtil::Stat::DEATHS), 0);
    }

    Autopilot* pilot = nullptr;
    LogCapture log;
};

TEST_F(AutopilotSceneTest, ThePilotClearsAStageThroughTheGameLoopAndTakesUpTheNextOne) {
    Start(SEED);
    ClearStages(1);
    if (HasFatalFailure()) return;
    StepUntilRunning();
    Step(30);
    EXPECT_EQ(pilot->state, Autopilot::AutopilotState::PICKING_UP);
}

TEST_F(AutopilotSceneTest, ThePilotClearsThreeStagesThroughTheGameLoop) {
    Start(SEED);
    ClearStages(3);
}

TEST_F(AutopilotSceneTest, AMaxedLadderUnderTheBalloonsBasketStillRescues) {
    // The longest ladder there is: ten rungs from the deepest anchor.
    std::shared_ptr<Rotavo> balloon = Rotavo::Create("BalloonRotavo");
    balloon->Unlocked = true;
    balloon->Ladder = balloon->UnlockedLadder = static_cast<int>(GlobalPlayerState::MAX_LADDER);
    GlobalPlayerState::Instance().Rotavos().push_back(balloon);
    GlobalPlayerState::Instance().selectedRotavo = balloon;
    Start(SEED);
    ClearStages(1);
}

TEST_F(AutopilotSceneTest, ThePilotFliesOnlyWhileTheStageRuns) {
    Start(SEED);
    Step();
    ASSERT_EQ(LevelState(), LevelConfig::LevelState::STARTING_UP);
    Step(30);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_EQ(pilot->state, Autopilot::AutopilotState::WAITING);
    StepUntilRunning();
    Step(30);
    EXPECT_EQ(pilot->state, Autopilot::AutopilotState::PICKING_UP);
    EXPECT_NE(Input::GetAxis("Horizontal"), 0.f);
}

TEST_F(AutopilotSceneTest, ThePilotDeclinesAContinueWithTheBackKey) {
    Start(SEED);
    StepUntilRunning();
    // As after a crash, with coins enough for a continue.
    GlobalPlayerState::Instance().coins = 100;
    LevelConfig::instance->levelState = LevelConfig::LevelState::CONTINUE;
    Step();
    EXPECT_EQ(pilot->state, Autopilot::AutopilotState::ENDING_RUN);
    Step(2);
    EXPECT_EQ(LevelState(), LevelConfig::LevelState::DEAD);
    EXPECT_EQ(GlobalPlayerState::Instance().coins, 100);
}

struct WindCase {
    const char* name;
    // The way the wind blows, in degrees from the way the helicopter flies to the raft, or from
    // straight to the right when `upOrDown`.
    float angle;
    bool upOrDown;
    const char* model;
    // Times the shipped zone's wind.
    float strength;
};

// The shipped wind zone put across the way of a helicopter carrying a person to the raft.
class AutopilotWindTest : public AutopilotSceneTest,
                          public ::testing::WithParamInterface<WindCase> {};

TEST_P(AutopilotWindTest, ThePilotCarriesAPersonThroughAWindZoneOnItsWayToTheRaft) {
    const WindCase& c = GetParam();
    std::shared_ptr<Rotavo> model = Rotavo::Create(c.model);
    model->Unlocked = true;
    GlobalPlayerState::Instance().Rotavos().push_back(model);
    GlobalPlayerState::Instance().selectedRotavo = model;
    Delivery delivery;
    StartDelivering(delivery);
    if (HasFatalFailure()) return;

    Vector2 from = delivery.from;
    float way = delivery.way;
    float ahead = std::min(6.f, std::fabs(delivery.raftX - from.x) / 2.f);
    float angle = c.upOrDown ? c.angle : (way > 0.f ? c.angle : 180.f - c.angle);
    GameObject* zone = Templates::Instantiate(*Templates::Load("Hazards/Scenery/WindZone"),
                                              Vector3(from.x + way * ahead, from.y), angle);
    zone->GetComponent<ObjectWindZone>()->windForce *= c.strength;
    const Collider2D* area = zone->GetComponent<Collider2D>();

    bool crossed = false;
    ExpectDelivered([&](const GameObject& flown) {
        crossed = crossed || area->OverlapPoint(flown.transform().Position().XY());
    });
    EXPECT_TRUE(crossed) << "the helicopter flew through the wind";
}

INSTANTIATE_TEST_SUITE_P(Winds, AutopilotWindTest,
                         ::testing::Values(WindCase{"Against", 180.f, false, "StarterRotavo", 1.f},
                                           WindCase{"With", 0.f, false, "StarterRotavo", 1.f},
                                           WindCase{"Up", 90.f, true, "StarterRotavo", 1.f},
                                           // About the most the strongest engine holds.
                                           WindCase{"AgainstTwiceAsStrong", 180.f, false,
                                                    "GoldenBoyRotavo", 2.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// An EMP field across the way of a helicopter carrying a person to the raft, about to go up
// just as the helicopter would be inside it.
TEST_F(AutopilotSceneTest, ThePilotWaitsOutAnEmpFieldOnItsWayToTheRaft) {
    Delivery delivery;
    StartDelivering(delivery);
    if (HasFatalFailure()) return;

    GameObject* cannon =
        Templates::Instantiate(*Templates::Load("Hazards/Environment/EmpCannon"),
                               Vector3(delivery.from.x + delivery.way * 6.f, delivery.from.y), 0.f);
    // The field alone, hanging in the air where the helicopter flies.
    Destroy(*cannon->GetComponent<Collider2D>());
    EmpCannon& field = *cannon->GetComponentInChildren<EmpCannon>();
    Step();  // the field starts quiet
    field.stateTime = field.idleTime - 1.f;

    bool stalled = false;
    ExpectDelivered([&](const GameObject& flown) {
        if (const auto* logic = flown.GetComponentInParent<PlayerLogic>())
            stalled = stalled || logic->state == PlayerLogic::PlayerState::STALLING;
    });
    EXPECT_FALSE(stalled);
}

}  // namespace
}  // namespace rotavo::test
