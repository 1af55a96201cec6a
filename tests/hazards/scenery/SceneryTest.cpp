/*
 * Checks the scenery behaviours one by one: wind, rotor dust, ropes, trap balls, debris, weather,
 * scrolling, rotation, shaking, limits and knock sounds. A typical test builds bare objects with
 * the fixture or makes a finished template, sets the fields that would otherwise vary, steps the
 * scene and compares positions, velocities or sprites with numbers worked out by hand. Fields are
 * set before the step that is to use them. The weather tests also call Apply directly, which needs
 * no step, and two tests watch the log for warnings. Tables of cases often reuse one object, so
 * each case sets again what the one before it changed.
 */
#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hazards/HazardTest.h"
#include "hazards/scenery/ConstantRotation.h"
#include "hazards/scenery/ConstraintTransform.h"
#include "hazards/scenery/CutTheRopeBlocker.h"
#include "hazards/scenery/ObjectWindZone.h"
#include "hazards/scenery/RandomRotation.h"
#include "hazards/scenery/RaycastWindParticles.h"
#include "hazards/scenery/ScrollingBackground.h"
#include "hazards/scenery/ShakeSprite.h"
#include "hazards/scenery/SimpleRope.h"
#include "hazards/scenery/SoundOnHit.h"
#include "hazards/scenery/TrapBallTriggerable.h"
#include "hazards/scenery/TurnTowardsPlayer.h"
#include "hazards/scenery/WeatherSystem.h"
#include "hazards/scenery/WindDebris.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/files/FileSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rope2D.h"
#include "platform/physics/RopeSegment2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRasterizer.h"
#include "platform/render/SpriteRenderer.h"
#include "progress/Constants.h"

namespace rotavo::test {
namespace {

using namespace platform;

class SceneryTest : public HazardTest {
protected:
    // The position is set after parenting and is a world position, not an offset from the parent:
    // the rope's start below is placed at y 9.9 under a hook at 10 and really lies at 9.9.
    GameObject& Object(std::string name, Vector2 at, Transform* parent = nullptr) {
        GameObject& object = GameObject::Create(scene(), std::move(name), parent);
        object.transform().SetPosition(at);
        return object;
    }
    // A static floor with its top at y = 0.
    void Floor() {
        GameObject& floor = Object("Floor", {0.f, -0.5f});
        // The layer has to match the mask of the rotor dust, which looks for Ground; on another
        // layer the floor would not count as being under the rotor.
        floor.SetLayer(Layers::NameToLayer("Ground"));
        floor.AddComponent<BoxCollider2D>().SetSize({100.f, 1.f});
    }
};

TEST_F(SceneryTest, TheWindPushFallsOffWithDistanceAlongTheZonesOwnAxis) {
    GameObject& zone = Object("Wind", {0.f, 0.f});
    ObjectWindZone& wind = zone.AddComponent<ObjectWindZone>();
    wind.windForce = {10.f, 0.f};
    struct Case {
        float rotation;
        Vector2 scale;
        Vector2 at;
        Vector2 push;  // 15 / d x wind x step
    };
    // Worked through for the first two rows: 15 / 1 x 10 x 0.02 = 3, and at distance 2 half of
    // that, 1.5. The third row lies across the wind and still gives 3 / 4 = 0.75, so the distance
    // is the straight line to the zone's centre and not the length along the wind.
    const Case cases[] = {
        {0.f, {1.f, 1.f}, {1.f, 0.f}, {3.f, 0.f}},
        {0.f, {1.f, 1.f}, {2.f, 0.f}, {1.5f, 0.f}},
        {0.f, {1.f, 1.f}, {0.f, -4.f}, {0.75f, 0.f}},
        {90.f, {1.f, 1.f}, {2.f, 0.f}, {0.f, 1.5f}},
        // A mirrored module's zone blows the mirrored way; a bigger one no harder.
        {0.f, {-1.f, 1.f}, {2.f, 0.f}, {-1.5f, 0.f}},
        {0.f, {2.f, 3.f}, {2.f, 0.f}, {1.5f, 0.f}},
        // Nearer than the floor distance counts as at it, not as an endless push.
        {0.f, {1.f, 1.f}, {0.f, 0.f}, {3.f / ObjectWindZone::MIN_DISTANCE, 0.f}},
    };
    for (const Case& c : cases) {
        // Rotation and scale are both set for each case, so a turned or mirrored zone does not
        // carry over into the next row.
        zone.transform().SetRotation(c.rotation);
        zone.transform().SetLocalScale({c.scale.x, c.scale.y, 1.f});
        Vector2 push = wind.PushAt(c.at);
        EXPECT_NEAR(push.x, c.push.x, 1e-4f) << c.rotation << " " << c.scale.x << " " << c.at.x;
        EXPECT_NEAR(push.y, c.push.y, 1e-4f) << c.rotation << " " << c.scale.x << " " << c.at.x;
    }
}

TEST_F(SceneryTest, BodiesInTheZoneAreBlownTwiceAsHardAtHalfTheDistance) {
    GameObject& zone = Object("Wind", {0.f, 0.f});
    BoxCollider2D& area = zone.AddComponent<BoxCollider2D>();
    // The area runs from -5 to 5, which takes in the bodies at 1 and -2 and leaves out the one at
    // 8.
    area.SetSize({10.f, 10.f});
    area.SetIsTrigger(true);
    // The wind blows upwards while the bodies stand to the sides, so their distances hardly change
    // as they start to move and the ratio of speeds stays near 2 / 1.
    zone.AddComponent<ObjectWindZone>().windForce = {0.f, 50.f};
    Rigidbody2D& near = Box("Near", {1.f, 0.f});
    Rigidbody2D& far = Box("Far", {-2.f, 0.f});
    Rigidbody2D& outside = Box("Outside", {8.f, 0.f});
    StepSeconds(0.1);
    EXPECT_GT(near.Velocity().y, 0.f);
    EXPECT_NEAR(near.Velocity().y / far.Velocity().y, 2.f, 0.1f);
    EXPECT_FLOAT_EQ(outside.Velocity().y, 0.f);
}

TEST_F(SceneryTest, RotorDustThickensAsTheRotorComesDown) {
    Floor();
    PlayerLogic& helicopter = MakeHelicopter({0.f, 10.f}, RigidbodyType2D::Kinematic);
    GameObject& rotor = Object("Rotor", {0.f, 10.f}, &helicopter.transform());
    RaycastWindParticles& dust = rotor.AddComponent<RaycastWindParticles>();
    dust.minDistance = 4.f;
    dust.emissionRate = 10.f;
    dust.mask = {"Ground"};
    dust.dust = TemplateRef("Hazards/Scenery/RotorDust");
    Step();
    // The floor is 10 below, well beyond minDistance, and no emitter is made until there is
    // something to show.
    EXPECT_FALSE(dust.particleInstance) << "nothing under the rotor yet";
    struct Case {
        float height;
        float rate;
    };
    // The rate is emissionRate times the height missing from minDistance: at 3 it is 10 x (4 - 3)
    // = 10, at 1 it is 30, at 0.01 it is 39.9. Height 5 would come out negative and is held at 0.
    // It stands last, when the emitter already exists, so it shows the dust stopping and not the
    // emitter missing.
    for (Case c : {Case{3.f, 10.f}, Case{1.f, 30.f}, Case{0.01f, 39.9f}, Case{5.f, 0.f}}) {
        helicopter.transform().SetPosition({2.f, c.height});
        Step();
        ASSERT_TRUE(dust.particleInstance);
        EXPECT_NEAR(dust.particleInstance->emissionRate, c.rate, 0.05f) << c.height;
    }
    // Back to a height that gives a rate of 30, so the 0 after the death below can come from
    // nothing but the death.
    helicopter.transform().SetPosition({2.f, 1.f});
    Step();
    EXPECT_NEAR(dust.particleInstance->transform().Position().x, 2.f, 1e-4f) << "under the rotor";
    helicopter.Die(false);
    Step();
    EXPECT_FLOAT_EQ(dust.particleInstance->emissionRate, 0.f) << "no dust from a wreck";
}

TEST_F(SceneryTest, AHangingLoadGetsItsRopeOnceTurnedAndFallsWhenABlastCutsIt) {
    PlayerLogic& helicopter = MakeHelicopter({40.f, 20.f}, RigidbodyType2D::Kinematic);
    (void)helicopter;
    GameObject& piece = Make("Hazards/Scenery/HangingLoad", {0.f, 10.f});
    CutTheRopeBlocker& blocker = *piece.GetComponent<CutTheRopeBlocker>();
    // Long enough for the piece to turn to the helicopter and then string its rope; the order
    // matters because turning mirrors the points the rope hangs between.
    StepSeconds(1.0);
    ASSERT_TRUE(blocker.ropeCreated);
    EXPECT_LT(piece.transform().LocalScale().x, 0.f) << "the helicopter is to the right";
    GameObject* holder = blocker.chainsHolder.Get();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Name(), CutTheRopeBlocker::CHAINS_HOLDER_NAME);
    Rope2D& rope = *holder->GetComponent<Rope2D>();
    Transform& load = *piece.transform().Find("Load");
    float hanging = load.Position().y;
    // The load belongs at 10 - 4.15 = 5.85. A rope that failed to hold would have let it drop far
    // below that within the second.
    EXPECT_NEAR(hanging, 10.f - 4.15f, 0.3f) << "held up by the rope";

    Vector3 middle = rope.Segment(rope.SegmentCount() / 2)->transform().Position();
    // The blast is placed on the middle segment, well up the rope, so that it is the rope that
    // gives way.
    Make("Hazards/Explosion", middle.XY());
    StepSeconds(1.5);
    EXPECT_LT(load.Position().y, hanging - 3.f);
}

TEST_F(SceneryTest, ARopeBlockerWithItsPointsTooCloseSaysSoOnceAndMakesNoRope) {
    std::vector<std::string> warnings;
    // The sink writes to a local vector, so the previous one has to be put back before the test
    // ends. Nothing between here and there may leave the test early, which is why no ASSERT stands
    // in that stretch.
    Logger::Sink previous = Logger::SetSink([&](LogLevel level, std::string_view message) {
        if (level == LogLevel::Warning) warnings.emplace_back(message);
    });
    MakeHelicopter({-5.f, 0.f}, RigidbodyType2D::Kinematic);
    GameObject& piece = Object("Blocker", {0.f, 0.f});
    piece.AddComponent<TurnTowardsPlayer>();
    CutTheRopeBlocker& blocker = piece.AddComponent<CutTheRopeBlocker>();
    blocker.pointA = &Object("A", {0.f, 0.f}, &piece.transform());
    // The points are 0.5 apart, too short a span for a rope to be made.
    blocker.pointB = &Object("B", {0.5f, 0.f}, &piece.transform());
    blocker.chainObject = TemplateRef("Hazards/Scenery/RopeSegment");
    // Many frames pass, so a warning repeated each frame would push the count above 1.
    StepSeconds(0.5);
    Logger::SetSink(previous);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), CutTheRopeBlocker::TOO_SHORT_MESSAGE),
              1);
    EXPECT_FALSE(blocker.chainsHolder);
    EXPECT_GT(piece.transform().LocalScale().x, 0.f) << "the helicopter is to the left";
    // The width is read from the segment template even though no rope comes of it.
    EXPECT_NEAR(blocker.ropeWidth, 0.4f, 1e-4f) << "taken from the segment";
}

TEST_F(SceneryTest, AnythingCrossingTheTripWireDropsTheTrapBall) {
    GameObject& trap = Make("Hazards/Scenery/TrapBall", {0.f, 10.f});
    Transform& ball = *trap.transform().Find("Ball");
    Step(10);
    EXPECT_NEAR(ball.Position().y, 10.f, 1e-4f) << "held until tripped";
    // The box is put straight into the wire's path, 2.5 below the ball, and never touches the ball
    // itself.
    Rigidbody2D& intruder = Box("Intruder", {0.f, 7.5f});
    (void)intruder;
    StepSeconds(0.5);
    EXPECT_EQ(ball.gameObject().GetComponent<Rigidbody2D>()->BodyType(), RigidbodyType2D::Dynamic);
    EXPECT_LT(ball.Position().y, 10.f);
}

TEST_F(SceneryTest, WindDebrisStopsAfterItsTimeAndGoesAfterTwice) {
    GameObject& scrap = Make("Hazards/Scenery/WindDebris", {0.f, 0.f});
    WindDebris& debris = *scrap.GetComponent<WindDebris>();
    // Equal ends take the chance out of the lifetime: it is 1 second. The scrap is then moving at
    // 0.9, stopped at 1.1 and gone at 2.1, just past twice its time.
    debris.timeToLiveBetween = {1.f, 1.f};
    // The plain reference must not be used once the scrap is destroyed; the Ref turns false
    // instead, and that is what the last check reads.
    Ref<GameObject> alive(&scrap);
    StepSeconds(0.9);
    EXPECT_FALSE(debris.rb->IsKinematic());
    StepSeconds(0.2);
    EXPECT_TRUE(debris.rb->IsKinematic());
    EXPECT_FLOAT_EQ(debris.rb->Velocity().y, 0.f);
    StepSeconds(1.0);
    EXPECT_FALSE(alive);
}

TEST_F(SceneryTest, WindDebrisBlowsThroughTheHelicopterButStopsAgainstTheRig) {
    PlayerLogic& helicopter = MakeHelicopter({0.f, 0.f}, RigidbodyType2D::Kinematic);
    helicopter.gameObject().SetLayer(Layers::NameToLayer("Player"));
    Rigidbody2D& wall = Box("Wall", {2.f, 0.f}, {0.4f, 3.f});
    // A static wall cannot be pushed along, so the scrap's final position tells whether it was
    // stopped.
    wall.SetBodyType(RigidbodyType2D::Static);
    GameObject& scrap = Make("Hazards/Scenery/WindDebris", {-1.5f, 0.f});
    Rigidbody2D& debris = *scrap.GetComponent<Rigidbody2D>();
    debris.SetGravityScale(0.f);
    // At 12 units a second for 0.4 seconds the scrap would travel 4.8, from -1.5 to 3.3. Ending
    // between 0.5 and 2 therefore means it went through the helicopter at 0 and was held by the
    // wall, whose near face is at 1.8.
    debris.SetVelocity({12.f, 0.f});
    StepSeconds(0.4);
    EXPECT_GT(debris.transform().Position().x, 0.5f) << "it passed the helicopter";
    EXPECT_LT(debris.transform().Position().x, 2.f) << "and the wall stopped it";
    EXPECT_EQ(helicopter.hitsTaken + helicopter.crashesTaken, 0);
}

TEST_F(SceneryTest, WeatherAppliesOneLookToEveryNamedPartUnlessTheSceneKeepsItsOwn) {
    auto build = [&](bool keep) -> WeatherSystem& {
        GameObject& root = Object("Scenery", {0.f, 0.f});
        Object(WeatherSystem::STATIC_BACKGROUND, {}, &root.transform())
            .AddComponent<SpriteRenderer>();
        GameObject& clouds = Object(WeatherSystem::CLOUD_CONTAINER, {}, &root.transform());
        for (int i = 0; i < 2; ++i)
            Object("Cloud", {}, &clouds.transform()).AddComponent<SpriteRenderer>();
        Object(WeatherSystem::SEA, {}, &root.transform()).AddComponent<SpriteRenderer>();
        WeatherSystem& weather = root.AddComponent<WeatherSystem>();
        weather.dontRandomizeWeather = keep;
        // All three looks get the same pictures and colour, so the checks hold whichever look is
        // drawn.
        for (WeatherLook* look : {&weather.purple, &weather.blue, &weather.orange}) {
            look->backgroundGradient.SetName("scenery/SkyBlue");
            look->seaGradient = Color{0.1f, 0.5f, 0.5f, 1.f};
            look->backgroundCloud.SetName("hazards/scenery/CloudBlue");
        }
        return weather;
    };
    auto renderer = [](WeatherSystem& weather, const char* part) {
        return weather.transform().Find(part)->gameObject().GetComponent<SpriteRenderer>();
    };
    WeatherSystem& kept = build(true);
    WeatherSystem& drawn = build(false);
    Step();
    // The scene that keeps its own weather must be untouched: no sprite set, and the sea still in
    // the plain white a renderer starts with.
    EXPECT_FALSE(renderer(kept, WeatherSystem::STATIC_BACKGROUND)->sprite.IsSet());
    EXPECT_EQ(renderer(kept, WeatherSystem::SEA)->GetMaterial().color, Color::White());
    EXPECT_EQ(renderer(drawn, WeatherSystem::STATIC_BACKGROUND)->sprite.Name(), "scenery/SkyBlue");
    EXPECT_EQ(renderer(drawn, WeatherSystem::SEA)->GetMaterial().color,
              (Color{0.1f, 0.5f, 0.5f, 1.f}));
    for (Transform* cloud : drawn.transform().Find(WeatherSystem::CLOUD_CONTAINER)->Children())
        EXPECT_EQ(cloud->gameObject().GetComponent<SpriteRenderer>()->sprite.Name(),
                  "hazards/scenery/CloudBlue");

    // Each look goes where it belongs.
    drawn.orange.backgroundGradient.SetName("scenery/SkyOrange");
    drawn.Apply(WeatherColor::ORANGE);
    EXPECT_EQ(drawn.weatherColor, WeatherColor::ORANGE);
    EXPECT_EQ(renderer(drawn, WeatherSystem::STATIC_BACKGROUND)->sprite.Name(),
              "scenery/SkyOrange");
}

TEST_F(SceneryTest, EveryLookOfTheLevelSceneryReachesEveryPart) {
    GameObject& scenery = Make("Level/Scenery", {0.f, 0.f});
    WeatherSystem& weather = *scenery.GetComponent<WeatherSystem>();
    ASSERT_TRUE(scenery.transform().Find(WeatherSystem::SEA));
    // Collects the names into a set, so comparing with a set of one name proves two things: the
    // children all show the same picture, and there is at least one child.
    auto sprites = [&](const char* container) {
        std::set<std::string> names;
        for (Transform* child : scenery.transform().Find(container)->Children())
            names.insert(child->gameObject().GetComponent<SpriteRenderer>()->sprite.Name());
        return names;
    };
    // Every renderer of the part is drawn in the colour, and it has some.
    auto tintedAll = [&](const char* part, Color color) {
        auto renderers =
            scenery.transform().Find(part)->gameObject().GetComponentsInChildren<Renderer>();
        // The check for an empty list is needed because all_of is true for no elements, and a part
        // without renderers would pass unseen.
        return !renderers.empty() &&
               std::all_of(renderers.begin(), renderers.end(),
                           [&](Renderer* r) { return r->GetMaterial().color == color; });
    };
    for (WeatherColor color : {WeatherColor::PURPLE, WeatherColor::BLUE, WeatherColor::ORANGE}) {
        SCOPED_TRACE(static_cast<int>(color));
        const WeatherLook& look = weather.Look(color);
        // A fresh capture for each look, so a missing part is reported under the colour that
        // missed it.
        LogCapture log;
        weather.Apply(color);
        EXPECT_EQ(log.Count("missing child"), 0) << log.Text();
        EXPECT_EQ(scenery.transform()
                      .Find(WeatherSystem::STATIC_BACKGROUND)
                      ->gameObject()
                      .GetComponent<SpriteRenderer>()
                      ->sprite.Name(),
                  look.backgroundGradient.Name());
        EXPECT_EQ(sprites(WeatherSystem::CLOUD_CONTAINER),
                  std::set<std::string>{look.backgroundCloud.Name()});
        EXPECT_EQ(sprites(WeatherSystem::PROP_CONTAINER),
                  std::set<std::string>{look.backgroundProps.Name()});
        EXPECT_TRUE(tintedAll(WeatherSystem::FOREGROUND_CLOUDS, look.foregroundCloud));
        EXPECT_TRUE(tintedAll(WeatherSystem::SEA, look.seaGradient));
        // Every picture of the look exists.
        for (const SpriteRef* picture :
             {&look.backgroundGradient, &look.backgroundCloud, &look.backgroundProps})
            EXPECT_TRUE(picture->Get()) << picture->Name();
    }
    // The three looks differ.
    EXPECT_NE(weather.purple.backgroundGradient.Name(), weather.blue.backgroundGradient.Name());
    EXPECT_NE(weather.orange.backgroundGradient.Name(), weather.blue.backgroundGradient.Name());
}

TEST_F(SceneryTest, EverySkyIsDrawnWithoutBlending) {
    // A sky fills the screen: blended, it costs the fill of a second screen every frame.
    GameObject& scenery = Make("Level/Scenery", {0.f, 0.f});
    WeatherSystem& weather = *scenery.GetComponent<WeatherSystem>();
    GameObject& desert = Make("Level/DesertScenery", {0.f, 0.f});
    std::vector<std::string> skies = {
        weather.purple.backgroundGradient.Name(), weather.blue.backgroundGradient.Name(),
        weather.orange.backgroundGradient.Name(),
        desert.transform().Find("Sky")->gameObject().GetComponent<SpriteRenderer>()->sprite.Name()};
    for (const std::string& sky : skies) {
        // The drawings are read from the source content, and a file that cannot be read gives an
        // empty optional. The ASSERT must come before the value is used.
        std::optional<std::string> svg = FileSystem::ReadAll(
            std::filesystem::path(ROTAVO_SOURCE_CONTENT_DIR) / "sprites" / (sky + ".svg"));
        ASSERT_TRUE(svg) << sky;
        // Two heights are tried, so a sky that comes out opaque at just one raster size is caught.
        for (int height : {720, 1234})
            EXPECT_TRUE(SpriteRasterizer::Make({1, sky, *svg, true, height}).opaque)
                << sky << " at " << height;
    }
}

TEST_F(SceneryTest, PickingALookLeavesTheSeededRunsDrawsAsTheyWere) {
    std::set<WeatherColor> seen;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        Random::Shared().Seed(seed);
        // A copy of the generator taken straight after seeding, before the weather system exists.
        // If making or starting the system used up a draw of the shared one, the two next numbers
        // would differ.
        Random expected = Random::Shared();
        WeatherSystem& weather = Object("Scenery", {0.f, 0.f}).AddComponent<WeatherSystem>();
        Step();
        EXPECT_EQ(Random::Shared().NextUInt(), expected.NextUInt()) << seed;
        seen.insert(weather.weatherColor);
        weather.gameObject().SetActive(false);
    }
    // Twelve seeds are enough to bring up each of the three looks, which also shows that the pick
    // does vary.
    EXPECT_EQ(seen.size(), 3u);  // and every look comes up
}

TEST_F(SceneryTest, AWeatherSystemSaysWhichPartItLacks) {
    GameObject& root = Object("Scenery", {0.f, 0.f});
    WeatherSystem& weather = root.AddComponent<WeatherSystem>();
    LogCapture log;
    // The root has no children at all. The capture starts after the component is added and no step
    // runs, so the counts belong to this one call: one message for each part named.
    weather.Apply(WeatherColor::BLUE);
    EXPECT_EQ(log.Count("missing child \"Sea\""), 1) << log.Text();
    EXPECT_EQ(log.Count("missing child \"StaticBackground\""), 1);
}

TEST_F(SceneryTest, TheBackgroundFollowsTheCameraAtAFractionOfItsPace) {
    GameObject& far = Object("Far", {3.f, 2.f});
    far.AddComponent<ScrollingBackground>();  // 1/20 of the camera's travel
    // This first step lets the background note where the camera starts; the travel is measured
    // from there.
    Step();
    // The camera goes 40 to the side, and 40 / 20 = 2 takes the background from 3 to 5. It also
    // rises by some way, which must leave the background's height at 2.
    camera->transform().SetPosition({40.f, 7.f, -10.f});
    Step();
    EXPECT_NEAR(far.transform().Position().x, 5.f, 1e-4f);
    EXPECT_FLOAT_EQ(far.transform().Position().y, 2.f);
}

TEST_F(SceneryTest, RotationsAndShakes) {
    GameObject& fan = Object("Fan", {});
    fan.AddComponent<ConstantRotation>();  // 50 degrees a second
    GameObject& prop = Object("Prop", {});
    RandomRotation& random = prop.AddComponent<RandomRotation>();
    random.startAngle = 10.f;
    random.endAngle = 20.f;
    GameObject& engine = Object("Engine", {1.f, 1.f});
    engine.AddComponent<ShakeSprite>().shakeAmount = 0.1f;
    Step();
    float turned = prop.transform().Rotation();
    EXPECT_GE(turned, 10.f);
    EXPECT_LE(turned, 20.f);
    // Taken after the first step together with the clock, so the fan's turn is compared with
    // exactly the time that passed: one second gives 50 degrees.
    float start = fan.transform().Rotation();
    double from = Time::Elapsed();
    bool moved = false;
    for (int i = 0; i < 60; ++i) {
        Step();
        Vector3 at = engine.transform().Position();
        // The bound is around the starting point, so the shake may not add up from frame to frame
        // and carry the sprite away.
        EXPECT_LE(std::abs(at.x - 1.f), 0.1f + 1e-5f);
        EXPECT_LE(std::abs(at.y - 1.f), 0.1f + 1e-5f);
        // A sprite that never moved would pass the two bounds above, so at least one frame has to
        // be off its place.
        moved = moved || at.x != 1.f;
    }
    EXPECT_TRUE(moved);
    EXPECT_NEAR(fan.transform().Rotation() - start, 50.f * (Time::Elapsed() - from), 1e-2f);
    EXPECT_FLOAT_EQ(prop.transform().Rotation(), turned) << "turned once only";
}

TEST_F(SceneryTest, LimitsClampPositionAndTheDepthAngle) {
    GameObject& sign = Object("Sign", {});
    ConstraintTransform& limits = sign.AddComponent<ConstraintTransform>();
    limits.restrictPositionY = true;
    // The x limits are both 0 but x is not restricted, so the cases expect x to stay at 5 and -5.
    limits.minPosition = {0.f, -1.f, 0.f};
    limits.maxPosition = {0.f, 1.f, 0.f};
    limits.restrictRotationZ = true;
    limits.minRotation = {0.f, 0.f, -40.f};
    limits.maxRotation = {0.f, 0.f, 40.f};
    struct Case {
        Vector2 position;
        float angle;
        Vector2 held;
        float heldAngle;
    };
    // Angles are brought into the signed range before clamping. 170 is over 40 and becomes 40; 350
    // is really -10 and stays; 200 is -160 and becomes -40. Clamping the raw numbers would turn
    // the last two into 40.
    const Case cases[] = {
        {{5.f, 3.f}, 170.f, {5.f, 1.f}, 40.f},
        {{-5.f, -3.f}, 350.f, {-5.f, -1.f}, -10.f},
        {{0.f, 0.5f}, 200.f, {0.f, 0.5f}, -40.f},
    };
    for (const Case& c : cases) {
        sign.transform().SetPosition(c.position);
        sign.transform().SetRotation(c.angle);
        Step();
        EXPECT_NEAR(sign.transform().Position().x, c.held.x, 1e-4f) << c.angle;
        EXPECT_NEAR(sign.transform().Position().y, c.held.y, 1e-4f) << c.angle;
        // Compared as a signed angle, because the same turn may be read back as 350 or as -10.
        EXPECT_NEAR(ConstraintTransform::SignedAngle(sign.transform().Rotation()), c.heldAngle,
                    1e-3f)
            << c.angle;
    }
}

TEST_F(SceneryTest, HardKnocksClangButPeopleOnTheLadderDoNot) {
    auto wall = [&](float x) -> SoundOnHit& {
        GameObject& object = Object("Wall", {x, 0.f});
        object.AddComponent<BoxCollider2D>().SetSize({1.f, 4.f});
        SoundOnHit& sound = object.AddComponent<SoundOnHit>();
        sound.hits = {SoundRef("MetalClang")};
        sound.treshold = 1.f;
        return sound;
    };
    // The walls stand 10 apart, so each body can reach just one of them and each sound answers for
    // one case.
    SoundOnHit& hit = wall(0.f);
    SoundOnHit& soft = wall(10.f);
    SoundOnHit& ladder = wall(20.f);
    Step();
    // 6 is above the threshold of 1, and 0.8 in the next line is below it.
    Box("Fast", {-2.f, 0.f}).SetVelocity({6.f, 0.f});
    Box("Slow", {9.f, 0.f}).SetVelocity({0.8f, 0.f});
    GameObject& rungs = Object("Ladder", {18.f, 0.f});
    rungs.SetTag(Constants::TAG_LADDER);
    Rigidbody2D& hanger = Box("Hanger", {18.f, 0.f});
    // The hanger flies at its wall as fast as the first box does. What differs is the ladder tag
    // on its parent, so a silent wall here is due to the tag and not to a soft knock.
    hanger.transform().SetParent(&rungs.transform());
    hanger.SetVelocity({6.f, 0.f});
    StepSeconds(0.4);
    EXPECT_TRUE(hit.audioSource->IsPlaying());
    EXPECT_FALSE(soft.audioSource->IsPlaying()) << "below the threshold";
    EXPECT_FALSE(ladder.audioSource->IsPlaying()) << "someone hanging on the ladder";
}

TEST_F(SceneryTest, ASimpleRopeHangsBodyBFromBodyAWithOneLinkPerLength) {
    GameObject& hookA = Object("A", {0.f, 10.f});
    Rigidbody2D& bodyA = hookA.AddComponent<Rigidbody2D>();
    // A kinematic hook stays put under the load's weight, so the load's height depends on the rope
    // alone.
    bodyA.SetBodyType(RigidbodyType2D::Kinematic);
    Rigidbody2D& load = Box("Load", {0.f, 7.5f});
    // With gravity on, the load pulls on the rope; without it, staying at 7.5 would prove nothing.
    load.SetGravityScale(1.f);
    GameObject& start = Object("Rope", {0.f, 9.9f}, &hookA.transform());
    SimpleRope& rope = start.AddComponent<SimpleRope>();
    rope.connectedBodyA = &bodyA;
    rope.connectedBodyB = &load;
    rope.segment = TemplateRef("Hazards/Scenery/ChainLink");
    // Takes a world point and stores it relative to body B: 7.9 - 7.5 = 0.4. Body B must therefore
    // be assigned first.
    rope.SetAnchor({0.f, 7.9f, 0.f});
    EXPECT_NEAR(rope.connectedAnchor.y, 0.4f, 1e-5f);
    StepSeconds(1.0);
    // 2 m of rope in 0.4 m links.
    EXPECT_EQ(rope.SegmentCount(), 5);
    EXPECT_NEAR(load.transform().Position().y, 7.5f, 0.15f) << "held where it was hung";
    // The top link's centre lies half a link below the start: 9.9 - 0.2 = 9.7.
    EXPECT_NEAR(start.transform().Find("ChainLink")->Position().y, 9.7f, 0.1f)
        << "the top link hangs from the start";
}

}  // namespace
}  // namespace rotavo::test
