/*
 * Checks what a helicopter collects and how it is shown: coins flying to the HUD counter, hard
 * routes, loot crates and the effect for a new rank. The fixture builds the HUD, the mission
 * manager and the helicopter in code, and tests then place trigger zones and move the helicopter
 * in or out of them. Two numbers are kept apart throughout: the balance in the global player
 * state, and the text on the counter, which rises as coins arrive.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "helicopter/HelicopterTest.h"
#include "level/Coin.h"
#include "level/CoinTextUpdater.h"
#include "level/ConstantSpawner.h"
#include "level/HardRoute.h"
#include "level/LootCrate.h"
#include "missions/Mission.h"
#include "missions/MissionManager.h"
#include "platform/engine/Layers.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "progress/GlobalPlayerState.h"
#include "support/SeasonSwitch.h"

namespace rotavo::test {
namespace {

using namespace platform;
using LootType = LootCrate::LootType;

// Writes down the kind of every event it is handed.
class EventLogMission : public Mission {
public:
    std::vector<std::string> events;
    std::string_view ClassName() const override { return "EventLogMission"; }
    bool OnMissionEvent(const MissionEvent& event) override {
        events.push_back(std::string(EnumName(event.Type())));
        return false;
    }
};

// The game's coin spray and coin templates, a HUD counter named "CoinText" and a helicopter on
// the "Player" layer whose mission events are logged.
class PickupsTest : public HelicopterTest {
protected:
    // The log joins the player's missions before any pickup exists, so it hears of events from the
    // start. The closing Step gives the new components their first frame.
    PickupsTest() {
        GameObject::Create(scene(), "Missions").AddComponent<MissionManager>();
        GlobalPlayerState::Instance().Missions().push_back(log);
        GameObject& hud = GameObject::Create(scene(), "HUD");
        GameObject& text = GameObject::Create(scene(), Coin::COIN_TEXT_NAME, &hud.transform());
        text.transform().SetPosition({6.f, 4.f});
        text.AddComponent<ui::Text>();
        counter = &text.AddComponent<CoinTextUpdater>();
        helicopter = &MakeHelicopter();
        // Without gravity the helicopter stays where a test puts it and doesn't sink out of a zone
        // while frames run.
        BodyOf(*helicopter).SetGravityScale(0.f);
        helicopter->gameObject().SetLayer(Layers::NameToLayer("Player"));
        spray.SetPath("Effects/CoinSpray");
        Step();
    }

    // Moves the helicopter there and lets the physics see it.
    void Fly(Vector2 to) {
        helicopter->transform().SetPosition(to);
        Step(3);
    }

    static int Balance() { return GlobalPlayerState::Instance().coins; }
    // Counts the live Coin objects, so it drops to 0 only when each sprayed coin has been removed
    // again.
    static size_t CoinsInFlight() { return SceneManager::FindObjectsOfType<Coin>().size(); }
    // Reads the text itself and not the counter's number, so a test also notices a counter that
    // forgot to redraw.
    std::string Shown() const { return counter->text->text; }

    // A trigger zone with the component, `offset` from the helicopter.
    template <class Pickup>
    Pickup& MakePickup(Vector2 offset, const char* layer = "Default") {
        // Builds a 1 by 1 trigger around the given point. An offset of zero therefore puts the
        // helicopter inside it from the beginning, and an offset of 3 keeps the two apart.
        GameObject& zone = GameObject::Create(scene(), "Pickup");
        zone.SetLayer(Layers::NameToLayer(layer));
        zone.transform().SetPosition(helicopter->transform().Position() + Vector3(offset));
        auto& box = zone.AddComponent<BoxCollider2D>();
        box.SetIsTrigger(true);
        box.SetSize({1.f, 1.f});
        return zone.AddComponent<Pickup>();
    }

    // Ownership is shared with the player's mission list, so the test can read the events while
    // the mission is in use.
    std::shared_ptr<EventLogMission> log = std::make_shared<EventLogMission>();
    CoinTextUpdater* counter = nullptr;
    PlayerLogic* helicopter = nullptr;
    TemplateRef spray;
};

// Three seconds are enough for three coins to be sprayed and to arrive. Afterwards neither the
// coins nor the spawner that released them may be left in the scene.
TEST_F(PickupsTest, ASpentSprayAndItsCoinsAreGoneOnceTheCoinsHaveArrived) {
    Coin::Spray(spray, {}, 3);
    StepSeconds(3.0);
    EXPECT_EQ(Shown(), "3");
    EXPECT_EQ(CoinsInFlight(), 0u);
    EXPECT_EQ(SceneManager::FindObjectOfType<ConstantSpawner>(), nullptr);
}

TEST_F(PickupsTest, AContinueShowsTheSavedCoinsAndCoinsStillInFlightAddToThem) {
    GlobalPlayerState::Instance().coins = 10;
    counter->UpdateCoinText();
    Coin::Spray(spray, {}, 3);
    StepSeconds(1.0);
    // After one second no coin has reached the counter yet, and the rest of the test depends on
    // that. Spending 4 of the 10 and refreshing shows 6, and the three late arrivals then raise it
    // to 9 without restoring the old 10.
    ASSERT_EQ(counter->coins, 10);
    GlobalPlayerState::Instance().SpendCoins(4);
    counter->UpdateCoinText();
    EXPECT_EQ(Shown(), "6");
    StepSeconds(3.0);
    EXPECT_EQ(Shown(), "9");
}

TEST_F(PickupsTest, ASecondPulseRestartsFromRestAndAFlashFadesBackToWhite) {
    Transform& text = counter->transform();
    counter->IncreaseCoinText(1);
    StepSeconds(0.1);
    ASSERT_GT(text.LocalScale().x, 1.2f);
    // The second pulse begins while the first has the text above 1.2. The scale must drop back to
    // 1 at once, so pulses don't pile up on an already enlarged text.
    counter->IncreaseCoinText(1);
    EXPECT_FLOAT_EQ(text.LocalScale().x, 1.f);
    // The pulse peaks near twice the size after a quarter of a second and is back at 1 by 0.55
    // seconds.
    StepSeconds(0.25);
    EXPECT_NEAR(text.LocalScale().x, 2.f, 0.05f);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(text.LocalScale().x, 1.f);
    EXPECT_EQ(Shown(), "2");

    counter->FlashRed();
    EXPECT_EQ(counter->text->color, (Color{1.f, 0.f, 0.f, 1.f}));
    // The flash sets full red immediately and needs up to 2.6 seconds to end on exact white.
    StepSeconds(2.6);
    EXPECT_EQ(counter->text->color, Color::White());
}

// The route is built around the helicopter, and payment is due on leaving it, not on entering. The
// event log at the end shows a single entry although the zone is crossed twice.
TEST_F(PickupsTest, AHardRoutePaysOnceWhenTheHelicopterLeavesIt) {
    HardRoute& route = MakePickup<HardRoute>({});
    route.coinSpray = spray;
    Step(3);
    EXPECT_EQ(Balance(), 0) << "inside, not through yet";

    Fly({30.f, 0.f});
    EXPECT_TRUE(route.passed);
    EXPECT_EQ(Balance(), 1);
    EXPECT_EQ(SceneManager::FindObjectOfType<ConstantSpawner>()->spawnCount, 1);

    // Flying back in and out again repeats the whole crossing, and the balance has to stay at 1.
    Fly({0.f, 0.f});
    Fly({30.f, 0.f});
    EXPECT_EQ(Balance(), 1) << "a route pays once";
    EXPECT_EQ(log->events, (std::vector<std::string>{"TRAVERSE_HARD_ROUTE"}));
}

TEST_F(PickupsTest, OnlyThePlayersLayerPassesAHardRoute) {
    // The layer changes before the route exists, so the zone never meets the helicopter on the
    // "Player" layer. The flight out is the same one that pays in the test above.
    helicopter->gameObject().SetLayer(Layers::NameToLayer("Wreckage"));
    HardRoute& route = MakePickup<HardRoute>({});
    Step(3);
    Fly({30.f, 0.f});
    EXPECT_FALSE(route.passed);
    EXPECT_EQ(Balance(), 0);
}

// Both limits belong to the lower kind: 0.75 is still REGULAR and 0.99 still X2. That leaves X2
// the 24 percent between them and X3 the last 1 percent.
TEST_F(PickupsTest, TheCrateKindIsDrawnAtOneAndTwentyFourPercent) {
    struct Case {
        float r;
        LootType type;
    };
    for (Case c :
         {Case{0.f, LootType::REGULAR}, Case{0.75f, LootType::REGULAR}, Case{0.7501f, LootType::X2},
          Case{0.99f, LootType::X2}, Case{0.9901f, LootType::X3}, Case{1.f, LootType::X3}}) {
        EXPECT_EQ(LootCrate::DrawType(c.r), c.type) << "r = " << c.r;
    }
}

TEST_F(PickupsTest, ACratePaysByItsKindOnceSprayingThatManyCoins) {
    for (LootType type : {LootType::REGULAR, LootType::X2, LootType::X3}) {
        SCOPED_TRACE(EnumName(type));
        const int before = Balance();
        LootCrate& crate =
            MakePickup<LootCrate>({3.f - helicopter->transform().Position().x, 0.f}, "Collectible");
        crate.collectingLayers = {"Player"};
        crate.coinSpray = spray;
        Step();
        // The kind is set after the crate's first frame because the crate draws one itself, which
        // would replace a value set earlier.
        crate.type = type;
        Fly({3.f, 0.f});
        // A crate pays one coin more than the number of its kind, and the spray must release the
        // same amount.
        const int paid = static_cast<int>(type) + 1;
        EXPECT_EQ(Balance(), before + paid);
        EXPECT_EQ(SceneManager::FindObjectOfType<LootCrate>(), nullptr) << "collected";
        ConstantSpawner* coins = SceneManager::FindObjectOfType<ConstantSpawner>();
        ASSERT_NE(coins, nullptr);
        EXPECT_EQ(coins->spawnCount, paid);
        // A spawner left over from this crate could be the one found in the next pass, with the
        // wrong count.
        Destroy(coins->gameObject());
        // The next crate appears at x 3 and reaches down to 2.5, so the helicopter has to be back
        // at 0 or it would collect the crate before its kind is set.
        Fly({0.f, 0.f});
    }
    EXPECT_EQ(log->events, (std::vector<std::string>(3, "COLLECT_CRATE")));
}

TEST_F(PickupsTest, InSeasonACrateWearsItsSeasonsSpriteAndTheAnniversaryWins) {
    struct Case {
        bool christmas;
        bool anniversary;
        const char* look;
    };
    for (Case c : {Case{false, false, "plain"}, Case{true, false, "Christmas"},
                   Case{false, true, "Anniversary"}, Case{true, true, "Anniversary"}}) {
        SCOPED_TRACE(c.look);
        // Twenty units away, the crate can't be collected while its look is being checked.
        LootCrate& crate = MakePickup<LootCrate>({20.f, 0.f});
        crate.gameObject().AddComponent<SpriteRenderer>();
        // Each look the same for every kind, whatever kind is drawn.
        for (SpriteRef* sprite : {&crate.regularSprite, &crate.x2Sprite, &crate.x3Sprite})
            sprite->SetName("plain");
        for (SpriteRef* sprite :
             {&crate.regularSpriteChristmas, &crate.x2SpriteChristmas, &crate.x3SpriteChristmas})
            sprite->SetName("Christmas");
        for (SpriteRef* sprite : {&crate.regularSpriteAnniversary, &crate.x2SpriteAnniversary,
                                  &crate.x3SpriteAnniversary})
            sprite->SetName("Anniversary");
        // Makes a child of the crate whose season switch is on or off as asked. Both must be in
        // place before the Step, since the crate picks its sprite in that frame.
        const auto season = [&](bool active) {
            GameObject& stuff = GameObject::Create(scene(), "Season", &crate.transform());
            AddSeasonSwitch(stuff, active);
            return Ref<GameObject>(&stuff);
        };
        crate.christmasStuff = season(c.christmas);
        crate.anniversaryStuff = season(c.anniversary);
        Step();
        // With both seasons on, the expected look is "Anniversary", so that season takes
        // precedence over Christmas.
        EXPECT_EQ(crate.GetComponent<SpriteRenderer>()->sprite.Name(), c.look);
        Destroy(crate.gameObject());
    }
}

TEST_F(PickupsTest, OnlyTheCollectingLayersTakeACrate) {
    // The crate sits right on the helicopter, so the layer is the only thing that keeps it from
    // being taken: the crate accepts "Player" and the helicopter is on "Wreckage".
    helicopter->gameObject().SetLayer(Layers::NameToLayer("Wreckage"));
    LootCrate& crate = MakePickup<LootCrate>({}, "Collectible");
    crate.collectingLayers = {"Player"};
    Step(3);
    EXPECT_EQ(Balance(), 0);
    EXPECT_NE(SceneManager::FindObjectOfType<LootCrate>(), nullptr);
}

TEST_F(PickupsTest, TheRankUpEffectAppearsOnceWhenTheRankRises) {
    helicopter->rankUpEffect.SetPath("Effects/RankUp");
    // Counts the helicopter's children named "Rank Up", since the effect is attached to it.
    const auto effects = [this] {
        int count = 0;
        for (Transform* child : helicopter->transform().Children())
            count += child->gameObject().Name() == "Rank Up";
        return count;
    };
    Step(3);
    EXPECT_EQ(effects(), 0) << "no rise, no effect";
    GlobalPlayerState::Instance().awesomeness = 4;  // rank 2
    // Three frames pass at the new rank, yet one effect is expected: it belongs to the rise and is
    // not repeated while the rank holds.
    Step(3);
    EXPECT_EQ(effects(), 1);
    EXPECT_EQ(helicopter->currentRank, 2);
}

}  // namespace
}  // namespace rotavo::test
