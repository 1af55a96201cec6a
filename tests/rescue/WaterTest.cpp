/*
 * Drops bodies, people and a helicopter into water and kill zones and checks what the contact does
 * to them. The sea floats bodies and raises a splash where they fall in, the splash sets its
 * loudness from the impact speed and removes itself, and the plain sea zone washes burns off a
 * person. Events that would reach a mission manager are observed through the log. The scenes are
 * built in code and advanced by simulated time, so the waits are matched to the five-second splash
 * life and the shortened drying time.
 */
#include <gtest/gtest.h>

#include "hazards/EffectReceiver.h"
#include "helicopter/HelicopterTest.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "progress/Constants.h"
#include "rescue/DieZone.h"
#include "rescue/GetBurned.h"
#include "rescue/GetWet.h"
#include "rescue/RescueFixtures.h"
#include "rescue/Sea.h"
#include "rescue/SeaSplash.h"

namespace rotavo::test {
namespace {

using namespace platform;

class WaterTest : public HelicopterTest {
protected:
    Sea& MakeSea(float top) {
        // The Sea component goes on top of the bare zone from MakeSeaZone, which other tests here
        // use without it.
        Sea& sea = MakeSeaZone(top).AddComponent<Sea>();
        // The sea is built in code and not loaded from a scene, so the splash effect has to be
        // given by its path.
        sea.seaSplash.SetPath("Effects/People/SeaSplash");
        return sea;
    }

    static Rigidbody2D& Crate(Vector2 position) {
        GameObject& crate = GameObject::Create("Crate");
        crate.transform().SetPosition(position);
        auto& body = crate.AddComponent<Rigidbody2D>();
        // The mass drops out of the resting height, because the lift is per kilogram. The box is
        // 0.5 high, so it touches the water when its centre is 0.25 above the surface.
        body.SetMass(2.f);
        crate.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
        return body;
    }
};

TEST_F(WaterTest, ABodyDroppedInTheSeaSettlesAtTheWaterLine) {
    Sea& sea = MakeSea(0.f);
    Rigidbody2D& crate = Crate({0.f, 3.f});
    // Twelve seconds leave time for the bobbing to die down, so that both the height and the speed
    // can be checked against rest. The expected height is 0.5 - 0.4905 = 0.0095, just above the
    // water line.
    StepSeconds(12.0);
    EXPECT_FLOAT_EQ(sea.WaterTop(), 0.f);
    // Lift (0.5 - y) * 20 per kilogram against 9.81 of gravity.
    EXPECT_NEAR(crate.Position().y, 0.5f - 9.81f / 20.f, 0.06f);
    EXPECT_NEAR(crate.Velocity().Length(), 0.f, 0.05f);
    // Crate sets neither drag value, so both are expected to come from the water.
    EXPECT_FLOAT_EQ(crate.Drag(), 0.75f);
    EXPECT_FLOAT_EQ(crate.AngularDrag(), 0.75f);
}

TEST_F(WaterTest, ASplashIsAsLoudAsTheImpactWasFastAndGoesAwayAfterFiveSeconds) {
    struct Case {
        float speed;
        float volume;
    };
    // Volume is a tenth of the speed, capped at 1: 2.5 gives 0.25, 10 just reaches full volume and
    // 25 stays there.
    for (Case c : {Case{2.5f, 0.25f}, Case{5.f, 0.5f}, Case{10.f, 1.f}, Case{25.f, 1.f}}) {
        GameObject& effect = GameObject::Create(scene(), "Splash");
        effect.AddComponent<SeaSplash>().Init(c.speed);
        EXPECT_FLOAT_EQ(effect.GetComponent<AudioSource>()->volume, c.volume) << c.speed;
        EXPECT_FLOAT_EQ(effect.GetComponent<AudioSource>()->maxDistance, 50.f);
    }
    // The two waits bracket the lifetime at 4.9 and 5.1 seconds. The four effects share one name,
    // so Find returns null only after the last of them is gone.
    StepSeconds(4.9);
    EXPECT_NE(SceneManager::Find("Splash"), nullptr);
    StepSeconds(0.2);
    EXPECT_EQ(SceneManager::Find("Splash"), nullptr);
}

TEST_F(WaterTest, TheSplashRisesWhereThingsFallInAndLadderPartsMakeNoSound) {
    MakeSea(0.f);
    Crate({4.f, 1.f});
    GameObject& ladder = GameObject::Create(scene(), "Ladder");
    // The tag sits on the parent while the falling rung has none, so the silence depends on
    // looking above the object that hits the water.
    ladder.SetTag(Constants::TAG_LADDER);
    GameObject& rung = GameObject::Create(scene(), "Rung", &ladder.transform());
    rung.transform().SetPosition({-6.f, 1.f});
    rung.AddComponent<Rigidbody2D>();
    rung.AddComponent<BoxCollider2D>().SetSize({0.3f, 0.1f});
    // Falling freely for 0.6 seconds covers about 1.77 units, enough for both bodies to reach the
    // water from a height of 1.
    StepSeconds(0.6);

    std::vector<SeaSplash*> splashes = SceneManager::FindObjectsOfType<SeaSplash>();
    ASSERT_EQ(splashes.size(), 2u);
    for (SeaSplash* splash : splashes) {
        Vector3 at = splash->transform().Position();
        EXPECT_FLOAT_EQ(at.y, 0.2f);
        // FindObjectsOfType gives no order to rely on, so the side of the scene tells the two
        // splashes apart. Both rise 0.2 above the water line at the x where the body fell.
        const bool fromRung = at.x < 0.f;
        EXPECT_FLOAT_EQ(at.x, fromRung ? -6.f : 4.f);
        EXPECT_EQ(splash->GetComponent<AudioSource>() == nullptr, fromRung);
    }
    // The raw pointers would dangle once the splashes are destroyed. A Ref can still be asked
    // afterwards and turns false.
    std::vector<Ref<SeaSplash>> made(splashes.begin(), splashes.end());
    StepSeconds(5.0);
    for (const Ref<SeaSplash>& splash : made) EXPECT_FALSE(splash) << "silent ones go away too";
}

TEST_F(WaterTest, TheSeaWashesOffBurnsAndOnlyTheFirstCleansingCounts) {
    Human& person = MakePerson({0.f, 0.6f});
    GetBurned& burns = person.gameObject().AddComponent<GetBurned>();
    GetWet& wet = person.gameObject().AddComponent<GetWet>();
    // A short wet time lets the 0.7 second wait further down dry the person completely.
    wet.maxWetTime = 0.5f;
    SpriteRenderer& shirt =
        GameObject::Create(scene(), "Torso", &person.transform()).AddComponent<SpriteRenderer>();
    shirt.color = {0.2f, 0.6f, 0.2f, 1.f};
    const Color worn = shirt.color;
    Step();

    EffectReceiver::Send(person.gameObject(), EffectMessage::EXPLOSION);
    EXPECT_TRUE(burns.isBurned);
    EXPECT_EQ(shirt.color, burns.burnedColor);

    // The scene has no MissionManager, so the complaint about the absent instance shows that an
    // event was sent.
    LogCapture log;
    GameObject& sea = MakeSeaZone(0.f);
    StepSeconds(0.5);
    EXPECT_TRUE(wet.isWet);
    EXPECT_FALSE(burns.isBurned);
    EXPECT_EQ(shirt.color, worn);
    EXPECT_TRUE(wet.cleansed);
    EXPECT_EQ(log.Count("No MissionManager instance found"), 1) << "one PERSON_CLEANSED event";

    // Out of the water, dry, burned again and dipped again: clean, but not counted again.
    platform::Destroy(sea);
    person.GetComponent<Rigidbody2D>()->SetPosition({0.f, 3.f});
    StepSeconds(0.7);
    EXPECT_FALSE(wet.isWet);
    EffectReceiver::Send(person.gameObject(), EffectMessage::BURNED);
    // Clearing here limits the count of zero below to the second dip.
    log.Clear();
    MakeSeaZone(0.f);
    StepSeconds(0.3);
    EXPECT_FALSE(burns.isBurned);
    EXPECT_EQ(log.Count("No MissionManager instance found"), 0);
}

TEST_F(WaterTest, TheKillZoneDestroysTheHelicopterButLetsItsGrabRungThrough) {
    PlayerLogic& helicopter = MakeHelicopter({0.f, 5.f});
    // Without gravity the helicopter stays at y 5, which puts the rung at 5 - 2 = 3, the centre of
    // the zone.
    BodyOf(helicopter).SetGravityScale(0.f);
    GameObject& rung = GameObject::Create(scene(), "Rung", &helicopter.transform());
    rung.SetTag(Constants::TAG_LADDER);
    rung.transform().SetLocalPosition({0.f, -2.f});
    rung.AddComponent<BoxCollider2D>().SetSize({0.3f, 0.1f});
    GameObject& zone = GameObject::Create(scene(), "Kill Zone");
    zone.transform().SetPosition({0.f, 3.f});
    zone.AddComponent<BoxCollider2D>().SetIsTrigger(true);
    zone.AddComponent<DieZone>();
    Step(5);
    EXPECT_FALSE(helicopter.IsDead()) << "only the rung is inside";

    // Moving the body to 3.5 brings the hull itself into the zone, while the rung moves down to
    // 1.5 with it.
    helicopter.GetComponent<Rigidbody2D>()->SetPosition({0.f, 3.5f});
    Step(5);
    EXPECT_TRUE(helicopter.IsDead());
}

}  // namespace
}  // namespace rotavo::test
