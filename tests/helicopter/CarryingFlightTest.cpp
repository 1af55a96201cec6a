/*
 * Flies several helicopter models with a person hanging from the ladder or winch, and checks tilt,
 * speed and collisions under that load. Each test first calls SpawnCarrying, which builds the
 * helicopter, finds the lowest grab point, drops a person and moves them up to it until they are
 * held. The tests then steer by scripted keys or turn the body over, and sample every frame so
 * that a brief peak is caught. The same tests run once for each model in the list at the end.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "helicopter/HelicopterTest.h"
#include "helicopter/MaxSpeed.h"
#include "helicopter/PotkuriScript.h"
#include "helicopter/WinchHook.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Scene.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider2D.h"
#include "progress/Constants.h"
#include "support/TemplateInstance.h"

namespace rotavo::test {
namespace {

using namespace platform;

// One helicopter to test: the suffix for the test name, the template to build, and the id passed
// to SelectModel before it is built.
struct Model {
    const char* name;
    const char* assetPath;
    const char* id;
};

// Flying a model's own template with a person of the level's template held on the end of its
// ladder or winch hook, far from the altitude floor and ceiling.
class CarryingFlightTest : public HelicopterTest, public ::testing::WithParamInterface<Model> {
protected:
    // Reports problems with EXPECT, since ASSERT cannot be used in a function that returns a
    // value. It therefore returns even when nobody was picked up, and callers must assert
    // IsCarrying before they go on. Afterwards `person` points to the passenger.
    PlayerLogic& SpawnCarrying(Vector2 at = {}) {
        SelectModel(GetParam().id);
        PlayerLogic& helicopter = TemplateInstance<PlayerLogic>(GetParam().assetPath, at);
        GameObject* root = &helicopter.gameObject();
        Step();
        // The altitude limits are moved far away, so that neither can affect a flight that starts
        // near height zero.
        helicopter.chopperMaxY = 1000.f;
        helicopter.chopperMinY = -1000.f;
        GameObject* grabPoint = nullptr;
        if (WinchHook* winch = root->GetComponentInChildren<WinchHook>()) {
            SchemeOf(helicopter).isActionActive = true;  // the rope all the way out
            StepSeconds(1.2);
            grabPoint = winch->head.Get();
        } else {
            // Rungs without a body are skipped and the last match wins, so the result depends on
            // the order in which the tagged objects are returned.
            for (GameObject* rung : SceneManager::FindAllWithTag(Constants::TAG_LADDER))
                if (rung->GetComponent<Rigidbody2D>()) grabPoint = rung;
        }
        EXPECT_NE(grabPoint, nullptr);
        if (!grabPoint) return helicopter;
        // Falling clear of the chain until past its grab delay, then put against the grab point.
        const Vector3 below = grabPoint->transform().Position() - Vector3(0.f, 0.45f, 0.f);
        person = &TemplateInstance<Human>("Level/Person", below);
        StepSeconds(0.6);
        person->GetComponent<Rigidbody2D>()->SetPosition(grabPoint->transform().Position().XY() -
                                                         Vector2(0.f, 0.3f));
        // Allows up to 60 frames for the grab and stops as soon as it happens.
        for (int frame = 0; frame < 60 && !helicopter.IsCarrying(); ++frame) Step();
        EXPECT_TRUE(helicopter.IsCarrying());
        StepSeconds(2.0);  // hanging still
        return helicopter;
    }

    // Degrees either side of upright.
    static float Tilt(const PlayerLogic& helicopter) {
        // Brings any angle into -180 to 180 first, so a rotation of 350 becomes -10 and counts as
        // a tilt of 10 rather than 350.
        float z = std::remainder(helicopter.transform().Rotation(), 360.f);
        return std::fabs(z);
    }

    // Null until SpawnCarrying has found a grab point. The scene owns the object.
    Human* person = nullptr;
};

TEST_P(CarryingFlightTest, FullSteeringTiltsLessThan30DegreesAndLettingGoSettlesWithin2Seconds) {
    PlayerLogic& helicopter = SpawnCarrying();
    ASSERT_TRUE(helicopter.IsCarrying());
    ScriptedInput::PressKey(KeyCode::RIGHT_ARROW);
    // The swing of the start is left out: two seconds pass first, then the worst tilt over 120
    // frames is taken. The same pattern follows the release.
    StepSeconds(2.0);
    float steadyTilt = 0.f;
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        steadyTilt = std::max(steadyTilt, Tilt(helicopter));
    }
    EXPECT_LT(steadyTilt, 30.f) << "in steady flight at full steering";

    ScriptedInput::ReleaseAll();
    StepSeconds(2.0);
    float tiltAfter = 0.f;
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        tiltAfter = std::max(tiltAfter, Tilt(helicopter));
    }
    EXPECT_LE(tiltAfter, 5.f) << "upright from 2 s after letting go";
    EXPECT_TRUE(helicopter.IsCarrying());
}

TEST_P(CarryingFlightTest, SnaggedOnADeckAndFreedItNeverOutrunsItsSpeedLimit) {
    constexpr float DECK_ABOVE_PERSON = 0.6f;
    PlayerLogic& helicopter = SpawnCarrying({-2.f, 0.f});
    ASSERT_TRUE(helicopter.IsCarrying());
    // A deck whose side the person hangs a little below the top of, the helicopter above it.
    const float deckTop = person->transform().Position().y + DECK_ABOVE_PERSON;
    GameObject& deck = GameObject::Create(scene(), "Deck");
    deck.SetLayer(Layers::NameToLayer("Ground"));
    // Six units wide around x = 5, the deck runs from 2 to 8, with its top at deckTop. The person
    // starts near x = -2 and 0.6 below the top, so flying right brings them against its left side.
    deck.transform().SetPosition({5.f, deckTop - 0.25f});
    deck.AddComponent<BoxCollider2D>().SetSize({6.f, 0.5f});
    const float limit = helicopter.GetComponent<MaxSpeed>()->maxSpeed;

    float fastest = 0.f, heldBack = 0.f;
    Vector2 last = BodyOf(helicopter).Position();
    double lastStep = Time::FixedElapsed();
    ScriptedInput::PressKey(KeyCode::RIGHT_ARROW);
    for (int frame = 0; frame < 600 && !helicopter.IsDead(); ++frame) {
        // First the helicopter flies level until the load can catch, then it also climbs, and at
        // frame 400 all keys are let go.
        if (frame == 40)
            ScriptedInput::PressKey(KeyCode::UP_ARROW);  // the helicopter clears the deck
        if (frame == 400) ScriptedInput::ReleaseAll();
        Step();
        Vector2 now = BodyOf(helicopter).Position();
        // `steps` holds the physics time that passed, in seconds. It can be zero when a frame runs
        // no physics step, and dividing by it would then be meaningless.
        if (double steps = Time::FixedElapsed() - lastStep; steps > 0.0)
            fastest = std::max(fastest, Vector2::Distance(now, last) / static_cast<float>(steps));
        // Both the distance covered and the body's own velocity are measured, because a joint or
        // contact correction can shift a body without showing in its velocity.
        fastest = std::max(fastest, BodyOf(helicopter).Velocity().Length());
        heldBack = std::max(heldBack, now.x - person->transform().Position().x);
        last = now;
        lastStep = Time::FixedElapsed();
    }
    // Without this, a run in which the person never caught on the deck would pass without testing
    // anything.
    EXPECT_GT(heldBack, 1.f) << "the deck held the person back";
    EXPECT_FALSE(helicopter.IsDead());
    EXPECT_TRUE(helicopter.IsCarrying());
    EXPECT_LE(fastest, limit);
    // The deck's left side is at x = 2, so a person beyond it has got past the edge that held
    // them.
    EXPECT_GT(person->transform().Position().x, 2.f) << "freed, the person came over the deck";
}

TEST_P(CarryingFlightTest, ItsOwnChainAndThePersonOnItPassThroughTheRotorAndTheFuselage) {
    PlayerLogic& helicopter = SpawnCarrying();
    ASSERT_TRUE(helicopter.IsCarrying());
    // Held upside down, everything hanging from it falls back through the helicopter.
    BodyOf(helicopter).SetBodyType(RigidbodyType2D::Kinematic);
    // A kinematic body is not moved by gravity or by its load, so the helicopter stays upside down
    // while the chain and the person fall.
    BodyOf(helicopter).SetRotation(180.f);
    float fastest = 0.f;
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        fastest = std::max(fastest, person->GetComponent<Rigidbody2D>()->Velocity().Length());
    }
    // Untouched health on every blade shows that neither the chain nor the person wore them down.
    for (PotkuriScript* blade : helicopter.gameObject().GetComponentsInChildren<PotkuriScript>())
        EXPECT_EQ(blade->health, blade->maxHealth) << "nothing of its own grinds the blades";
    EXPECT_FALSE(helicopter.IsDead());
    EXPECT_LT(fastest, 10.f) << "falling, not thrown by the blades";
    EXPECT_LT(person->transform().Position().y, helicopter.transform().Position().y - 1.f);
}

// The last argument turns each model's name into the test's suffix. GoogleTest wants these unique
// and free of spaces and punctuation, which is why the asset path is not used.
INSTANTIATE_TEST_SUITE_P(Models, CarryingFlightTest,
                         ::testing::Values(Model{"Starter", "Rotavos/STARTER", "starter"},
                                           Model{"Heavy", "Rotavos/AK-84 APALACHEE", "military"},
                                           Model{"Heaviest", "Rotavos/VH-84 CHINE", "cargo"},
                                           Model{"Winch", "Rotavos/RESCUE", "basic"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rotavo::test
