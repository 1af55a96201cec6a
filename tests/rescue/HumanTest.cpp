/*
 * Checks a person waiting for rescue: how the helicopter's distance sets its state and facing, how
 * it takes hold of the ladder and is shaken off, when it screams or gurgles, and which look it
 * wears. Most tests build the person with MakePerson, change its fields or body, step frames and
 * read its public state. What belongs to the start, such as the look table, must be changed before
 * the first Step. Movement and contacts follow physics steps, which come less often than frames,
 * so several tests step more than once.
 */
#include <gtest/gtest.h>

#include "frontend/SpeechBubble.h"
#include "frontend/Talker.h"
#include "hazards/EffectReceiver.h"
#include "helicopter/HelicopterTest.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Logger.h"
#include "platform/localization/Localization.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/Constants.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"
#include "rescue/RescueFixtures.h"
#include "support/SeasonSwitch.h"

namespace rotavo::test {
namespace {

using namespace platform;
using State = Human::HumanState;

class HumanTest : public HelicopterTest {
protected:
    // Frames are shorter than physics steps: runs frames until one physics step has passed.
    void StepPhysicsOnce() {
        // FixedElapsed changes only when a physics step runs, so comparing the two floating-point
        // values exactly is enough here.
        const double before = Time::FixedElapsed();
        do Step();
        while (Time::FixedElapsed() == before);
    }

    // A helicopter held in the air with a "Ladder"-tagged rung hanging under it.
    PlayerLogic& HelicopterWithRung(Vector2 position) {
        // A kinematic body does not fall, so the helicopter stays where it is put without being
        // flown.
        PlayerLogic& helicopter = MakeHelicopter(position, RigidbodyType2D::Kinematic);
        GameObject& rung = GameObject::Create(scene(), "Rung", &helicopter.transform());
        rung.SetTag(Constants::TAG_LADDER);
        rung.transform().SetLocalPosition({0.f, -4.f});
        // The rung needs a body of its own, because the person's joint is attached to that one and
        // not to the helicopter's.
        rung.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        rung.AddComponent<BoxCollider2D>().SetSize({0.6f, 0.2f});
        return helicopter;
    }

    // Drops a person onto the rung from high enough to have been falling for more than the
    // grab delay.
    Human& PersonOnTheHook(PlayerLogic& helicopter) {
        Vector3 rung = helicopter.transform().Find("Rung")->Position();
        Human& person = MakePerson({rung.x, rung.y + 2.5f});
        // Gives up after 120 frames and returns the person whether it holds on or not, so callers
        // assert GRAB before they go on.
        for (int frame = 0; frame < 120 && person.state != State::GRAB; ++frame) Step();
        return person;
    }
};

TEST_F(HumanTest, DistanceToTheHelicopterDecidesBetweenStandingCoverAndCalling) {
    struct Case {
        float distance;
        State state;
        bool calls;
    };
    // The cases sit on both sides of each limit, and the limits themselves are outside: at 10 the
    // person does not call yet, at 9.99 it does; at 7 it still stands, at 6.99 it takes cover.
    for (Case c : {Case{12.f, State::IDLE, false}, Case{10.f, State::IDLE, false},
                   Case{9.99f, State::IDLE, true}, Case{7.f, State::IDLE, true},
                   Case{6.99f, State::COVER, true}, Case{2.f, State::COVER, true}}) {
        SCOPED_TRACE(c.distance);
        MakeGround(0.f);
        // The scaled box is 0.85 high, so at 0.45 its lower edge is 0.025 above the floor and the
        // person only has to settle. The marker is at the same height, which makes its x the
        // distance.
        Human& person = MakePerson({0.f, 0.45f});
        Marker(Constants::TAG_PLAYER, c.distance, 0.45f);
        Step(30);
        ASSERT_TRUE(person.grounded);
        EXPECT_EQ(person.state, c.state);
        // The call countdown only runs while the helicopter is within calling distance.
        const float before = person.yellCounter;
        Step(10);
        EXPECT_EQ(person.yellCounter < before, c.calls);
        // Destroying changes the scene's list of roots, so the loop goes over a copy. The camera
        // is kept for the next case.
        for (GameObject* root : std::vector<GameObject*>(scene().Roots()))
            if (root->Name() != "Main Camera") platform::Destroy(*root);
        // A frame between the cases, so that the old floor and marker are gone before new ones are
        // made.
        Step();
    }
}

TEST_F(HumanTest, PeopleFaceTheHelicopterAndLeftWhenRightUnderIt) {
    MakeGround(0.f);
    Human& person = MakePerson({0.f, 0.45f});
    GameObject& helicopter = Marker(Constants::TAG_PLAYER, 0.f, 4.f);
    Step(5);
    // Facing is the sign of the x scale: -5 looks left and 5 looks right. The helicopter straight
    // above is the tie, and the tie goes to the left.
    EXPECT_EQ(person.transform().LocalScale().x, -5.f) << "same x: faces left";
    helicopter.transform().SetPosition({3.f, 4.f});
    Step(2);
    EXPECT_EQ(person.transform().LocalScale().x, 5.f);
    // Turning mirrors x only; a negative y would put the person on its head.
    EXPECT_EQ(person.transform().LocalScale().y, 5.f);
}

TEST_F(HumanTest, WithoutAHelicopterAPersonNeitherTurnsNorChangesState) {
    MakeGround(0.f);
    Human& person = MakePerson({0.f, 3.f});
    Step(60);
    EXPECT_EQ(person.state, State::IDLE) << "falling, but nobody to be seen by";
    // Still the scale that MakePerson gave it, so nothing has turned it.
    EXPECT_EQ(person.transform().LocalScale().x, 5.f);
}

TEST_F(HumanTest, ThePersonInTheAirRuns) {
    // At 20 units the helicopter is too far away for cover or calling, so RUN can only come from
    // being in the air. There is no floor in this test.
    Marker(Constants::TAG_PLAYER, 20.f, 0.f);
    Human& person = MakePerson({0.f, 3.f});
    Step(3);
    EXPECT_EQ(person.state, State::RUN);
}

TEST_F(HumanTest, GripStrengthGrowsWithTheLadderLevel) {
    // A reference into the global player state: what is written to it below is what the person
    // reads.
    Rotavo& model = GlobalPlayerState::Instance().SelectedRotavo();
    Human& person = MakePerson({0.f, 0.f});
    for (int ladder = 0; ladder <= 5; ++ladder) {
        model.Ladder = ladder;
        // The force is worked out at each call, so no frame is needed after the change. Level 2,
        // for example, gives 5400 + 2 * 1800 = 9000.
        EXPECT_FLOAT_EQ(person.GrabBreakForce(), 5400.f + 1800.f * static_cast<float>(ladder));
    }
}

TEST_F(HumanTest, AGrabMakesTheHelicopterSayASloganInItsBubbleAndAReportedHurtAnApology) {
    PlayerLogic& helicopter = HelicopterWithRung({0.f, 8.f});
    auto& talker = helicopter.gameObject().AddComponent<Talker>();
    // The bubble is part of a separate object, not a child of the helicopter, and is told by its
    // fields which box and text to use.
    GameObject& hud = GameObject::Create(scene(), "Speech");
    auto& bubble = hud.AddComponent<SpeechBubble>();
    GameObject& box = GameObject::Create(scene(), "Bubble", &hud.transform());
    auto& boxRect = box.AddComponent<ui::RectTransform>();
    bubble.bubble = &box;
    bubble.text = &box.AddComponent<ui::Text>();
    Human& person = PersonOnTheHook(helicopter);
    ASSERT_EQ(person.state, State::GRAB);
    // The line can be any from its list, so each key is tried; what is compared is the localized
    // text, not the key.
    auto said = [&](const std::vector<std::string>& keys) {
        for (const std::string& key : keys)
            if (talker.Saying() == Localization::Get(key)) return true;
        return false;
    };
    EXPECT_TRUE(said(Constants::slogans)) << talker.Saying();
    // The line is set during the grab, but the bubble takes it over in a frame of its own.
    Step();
    EXPECT_TRUE(box.ActiveSelf()) << "the HUD's bubble shows the line";
    EXPECT_EQ(bubble.text->text, talker.Saying());
    // Both values are fractions of the screen height counted from the bottom, so the greater one
    // is higher up.
    EXPECT_GT(boxRect.anchorMin.y,
              camera->WorldToViewportPoint(helicopter.transform().Position()).y)
        << "above the helicopter";
    // The report is made directly, without hurting the person. The apology replaces the slogan at
    // once, with no frame in between.
    helicopter.OnPersonDamage(person);
    EXPECT_TRUE(said(Constants::sorries)) << talker.Saying();
    // A tenth of a second longer than the line lasts, so that the bubble has had frames in which
    // to close.
    StepSeconds(talker.SecondsLeft() + 0.1);
    EXPECT_FALSE(box.ActiveSelf()) << "hidden once the helicopter is quiet";
}

TEST_F(HumanTest, APersonTouchingTheRungHoldsOnWithABreakableJointAndTheHelicopterCarries) {
    // Set before the grab, because the joint gets its break force when it is made: 9000 for level
    // 2.
    GlobalPlayerState::Instance().SelectedRotavo().Ladder = 2;
    PlayerLogic& helicopter = HelicopterWithRung({0.f, 8.f});
    Human& person = PersonOnTheHook(helicopter);
    ASSERT_EQ(person.state, State::GRAB);
    ASSERT_TRUE(person.joint);
    EXPECT_FLOAT_EQ(person.joint->BreakForce(), 9000.f);
    EXPECT_EQ(person.joint->ConnectedBody(),
              helicopter.transform().Find("Rung")->gameObject().GetComponent<Rigidbody2D>());
    EXPECT_TRUE(helicopter.IsCarrying());
    // A waiting person is kept upright by a frozen rotation; the grab lifts that.
    EXPECT_FALSE(person.GetComponent<Rigidbody2D>()->FreezeRotation()) << "swings with the rung";
    // Having taken hold is not enough: the joint must also carry the person for a while without
    // breaking.
    Step(50);
    EXPECT_EQ(person.state, State::GRAB);
    EXPECT_LT(Vector3::Distance(person.transform().Position(),
                                helicopter.transform().Find("Rung")->Position()),
              0.5f)
        << "hangs from the rung";
}

TEST_F(HumanTest, AnExplosionShakesThePersonOffAndTheHelicopterStopsCarryingAFrameLater) {
    PlayerLogic& helicopter = HelicopterWithRung({0.f, 8.f});
    Human& person = PersonOnTheHook(helicopter);
    ASSERT_EQ(person.state, State::GRAB);

    EffectReceiver::Send(person.gameObject(), EffectMessage::EXPLOSION);
    // The joint is gone as soon as the message is sent, while the person's state and the
    // helicopter's load are read only after the next frame.
    EXPECT_FALSE(person.joint);
    Step();
    EXPECT_EQ(person.state, State::IDLE);
    EXPECT_FALSE(helicopter.IsCarrying());
    EXPECT_TRUE(person.GetComponent<Rigidbody2D>()->FreezeRotation()) << "upright again";
    // The swing may have left the person tilted, so letting go also has to turn it back to zero
    // before the rotation is frozen again.
    EXPECT_FLOAT_EQ(person.transform().Rotation(), 0.f);

    // Torn off right next to the rung, the person cannot take hold again at once.
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        EXPECT_NE(person.state, State::GRAB);
    }
}

TEST_F(HumanTest, TheSawbladeTearsTheClothesAndMakesThePersonScreamOnlyOffCooldown) {
    Human& person = MakePerson({0.f, 0.f});
    // MakePerson creates the rags as an active child; they are hidden by the time the person's
    // first frame is over.
    Step();
    GameObject& rags = person.transform().Find(Human::SAWBLADE_RAGS)->gameObject();
    EXPECT_FALSE(rags.ActiveSelf());
    person.ApplySawbladeEffect();
    EXPECT_TRUE(rags.ActiveSelf());
    EXPECT_EQ(person.soundState, Human::SoundState::SCREAMING);
    // No frame runs between the effect and this check, so the cooldown is still at its full 10 s.
    EXPECT_FLOAT_EQ(person.screamCooldownTimer, 10.f);
    // A value other than 10 shows the difference: a second scream would set the timer back to 10.
    person.screamCooldownTimer = 4.f;
    person.ApplySawbladeEffect();
    EXPECT_FLOAT_EQ(person.screamCooldownTimer, 4.f) << "still cooling down";
}

TEST_F(HumanTest, PeopleScreamWhenFlungFastHeldOnlyWhenVeryFastNeverInTheWater) {
    struct Case {
        float speed;
        bool held;
        bool inWater;
        bool screams;
    };
    float x = 0.f;
    // The limit is between 14 and 16 for a held person and between 6 and 8 for a free one. The
    // last case is fast enough for either, so only the water can be what keeps it quiet.
    for (Case c : {Case{16.f, true, false, true}, Case{14.f, true, false, false},
                   Case{8.f, false, false, true}, Case{6.f, false, false, false},
                   Case{16.f, false, true, false}}) {
        SCOPED_TRACE(testing::Message()
                     << c.speed << (c.held ? " held" : "") << (c.inWater ? " in water" : ""));
        // People from earlier cases stay in the scene, so each new one starts 10 units further
        // along.
        Human& person = MakePerson({x += 10.f, 0.f});
        auto& body = *person.GetComponent<Rigidbody2D>();
        body.SetGravityScale(0.f);
        Step();
        // Set by hand after the first frame, as this test has no sea that could do it.
        person.submerged = c.inWater;
        if (c.held) person.Grab();
        // The speed comes last, right before the physics step that judges it, so that neither the
        // first frame nor the grab can alter it.
        body.SetVelocity({c.speed, 0.f});
        StepPhysicsOnce();
        EXPECT_EQ(person.soundState == Human::SoundState::SCREAMING, c.screams);
        if (!c.screams) continue;
        // Not again until the cooldown is over.
        person.soundState = Human::SoundState::QUIET;
        // Set once more so that the speed is again enough for a scream and only the cooldown can
        // prevent it.
        body.SetVelocity({c.speed, 0.f});
        StepPhysicsOnce();
        EXPECT_EQ(person.soundState, Human::SoundState::QUIET);
        // The first scream set the timer to 10 s and only a moment has passed since.
        EXPECT_GT(person.screamCooldownTimer, 9.9f);
    }
}

TEST_F(HumanTest, APersonWithItsHeadUnderWaterGurglesUntilItComesUp) {
    // The head is 0.072 * 5 = 0.36 above the centre, so here it is at -0.64, well below the
    // surface at 0.
    Human& person = MakePerson({0.f, -1.f});
    // The clip goes into the look table before the first Step, when the person takes its look from
    // it.
    person.humanData.front().drownClips = {platform::SoundRef("Drown1")};
    auto& body = *person.GetComponent<Rigidbody2D>();
    // Without gravity the person stays at the depth where the test puts it.
    body.SetGravityScale(0.f);
    MakeSeaZone(0.f);
    // Water is noticed through trigger contacts, which need a physics step, so a single frame
    // might not be enough.
    Step(6);
    ASSERT_TRUE(person.submerged);
    EXPECT_TRUE(person.headSubmerged);
    EXPECT_EQ(person.soundState, Human::SoundState::DROWNING);
    StepSeconds(3.0);
    EXPECT_TRUE(person.screamAudioSource->IsPlaying()) << "clip after clip";

    // The head is now at 0.26, above the surface, while the box still reaches from -0.525 to 0.325
    // and so touches the water.
    body.SetPosition({0.f, -0.1f});
    Step(6);
    EXPECT_TRUE(person.submerged) << "the body is still in the water";
    EXPECT_FALSE(person.headSubmerged);
    EXPECT_EQ(person.soundState, Human::SoundState::QUIET);
    EXPECT_FALSE(person.screamAudioSource->IsPlaying());
}

// Publishes its flag the way the date-range switch does.
TEST_F(HumanTest, TheSeasonalLookOnlyWhileASwitchAmongTheChildrenIsActive) {
    Human::HumanData basic;
    basic.spriteSheetName = "BasicGreen";
    basic.appearsInLevels = {LevelConfig::Level::OIL_RIG};
    Human::HumanData santa;
    santa.type = Human::HumanType::CHRISTMAS_SANTA;
    santa.spriteSheetName = "Santa";
    santa.appearsInLevels = {LevelConfig::Level::OIL_RIG};
    for (bool season : {true, false}) {
        // The look is drawn from the table, so one person could get the expected look by luck;
        // five make that unlikely.
        for (int i = 0; i < 5; ++i) {
            Human& person = MakePerson({static_cast<float>(i), 0.f});
            person.humanData = {basic, santa};
            // The switch has to be a child of the person and in place before the first Step, when
            // the look is chosen.
            AddSeasonSwitch(GameObject::Create(scene(), "Season", &person.transform()), season);
            Step();
            // The switch works both ways: while it is on the seasonal look wins over the basic
            // one, and while it is off that look is left out.
            EXPECT_EQ(person.type == Human::HumanType::CHRISTMAS_SANTA, season);
            EXPECT_EQ(person.selectedHumanData->spriteSheetName, season ? "Santa" : "BasicGreen");
        }
    }
}

TEST_F(HumanTest, ATableWithoutALookForTheLevelWarnsInsteadOfDrawingForEver) {
    LogCapture log;
    Human& person = MakePerson({0.f, 0.f});
    // The only entry is a seasonal look and the person has no season switch, so no entry
    // qualifies. It is worn all the same, with one warning.
    Human::HumanData santa;
    santa.type = Human::HumanType::CHRISTMAS_SANTA;
    santa.spriteSheetName = "Santa";
    santa.appearsInLevels = {LevelConfig::Level::OIL_RIG};
    person.humanData = {santa};
    Step();
    // Stops the test here if no look was chosen, since the next line reads through it.
    ASSERT_TRUE(person.selectedHumanData);
    EXPECT_EQ(person.selectedHumanData->spriteSheetName, "Santa");
    EXPECT_EQ(log.Count("no look of humanData appears"), 1);
}

}  // namespace
}  // namespace rotavo::test
