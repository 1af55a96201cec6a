/*
 * Exercises what hangs below a helicopter: the ladder of hinged rungs, the separate external
 * ladder, and the winch with its rope and hook. The ladder level has to be set on the selected
 * model before the helicopter is spawned, because the chain is built to that level. The winch is
 * driven through isActionActive of the control scheme, and its pieces, extendState and hook are
 * read after stepping frames. The hook's own grabbing is tested apart from a helicopter, with
 * collisions made by hand.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "helicopter/ExternalLadder.h"
#include "helicopter/HangingLadder.h"
#include "helicopter/HelicopterTest.h"
#include "helicopter/WinchHead.h"
#include "helicopter/WinchHook.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "progress/Constants.h"
#include "rescue/RescueFixtures.h"
#include "support/TemplateInstance.h"

namespace rotavo::test {
namespace {

using namespace platform;
using Winch = WinchHook::WinchState;

class LadderAndWinchTest : public HelicopterTest {
protected:
    // A model's template at the origin, after its first frame.
    PlayerLogic& Spawn(const char* assetPath) {
        PlayerLogic& helicopter = TemplateInstance<PlayerLogic>(assetPath, Vector3());
        Step();
        return helicopter;
    }
    // Rungs come in child order from the top down, so back() is the lowest rung.
    static std::vector<GameObject*> Rungs(const PlayerLogic& helicopter) {
        std::vector<GameObject*> rungs;
        for (Transform* rung : helicopter.ladderParent->transform().Children())
            rungs.push_back(&rung->gameObject());
        return rungs;
    }
    // The model must have a winch, as the result of the search is dereferenced.
    static WinchHook& WinchOf(const PlayerLogic& helicopter) {
        return *helicopter.gameObject().GetComponentInChildren<WinchHook>();
    }
};

// One pairing of the selected model with the spawned one; ropePieces is read only when rungs is 0.
struct ChainCase {
    const char* name;
    const char* selected;
    const char* assetPath;
    int rungs;  // of the hanging ladder; 0 for a model with a winch
    int ropePieces;
};

class ChainLengthTest : public LadderAndWinchTest,
                        public ::testing::WithParamInterface<ChainCase> {};

// Ladder and rope both start from five pieces and gain one per level of the selected model. At
// level 3 the model's own chain gets 5 + 3 = 8, while another model's stays at 5.
TEST_P(ChainLengthTest, LadderUpgradesLengthenOnlyTheSelectedModelsChain) {
    const ChainCase& c = GetParam();
    SelectModel(c.selected).Ladder = 3;
    PlayerLogic& helicopter = Spawn(c.assetPath);
    if (c.rungs > 0) {
        std::vector<GameObject*> rungs = Rungs(helicopter);
        ASSERT_EQ(static_cast<int>(rungs.size()), c.rungs);
        for (GameObject* rung : rungs)
            EXPECT_EQ(rung->CompareTag(Constants::TAG_LADDER), rung == rungs.back())
                << "only the last rung is grabbed";
        float top = helicopter.ladderParent->transform().Position().y;
        // A rung's position is its middle, so half a spacing is taken off to reach the lower end:
        // eight rungs measure 8 * 0.25 = 2 units.
        float bottom = rungs.back()->transform().Position().y - HangingLadder::RUNG_SPACING / 2.f;
        EXPECT_NEAR(top - bottom, 0.25f * static_cast<float>(c.rungs), 1e-4f);
        EXPECT_NE(helicopter.firstLadderJoint.Get(), nullptr);
    } else {
        EXPECT_EQ(helicopter.ladderParent->transform().ChildCount(), 0)
            << "the winch replaces the ladder";
        WinchHook& winch = WinchOf(helicopter);
        EXPECT_EQ(static_cast<int>(winch.pieces.size()), c.ropePieces);
        // The rope's line has two points more than it has pieces, so 8 pieces give 10 positions.
        EXPECT_EQ(static_cast<int>(winch.positions.size()), c.ropePieces + 2);
        EXPECT_TRUE(winch.head->CompareTag(Constants::TAG_LADDER));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Models, ChainLengthTest,
    ::testing::Values(ChainCase{"OwnLadder", "starter", "Rotavos/STARTER", 8, 0},
                      ChainCase{"OtherModelsWinch", "starter", "Rotavos/RESCUE", 0, 5},
                      ChainCase{"OwnWinch", "basic", "Rotavos/RESCUE", 0, 8},
                      ChainCase{"OtherModelsLadder", "basic", "Rotavos/STARTER", 5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Level n gives 5 + n rungs of 0.25 units, so level 3 gives 8 rungs and 2 units.
TEST_F(LadderAndWinchTest, EveryLadderLevelAddsARungAndAQuarterUnitOfLadder) {
    struct Case {
        int level;
        int rungs;
        float length;
    } cases[] = {{0, 5, 1.25f}, {1, 6, 1.5f}, {3, 8, 2.f}, {5, 10, 2.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("ladder level " + std::to_string(c.level));
        SelectModel("starter").Ladder = c.level;
        PlayerLogic& helicopter = Spawn("Rotavos/STARTER");
        std::vector<GameObject*> rungs = Rungs(helicopter);
        ASSERT_EQ(static_cast<int>(rungs.size()), c.rungs);
        // Hung a while from a helicopter held still: the hinges keep it as long as it was built.
        BodyOf(helicopter).SetIsKinematic(true);
        Step(60);
        Vector2 top = helicopter.ladderParent->transform().Position().XY();
        // Measured through the last rung's transform, so a tilted rung is followed to its real
        // end.
        Vector2 bottom = rungs.back()->transform().TransformPoint(HangingLadder::RUNG_BOTTOM).XY();
        EXPECT_NEAR(Vector2::Distance(top, bottom), c.length, 0.02f);
        // The helicopter is removed and a frame run so that the next level starts without the old
        // chain in the scene.
        Destroy(helicopter.gameObject());
        Step();
    }
}

// At level 1 the sled gets 5 + 1 = 6 pieces, parented to the ExternalLadder's own object, and the
// usual ladder parent stays empty.
TEST_F(LadderAndWinchTest, AnExternalLadderHangsFromItsOwnPlaceInsteadOfTheHelicoptersLadder) {
    SelectModel("santasled").Ladder = 1;
    PlayerLogic& sled = Spawn("Rotavos/SANTA'S SLED");
    EXPECT_EQ(sled.ladderParent->transform().ChildCount(), 0);
    auto* ladder = sled.gameObject().GetComponentInChildren<ExternalLadder>();
    ASSERT_NE(ladder, nullptr);
    ASSERT_EQ(ladder->ladderPieces.size(), 6u);
    EXPECT_TRUE(ladder->ladderPieces.back()->CompareTag(Constants::TAG_LADDER));
    EXPECT_EQ(ladder->ladderPieces.front()->transform().Parent(), &ladder->transform());
}

TEST_F(LadderAndWinchTest, TheRopeLetsOutWhileTheActionLastsAndTakesItselfInOtherwise) {
    PlayerLogic& helicopter = Spawn("Rotavos/RESCUE");
    WinchHook& winch = WinchOf(helicopter);
    StepSeconds(1.0);
    EXPECT_EQ(winch.extendState, 0.f) << "it starts out and reels in at speed 1";
    EXPECT_EQ(winch.state, Winch::REELING_IN);
    EXPECT_EQ(winch.pieces.size(), 1u) << "never shorter than a tenth: half of one of five pieces";

    SchemeOf(helicopter).isActionActive = true;
    // Half a second of reeling moves extendState by half, in either direction; the tolerance
    // leaves a little slack for the frame on which the change is seen.
    StepSeconds(0.5);
    EXPECT_EQ(winch.state, Winch::REELING_OUT);
    EXPECT_NEAR(winch.extendState, 0.5f, 0.02f);
    StepSeconds(0.5);
    EXPECT_NEAR(winch.extendState, 1.f, 0.02f);
    EXPECT_EQ(winch.pieces.size(), 5u);

    SchemeOf(helicopter).isActionActive = false;
    StepSeconds(0.5);
    EXPECT_EQ(winch.state, Winch::REELING_IN);
    EXPECT_NEAR(winch.extendState, 0.5f, 0.02f);
    // The extra 0.05 seconds outlasts the tolerance above, so extendState must have stopped at
    // exactly 0 and not run below it.
    StepSeconds(0.55);
    EXPECT_EQ(winch.extendState, 0.f);
}

TEST_F(LadderAndWinchTest, ALongRopeKeepsItsPiecesTogetherReeledInAndOut) {
    SelectModel("basic").Ladder = 5;
    PlayerLogic& helicopter = Spawn("Rotavos/RESCUE");
    BodyOf(helicopter).SetIsKinematic(true);
    WinchHook& winch = WinchOf(helicopter);
    ASSERT_EQ(winch.pieces.size(), 10u);
    const float pieceLength = 0.25f;
    const float hookBelowRope = 0.14f;  // the hook's hinge sits this far above its centre
    struct Case {
        const char* name;
        bool action;
        float extend;
        size_t pieces;
    };
    // The extend value is the share of the rope that hangs out. Reeled in it is 0.1 and not 0, the
    // least length the rope keeps, so the hook hangs 0.25 * 10 * 0.1 + 0.14 = 0.39 units down; let
    // out it hangs 2.5 + 0.14 = 2.64.
    for (const Case& c : {Case{"reeled in", false, 0.1f, 1}, Case{"let out", true, 1.f, 10},
                          Case{"reeled in again", false, 0.1f, 1}}) {
        SCOPED_TRACE(c.name);
        SchemeOf(helicopter).isActionActive = c.action;
        StepSeconds(3.0);  // the full travel and time to settle
        ASSERT_EQ(winch.pieces.size(), c.pieces);
        // Starts at the second piece to compare neighbours; with a single piece left there is no
        // pair to check.
        for (size_t i = 1; i < winch.pieces.size(); ++i)
            EXPECT_NEAR(Vector3::Distance(winch.pieces[i]->transform().Position(),
                                          winch.pieces[i - 1]->transform().Position()),
                        pieceLength, 0.01f)
                << "pieces " << i - 1 << " and " << i;
        float hanging =
            Vector3::Distance(winch.head->transform().Position(), winch.transform().Position());
        EXPECT_NEAR(hanging, pieceLength * 10.f * c.extend + hookBelowRope, 0.05f);
    }
}

TEST_F(LadderAndWinchTest, ReelingChangesTheRopeAtItsEndAndKeepsTheHookOnIt) {
    SelectModel("basic").Ladder = 5;
    PlayerLogic& helicopter = Spawn("Rotavos/RESCUE");
    BodyOf(helicopter).SetIsKinematic(true);
    WinchHook& winch = WinchOf(helicopter);
    const float pieceLength = 0.25f;
    const float pieceMass = 0.05f;
    // The first piece is remembered by address, to show that it survives the whole travel while
    // pieces come and go at the other end.
    const GameObject* top = winch.pieces.front().Get();
    // Every frame of a full travel in, then out, with a swing to keep the rope moving.
    for (bool action : {false, true}) {
        SchemeOf(helicopter).isActionActive = action;
        // Stops after the first failing frame, so that one break is not reported again for the
        // rest of the travel.
        for (int frame = 0; frame < 70 && !HasFailure(); ++frame) {
            BodyOf(helicopter).SetVelocity({frame % 40 < 20 ? 2.f : -2.f, 0.f});
            Step();
            SCOPED_TRACE(testing::Message()
                         << (action ? "out" : "in") << ", extendState " << winch.extendState);
            float length = 10.f * std::max(winch.extendState, WinchHook::MIN_EXTEND);
            // The rope needs a piece for each quarter unit it has begun: a length of 4.3 pieces
            // needs 5. The small subtraction keeps a rounding error from adding one, so 5.0004
            // also gives 5.
            size_t needed = static_cast<size_t>(std::ceil(length - 1e-3f));
            ASSERT_EQ(winch.pieces.size(), needed);
            EXPECT_EQ(winch.positions.size(), needed + 2);
            EXPECT_EQ(winch.pieces.front().Get(), top) << "the rope is changed at its end";
            // Walks down the chain from the helicopter's body: each piece's hinge must hold on to
            // the body directly above it. The pointer ends at the last piece, which the hook is
            // then checked against.
            const Rigidbody2D* above = &BodyOf(helicopter);
            float ropeMass = 0.f;
            for (const Ref<GameObject>& piece : winch.pieces) {
                const auto* hinge = piece->GetComponent<HingeJoint2D>();
                EXPECT_EQ(hinge->ConnectedBody(), above);
                EXPECT_TRUE(hinge->IsSimulated());
                above = piece->GetComponent<Rigidbody2D>();
                ropeMass += above->Mass();
            }
            // The pieces left share the mass of a full rope, 10 * 0.05 = 0.5, however few they
            // are.
            EXPECT_NEAR(ropeMass, 10 * pieceMass, 1e-4f) << "the rope taken in weighs as before";
            const auto* hook = winch.head->GetComponent<HingeJoint2D>();
            EXPECT_EQ(hook->ConnectedBody(), above) << "the hook hangs from the last piece";
            EXPECT_TRUE(hook->IsSimulated());
            // One hinge for each piece and one for the hook.
            EXPECT_EQ(winch.gameObject().GetComponentsInChildren<HingeJoint2D>().size(), needed + 1)
                << "a piece taken in is gone with its hinge";
            // The hook follows its hinge as the rope moves, a frame or two behind, and is
            // never left hanging where a piece was.
            Vector3 held = above->transform().TransformPoint(hook->ConnectedAnchor());
            Vector3 holding = winch.head->transform().TransformPoint(hook->Anchor());
            // Half a piece is 0.125 units: enough for the lag, but too little for a hook left a
            // whole piece away.
            EXPECT_LT(Vector3::Distance(holding, held), pieceLength / 2.f);
        }
    }
}

// Tests WinchHead without a helicopter. The hook is kinematic at (0, 3) and the things to catch
// start at (4, 0), apart from it, so contacts come from Touch and not from the simulation.
class WinchHeadTest : public HelicopterTest {
protected:
    WinchHeadTest() : hookObject(GameObject::Create(scene(), "Hook")) {
        hookObject.transform().SetPosition({0.f, 3.f});
        hookObject.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        hookObject.AddComponent<CircleCollider2D>();
        hook = &hookObject.AddComponent<WinchHead>();
    }

    GameObject& Thing(const char* name, Vector2 size, bool withBody = true) {
        GameObject& thing = GameObject::Create(scene(), name);
        thing.transform().SetPosition({4.f, 0.f});
        // Without gravity the thing stays where it was put, which keeps the expected anchors easy
        // to work out.
        if (withBody) thing.AddComponent<Rigidbody2D>().SetGravityScale(0.f);
        thing.AddComponent<BoxCollider2D>().SetSize(size);
        return thing;
    }
    // Calls the hook's collision handler directly with a single contact in world space. The span
    // refers to the local point, so the collision is good only for the length of the call.
    void Touch(GameObject& thing, Vector2 at) {
        ContactPoint2D point;
        point.point = at;
        Collision2D collision{*thing.GetComponent<Collider2D>(),
                              *hookObject.GetComponent<Collider2D>(),
                              thing.GetComponent<Rigidbody2D>(),
                              hookObject.GetComponent<Rigidbody2D>(),
                              Vector2(),
                              std::span<const ContactPoint2D>(&point, 1)};
        hook->OnCollisionEnter2D(collision);
    }

    GameObject& hookObject;
    WinchHead* hook = nullptr;
};

// The same world point (5, 0.5) is used for both things at (4, 0). The crate is held at the
// difference, (1, 0.5), and the ball at (0, 0).
TEST_F(WinchHeadTest, ALargeBodyIsHeldWhereItWasTouchedASmallOneByItsCentre) {
    struct Catch {
        const char* name;
        Vector2 size;
        Vector2 connectedAnchor;  // in the caught body's own space
    };
    for (const Catch& c :
         {Catch{"Crate", {3.f, 1.f}, {1.f, 0.5f}}, Catch{"Ball", {0.5f, 0.5f}, {}}}) {
        GameObject& thing = Thing(c.name, c.size);
        Step();
        // Puts the hook past its grab delay, since a new or just released hook does not catch.
        hook->stateTime = 1.f;
        Touch(thing, {5.f, 0.5f});
        ASSERT_TRUE(hook->IsGrabbed()) << c.name;
        EXPECT_EQ(hook->joint->ConnectedBody(), thing.GetComponent<Rigidbody2D>());
        EXPECT_NEAR(hook->joint->ConnectedAnchor().x, c.connectedAnchor.x, 1e-5f) << c.name;
        EXPECT_NEAR(hook->joint->ConnectedAnchor().y, c.connectedAnchor.y, 1e-5f) << c.name;
        EXPECT_EQ(hook->joint->Anchor().y, WinchHead::HOLD_ANCHOR.y);
        // With automatic configuration on, the joint could replace the anchor that was worked out
        // from the touch.
        EXPECT_FALSE(hook->joint->AutoConfigureConnectedAnchor());
        hook->LetGo();
        EXPECT_FALSE(hook->IsGrabbed());
        EXPECT_EQ(hook->stateTime, 0.f);
        Step();
    }
}

TEST_F(WinchHeadTest, TheHookIgnoresWhatItMustNotHold) {
    hook->ignoredLayers = {"Human"};
    // Awake is run again because the list of layers was set after the component had been added.
    hook->Awake();
    GameObject& person = Thing("Person", {0.4f, 0.9f});
    person.SetLayer(Layers::NameToLayer("Human"));
    GameObject& wall = Thing("Wall", {0.4f, 0.9f}, false);
    GameObject& crate = Thing("Crate", {0.4f, 0.4f});
    Step();
    hook->stateTime = 1.f;
    Touch(person, {});
    Touch(wall, {});
    EXPECT_FALSE(hook->IsGrabbed())
        << "people grab by themselves; a body-less object cannot be held";
    // The limit lies between the two tries: 0.4 is refused, and 0.4 + 0.15 = 0.55 is enough.
    hook->stateTime = 0.4f;
    Touch(crate, {});
    EXPECT_FALSE(hook->IsGrabbed()) << "too soon after creation or a release";
    StepSeconds(0.15);
    Touch(crate, {});
    EXPECT_TRUE(hook->IsGrabbed());
}

TEST_F(LadderAndWinchTest, ANewActionDropsThePersonOnTheHookAndWhatTheHookHolds) {
    PlayerLogic& helicopter = Spawn("Rotavos/RESCUE");
    WinchHook& winch = WinchOf(helicopter);
    // Lets the rope reel in fully first, so that the action set later begins from a winch at rest.
    StepSeconds(1.0);
    Human& person = Person(0.f, -1.f);
    person.gameObject().AddComponent<Rigidbody2D>();
    // The grip is put together by hand, with the person's joint tied to the hook's body; OnGrab
    // then makes the winch note the person.
    FixedJoint2D& grip = person.gameObject().AddComponent<FixedJoint2D>();
    grip.SetConnectedBody(winch.head->GetComponent<Rigidbody2D>());
    person.joint = &grip;
    helicopter.OnGrab(person);
    EXPECT_TRUE(helicopter.IsCarrying());
    EXPECT_EQ(winch.human.Get(), &person);
    GameObject& crate = GameObject::Create(scene(), "Crate");
    crate.AddComponent<Rigidbody2D>();
    FixedJoint2D& hold = winch.head->AddComponent<FixedJoint2D>();
    hold.SetConnectedBody(crate.GetComponent<Rigidbody2D>());
    winch.winchHead->joint = &hold;

    SchemeOf(helicopter).isActionActive = true;
    // The first frame clears the references and the joint components are gone after the second, so
    // the two are checked a frame apart.
    Step();
    EXPECT_EQ(person.joint.Get(), nullptr) << "the person falls off";
    EXPECT_EQ(winch.human.Get(), nullptr);
    EXPECT_FALSE(winch.winchHead->IsGrabbed());
    EXPECT_LT(winch.winchHead->stateTime, WinchHead::GRAB_DELAY) << "and cannot hold again at once";
    Step();
    EXPECT_EQ(winch.head->GetComponent<FixedJoint2D>(), nullptr);
    EXPECT_EQ(person.GetComponent<FixedJoint2D>(), nullptr);
}

TEST_F(LadderAndWinchTest, APersonOnTheHookBlownOffByAnExplosionEndsTheCarryingAFrameLater) {
    PlayerLogic& helicopter = Spawn("Rotavos/RESCUE");
    WinchHook& winch = WinchOf(helicopter);
    SchemeOf(helicopter).isActionActive = true;  // the rope stays out
    // Starts 6 units off, away from the hook while the first second passes.
    Human& person = MakePerson({6.f, 0.f});
    StepSeconds(1.0);
    // Past its grab delay, the person is put against the hook.
    person.transform().SetPosition(winch.head->transform().Position() - Vector3(0.f, 0.3f));
    // The grab comes from stepping the scene and not from a direct OnGrab, so its frame is not
    // fixed; the wait ends after 30 frames at the latest.
    for (int frame = 0; frame < 30 && !helicopter.IsCarrying(); ++frame) Step();
    ASSERT_TRUE(helicopter.IsCarrying());
    EXPECT_EQ(person.state, Human::HumanState::GRAB);
    EXPECT_EQ(winch.human.Get(), &person);

    person.ApplyExplosionEffect();
    EXPECT_TRUE(helicopter.IsCarrying());
    // The helicopter finds out about the loss during its own frame, not from the call above.
    Step();
    EXPECT_FALSE(helicopter.IsCarrying());
    EXPECT_NE(person.state, Human::HumanState::GRAB);
}

// Both people are made before the helicopter's first frame, after which its list holds two. Saving
// one takes that person off the list, so the second is left.
TEST_F(LadderAndWinchTest, CarryingLastsFromAGrabToTheLossOrTheSaveOfAPerson) {
    Human& first = Person(-3.f);
    Human& second = Person(3.f);
    PlayerLogic& helicopter = MakeHelicopter({}, RigidbodyType2D::Kinematic);
    Step();
    ASSERT_EQ(helicopter.humans.size(), 2u);
    helicopter.OnGrab(first);
    EXPECT_TRUE(helicopter.IsCarrying()) << "a helicopter without a winch only records the grab";
    helicopter.OnLooseGrip(first);
    EXPECT_FALSE(helicopter.IsCarrying());

    helicopter.OnGrab(first);
    helicopter.OnGrab(second);
    helicopter.OnSave(first);
    EXPECT_FALSE(helicopter.IsCarrying()) << "one flag, not a count";
    ASSERT_EQ(helicopter.humans.size(), 1u);
    EXPECT_EQ(helicopter.humans[0].Get(), &second);
}

}  // namespace
}  // namespace rotavo::test
