/*
 * Runs the helicopter models that carry a pulling beam or a vacuum hose, and checks every model's
 * rotor dust and oil splash. Spawn puts a model's template at the origin and runs its first frame;
 * BeamOf and TubeOf then fetch its tool, and Ball supplies bodies to pull. Upgrades come from the
 * selected model in the player state, so a test that depends on them calls SelectModel before
 * Spawn. Tests that loop over cases destroy what they made and step once more, so that no beam or
 * body reaches into the next round.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hazards/scenery/RaycastWindParticles.h"
#include "helicopter/HelicopterTest.h"
#include "helicopter/tools/UfoBeam.h"
#include "helicopter/tools/VacuumTube.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"
#include "progress/Constants.h"
#include "rescue/RescueFixtures.h"
#include "support/TemplateInstance.h"

namespace rotavo::test {
namespace {

using namespace platform;

class SpecialToolsTest : public HelicopterTest {
protected:
    // A model's template held still at the origin, after its first frame.
    PlayerLogic& Spawn(const char* assetPath) {
        PlayerLogic& helicopter = TemplateInstance<PlayerLogic>(assetPath, Vector3());
        // A kinematic body ignores gravity and forces, so the distances the tests measure from the
        // origin stay as they were set up, even when the helicopter stalls.
        BodyOf(helicopter).SetIsKinematic(true);
        Step();
        return helicopter;
    }
    static UfoBeam& BeamOf(const PlayerLogic& helicopter) {
        return *helicopter.gameObject().GetComponentInChildren<UfoBeam>();
    }
    static VacuumTube& TubeOf(const PlayerLogic& helicopter) {
        return *helicopter.gameObject().GetComponentInChildren<VacuumTube>();
    }
    // A weightless ball on the layer, `below` units under the beam's emitter.
    GameObject& Ball(const UfoBeam& beam, float below, const char* layer = "Default") {
        GameObject& ball = GameObject::Create(scene(), "Ball");
        ball.SetLayer(Layers::NameToLayer(layer));
        ball.transform().SetPosition(beam.transform().Position() - Vector3(0.f, below));
        auto& body = ball.AddComponent<Rigidbody2D>();
        body.SetGravityScale(0.f);
        // With a mass of 1 and no gravity, the speed gained per second equals the pulling force,
        // which lets a test compare the two directly.
        body.SetMass(1.f);
        ball.AddComponent<CircleCollider2D>().SetRadius(0.1f);
        return ball;
    }
    // Reads the colour from the shared material rather than from the beam's own fields, so it
    // shows what is really drawn. Inactive renderers count too, so the tint can be read while the
    // effect is hidden.
    static Color Tint(const UfoBeam& beam) {
        return beam.gameObject()
            .GetComponentInChildren<SpriteRenderer>(Inactive::Include)
            ->SharedMaterial()
            .GetColor(Material::TINT_COLOR);
    }
};

TEST_F(SpecialToolsTest, LadderUpgradesStrengthenThePullAndBrightenOnlyTheOwnModelsBeam) {
    // The force follows the ladder level of the selected model, whichever template is spawned,
    // while the grey also needs the template to be that model. Hence the last case doubles the
    // force but stays at 0.25.
    struct Case {
        const char* name;
        const char* selected;
        int ladder;
        float forceFactor;
        float grey;
    } cases[] = {
        {"own model, no upgrades", "ufo", 0, 1.f, 0.25f},
        {"own model, level 5", "ufo", 5, 2.f, 0.75f},
        {"another model's template, level 5", "starter", 5, 2.f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectModel(c.selected).Ladder = c.ladder;
        PlayerLogic& ufo = Spawn("Rotavos/WILY UFO");
        UfoBeam& beam = BeamOf(ufo);
        EXPECT_NEAR(beam.calculatedForce, beam.baseForce * c.forceFactor, 1e-5f);
        EXPECT_NEAR(beam.value, c.grey, 1e-5f);
        EXPECT_EQ(Tint(beam), (Color{c.grey, c.grey, c.grey, c.grey}));

        // A free body under the emitter gains the pull over its mass, straight upwards (the
        // ladder is taken away so it does not get in the way).
        for (Transform* rung : ufo.ladderParent->transform().Children())
            Destroy(rung->gameObject());
        GameObject& ball = Ball(beam, 2.f);
        StepSeconds(0.3);
        Vector2 velocity = ball.GetComponent<Rigidbody2D>()->Velocity();
        // Starting from rest, the ball should reach force * 0.3 s. The tolerance is worth 0.05 s
        // of pull, which allows for the steps before the beam first catches it.
        EXPECT_NEAR(velocity.y, beam.calculatedForce * 0.3f, beam.calculatedForce * 0.05f);
        EXPECT_NEAR(velocity.x, 0.f, 0.05f);
        Destroy(ball);
        Destroy(ufo.gameObject());
        Step();
    }
}

TEST_F(SpecialToolsTest, TheBeamIgnoresABodyOnlyWhenItsMaskHoldsExactlyThatLayer) {
    struct Case {
        const char* name;
        // The whole mask is compared with the body's single layer. {"Ladder"} equals the rung's
        // layer, so the rung is left alone; {"Ladder", "Human"} equals neither body's layer, so
        // both are pulled.
        std::vector<std::string> ignoreLayers;
        bool ladderPulled;
        bool personPulled;
    } cases[] = {
        {"one layer", {"Ladder"}, false, true},
        {"two layers", {"Ladder", "Human"}, true, true},
        {"none", {}, true, true},
    };
    SelectModel("ufo");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerLogic& ufo = Spawn("Rotavos/WILY UFO");
        UfoBeam& beam = BeamOf(ufo);
        beam.ignoreLayers = c.ignoreLayers;
        // Spawn has already run the first frame with the template's own list, so Start is called
        // again to take up the new one.
        beam.Start();
        GameObject& rung = Ball(beam, 2.f, "Ladder");
        // Half a unit lies between the two balls, each 0.1 in radius, so neither can push the
        // other and fake a pull.
        GameObject& person = Ball(beam, 2.5f, "Human");
        StepSeconds(0.2);
        EXPECT_EQ(rung.GetComponent<Rigidbody2D>()->Velocity().y > 0.1f, c.ladderPulled);
        EXPECT_EQ(person.GetComponent<Rigidbody2D>()->Velocity().y > 0.1f, c.personPulled);
        for (GameObject* made : {&rung, &person, &ufo.gameObject()}) Destroy(*made);
        Step();
    }
}

TEST_F(SpecialToolsTest, TheBeamPulsesWhilePullingAndSettlesOnceTheBodyHasLeft) {
    SelectModel("ufo").Ladder = 5;
    PlayerLogic& ufo = Spawn("Rotavos/WILY UFO");
    UfoBeam& beam = BeamOf(ufo);
    StepSeconds(0.2);
    EXPECT_FALSE(beam.IsPulsing()) << "nothing to pull";
    GameObject& ball = Ball(beam, 2.f);
    StepSeconds(0.3);
    EXPECT_TRUE(beam.IsPulsing());
    EXPECT_NE(Tint(beam), beam.color);

    // Moving the body far to the side takes it out of the beam without destroying it, so the beam
    // has to notice the exit itself.
    ball.GetComponent<Rigidbody2D>()->SetPosition({40.f, 0.f});
    StepSeconds(3 * STEP);
    EXPECT_FALSE(beam.IsPulsing());
    // 0.75 is the resting grey of the own model at level 5; the pulse must not leave its last tint
    // behind.
    EXPECT_EQ(Tint(beam), (Color{0.75f, 0.75f, 0.75f, 0.75f})) << "back to the idle grey";
}

TEST_F(SpecialToolsTest, ABeamOfItsOwnStaysOnWhileTheHelicopterCarries) {
    SelectModel("fullufo");
    PlayerLogic& ufo = Spawn("Rotavos/FULL-TIME UFO");
    UfoBeam& beam = BeamOf(ufo);
    Human& person = Person(5.f);
    Step();
    // The grab is reported directly, so the test doesn't depend on the person reaching the ladder.
    ufo.OnGrab(person);
    ASSERT_TRUE(ufo.IsCarrying());
    GameObject& ball = Ball(beam, 2.f);
    StepSeconds(0.3);
    EXPECT_TRUE(beam.beamEnabled);
    EXPECT_TRUE(beam.beamEffect->ActiveSelf());
    EXPECT_GT(ball.GetComponent<Rigidbody2D>()->Velocity().y, 0.1f);
}

TEST_F(SpecialToolsTest, ABeamAddsNoWeightToWhatCarriesIt) {
    // A big zone with the default density would drag the centre of mass far down the beam.
    // On the UFO the beam hangs on the hull's body, on the vacuum on the head's.
    for (const char* assetPath : {"Rotavos/WILY UFO", "Rotavos/VACUUM ROTAVO"}) {
        SCOPED_TRACE(assetPath);
        PlayerLogic& helicopter = Spawn(assetPath);
        UfoBeam& beam = BeamOf(helicopter);
        // The beam's collider is a zone on another object's body, so the weight has to be checked
        // on the body it is attached to.
        Rigidbody2D* carrier = beam.GetComponent<Collider2D>()->AttachedRigidbody();
        ASSERT_NE(carrier, nullptr);
        EXPECT_LT(carrier->CenterOfMass().Length(), 0.2f) << carrier->gameObject().Name();
        Destroy(helicopter.gameObject());
        Step();
    }
}

TEST_F(SpecialToolsTest, TheTubeHangsAShortHoseWhateverTheLadderLevel) {
    SelectModel("vacuum").Ladder = 5;
    PlayerLogic& vacuum = Spawn("Rotavos/VACUUM ROTAVO");
    VacuumTube& tube = TubeOf(vacuum);
    // Three pieces even at ladder level 5: the upgrade must not lengthen the hose. Fatal, as a
    // different count would make the length check below meaningless.
    ASSERT_EQ(tube.pieces.size(), 3u);
    EXPECT_EQ(tube.positions.size(), 5u);
    EXPECT_EQ(vacuum.ladderParent->transform().ChildCount(), 0) << "the tube replaces the ladder";
    EXPECT_TRUE(tube.head->CompareTag(Constants::TAG_LADDER)) << "people grab the head";
    EXPECT_EQ(tube.beam.Get(), tube.head->GetComponentInChildren<UfoBeam>());
    // The hose needs a moment to swing out and hang straight. The expected length is then 3 * 0.3
    // + 0.15 = 1.05.
    StepSeconds(1.0);
    // Pieces 0.3 long, and the head's hinge 0.15 above its middle.
    EXPECT_NEAR(Vector3::Distance(tube.head->transform().Position(), tube.transform().Position()),
                3 * 0.3f + 0.15f, 0.05f);
}

TEST_F(SpecialToolsTest, SuctionStopsWhileSomeoneHoldsOnAndResumesAfterTheSaveOrALetGo) {
    SelectModel("vacuum");
    PlayerLogic& vacuum = Spawn("Rotavos/VACUUM ROTAVO");
    VacuumTube& tube = TubeOf(vacuum);
    UfoBeam& beam = *tube.beam;
    auto* look = tube.head->GetComponent<Animator>();
    // The tube's flag, the beam's switch and the head's animation have to agree; the animation
    // parameter is the inverse of the other two.
    auto expectSucking = [&](bool on) {
        EXPECT_EQ(tube.sucking, on);
        EXPECT_EQ(beam.beamEnabled, on);
        EXPECT_EQ(look->GetBool(VacuumTube::GRABBED_PARAMETER), !on);
    };
    StepSeconds(0.5);
    expectSucking(true);

    struct Case {
        const char* name;
        bool save;
    };
    for (const Case& c : {Case{"let go", false}, Case{"saved", true}}) {
        SCOPED_TRACE(c.name);
        // Hanging free under the head, the person is sucked up until they grab it.
        Human& person = MakePerson(tube.head->transform().Position().XY() - Vector2(0.f, 2.f));
        // The suction itself has to bring the person up, within 240 frames at most. The assertion
        // below ends the test if nobody has grabbed the head by then.
        for (int frame = 0; frame < 240 && !vacuum.IsCarrying(); ++frame) Step();
        ASSERT_TRUE(vacuum.IsCarrying());
        EXPECT_EQ(person.state, Human::HumanState::GRAB);
        // The tube learns of the grab on the next frame, so its flags are only checked after this
        // step.
        Step();
        expectSucking(false);
        // The switches change at once, but the visible effect is given 0.3 s to go, and 0.1 s to
        // come back further down.
        StepSeconds(0.3);
        EXPECT_TRUE(beam.beamEffect && !beam.beamEffect->ActiveSelf()) << "the beam is hidden";

        if (c.save) {
            // The helicopter is told of the save itself, so one step is enough here, against two
            // when the person lets go.
            vacuum.OnSave(person);
            Step();
        } else {
            person.LetGo();
            Step(2);  // the person notices first, then the tube
        }
        expectSucking(true);
        StepSeconds(0.1);
        EXPECT_TRUE(beam.beamEffect->ActiveSelf());
        // The second round needs an empty head and nobody else in the suction.
        Destroy(person.gameObject());
        Step();
    }
}

TEST_F(SpecialToolsTest, EveryModelRaisesDustFromDecksAndWaterAndSplashesWhenOilStallsIt) {
    struct Surface {
        const char* name;
        // Builds the surface with its top at the given height, so the same checks run over a deck
        // and over water.
        GameObject& (*make)(float top);
    };
    for (const Template* model : Templates::LoadAll("Rotavos")) {
        for (const Surface& surface :
             {Surface{"deck", &MakeGround}, Surface{"sea", &MakeSeaZone}}) {
            SCOPED_TRACE(model->AssetPath() + " over the " + surface.name);
            GameObject& below = surface.make(-2.f);
            PlayerLogic& helicopter = Spawn(model->AssetPath().c_str());
            auto* rotor = helicopter.gameObject().GetComponentInChildren<RaycastWindParticles>();
            ASSERT_NE(rotor, nullptr);
            Step();
            // Two units over the surface: half of the dust it raises touching it.
            ASSERT_NE(rotor->particleInstance.Get(), nullptr);
            // The rate grows with closeness: (minDistance - height) * emissionRate. With a
            // minDistance of 4, a height of 2 gives 2 * emissionRate, half of the 4 * emissionRate
            // at the surface.
            EXPECT_NEAR(rotor->particleInstance->emissionRate,
                        (rotor->minDistance - 2.f) * rotor->emissionRate, 1.f);
            EXPECT_NEAR(rotor->particleInstance->transform().Position().y, -2.f, 0.01f);

            GameObject& jet = GameObject::Create(scene(), "OilJet");
            jet.transform().SetPosition({0.f, 3.f});
            // The hit is delivered by hand, so the jet needs no particles of its own, only a
            // position for the splash to come from.
            helicopter.OnParticleCollision(jet);
            EXPECT_EQ(CountNamed("OilSplash"), 1);
            EXPECT_EQ(helicopter.state, PlayerLogic::PlayerState::STALLING);
            // The dust is an object of its own and is destroyed by name here, as are the surface
            // and the jet; otherwise they would still be there for the next model.
            for (GameObject* made :
                 {&below, &jet, &helicopter.gameObject(), &rotor->particleInstance->gameObject()})
                Destroy(*made);
            // The count of exactly one splash in the next round only holds if this one is gone.
            StepSeconds(1.5);  // the splash has died out
            EXPECT_EQ(CountNamed("OilSplash"), 0);
        }
    }
}

}  // namespace
}  // namespace rotavo::test
