/*
 * Plays tweens on a running engine and checks values, callbacks and lifetimes at chosen moments.
 * Each test builds tweens through Tweens, advances frames with Step or StepSeconds, then reads the
 * transform, a captured variable or the handle. The fixture supplies one object to animate and
 * makes sure the engine has a tween module.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenModule.h"
#include "platform/tween/Tweens.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

class TweenTest : public EngineTest {
protected:
    TweenTest() {
        // Adds the module only if the base fixture's engine has none yet, so it is not registered
        // twice.
        if (!engine.GetModule<TweenModule>()) engine.AddModule(std::make_unique<TweenModule>());
    }

    // These initializers run after the base class is built and before the constructor body. The
    // transform reference is taken from object, so it has to be declared second.
    GameObject& object = GameObject::Create("Tweened");
    Transform& transform = object.transform();
};

// Each direction counts as one loop, so two loops of 0.25 s end after 0.5 s, back at scale 1.
TEST_F(TweenTest, YoyoPlayedTwiceReturnsToItsStart) {
    // The coin counter's pulse: up to 2 in 0.25 s and back.
    TweenHandle pulse = Tweens::Scale(transform, {2.f, 2.f, 2.f}, 0.25f)
                            .SetEase(Ease::OutCubic)
                            .SetLoops(2, LoopType::Yoyo);
    StepSeconds(0.25);
    EXPECT_NEAR(transform.LocalScale().x, 2.f, 1e-4f);
    EXPECT_TRUE(pulse.IsActive());
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 1.f);
    EXPECT_FALSE(pulse.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ScaledTweensFreezeAtTimeScaleZeroUnscaledOnesRunOn) {
    float scaled = 0.f;
    float unscaled = 0.f;
    Tweens::FromTo(
        0.f, 1.f, [&](float v) { scaled = v; }, 1.f)
        .SetEase(Ease::Linear);
    Tweens::FromTo(
        0.f, 1.f, [&](float v) { unscaled = v; }, 1.f)
        .SetEase(Ease::Linear)
        .SetUnscaledTime();
    Time::SetTimeScale(0.f);
    // Thirty frames make half a second here, which takes the unscaled one-second tween to 0.5
    // while the scaled one stays at 0.
    Step(30);
    EXPECT_FLOAT_EQ(scaled, 0.f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-3f);
    // The scale is set through a static call, so it is put back to normal before the test ends.
    Time::SetTimeScale(1.f);
}

TEST_F(TweenTest, ColoursAndFloatsTweenThroughGettersAndSetters) {
    // The tractor beam's pulse: to the pull colour in 0.4 s and back, endlessly.
    Color tint{0.25f, 0.25f, 0.25f, 0.25f};
    const Color pull{1.f, 0.5f, 0.f, 1.f};
    Tweens::To([&] { return tint; }, [&](Color c) { tint = c; }, pull, 0.4f)
        .SetEase(Ease::InBounce)
        .SetLoops(-1, LoopType::Yoyo)
        .SetTarget(object);
    float pitch = 1.f;
    Tweens::To([&] { return pitch; }, [&](float p) { pitch = p; }, 1.2f, 0.5f);
    // The tint reaches the pull colour at 0.4 s, the pitch ends at 0.5 s, and the tint is back at
    // its start at 0.8 s. Only the endless tint tween is still active then.
    StepSeconds(0.4);
    EXPECT_NEAR(tint.g, pull.g, 1e-3f);
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(pitch, 1.2f);
    StepSeconds(0.3);
    EXPECT_NEAR(tint.r, 0.25f, 1e-3f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayHasPassed) {
    Tweens::Move(transform, {10.f, 0.f, 0.f}, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
    StepSeconds(0.25);
    EXPECT_EQ(transform.Position(), Vector3(0.f, 0.f, 0.f));
    transform.SetPosition({4.f, 0.f, 0.f});  // moved by something else during the delay
    // One second has now passed, half of it delay, so the move is halfway from 4 to 10, at 7. Had
    // the start been read at creation, x would be 5.
    StepSeconds(0.75);
    EXPECT_NEAR(transform.Position().x, 7.f, 0.05f);
}

TEST_F(TweenTest, RestartLoopsPlayFromTheStartAgain) {
    Tweens::MoveLocalY(transform, 1.f, 0.5f).SetEase(Ease::Linear).SetLoops(3);
    // At 0.75 s the second of three 0.5 s loops is half done. At 1.75 s all three are over and the
    // value rests at the end, not back at the start.
    StepSeconds(0.75);
    EXPECT_NEAR(transform.LocalPosition().y, 0.5f, 0.02f);
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(transform.LocalPosition().y, 1.f);
}

TEST_F(TweenTest, CompletionRunsOnceAndKillCanCompleteFirst) {
    int completed = 0;
    Tweens::MoveLocalX(transform, 3.f, 0.1f).OnComplete([&] { ++completed; });
    StepSeconds(0.5);
    EXPECT_EQ(completed, 1);

    TweenHandle endless = Tweens::MoveLocalX(transform, 6.f, 1.f).SetLoops(-1, LoopType::Yoyo);
    // The fourth one-second pass is under way here, so the kill lands between the end values 3 and
    // 6. A plain Kill leaves the value where it was.
    StepSeconds(3.3);
    EXPECT_TRUE(endless.IsActive());
    float where = transform.LocalPosition().x;
    endless.Kill();
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, where);

    TweenHandle jump = Tweens::MoveLocalX(transform, 9.f, 1.f).OnComplete([&] { ++completed; });
    // Passing true jumps to the end value and runs the completion callback at once, without a
    // frame in between.
    jump.Kill(true);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 9.f);
    EXPECT_EQ(completed, 2);
    // Handles of ended tweens are inert.
    jump.SetEase(Ease::InBack).SetLoops(4).Kill(true);
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenTest, KillByTargetAndById) {
    GameObject& other = GameObject::Create("Other");
    Tweens::MoveLocalX(transform, 1.f, 1.f);
    Tweens::Scale(transform, {2.f, 2.f, 2.f}, 1.f);
    TweenHandle tagged = Tweens::MoveLocalX(other.transform(), 1.f, 1.f).SetId(1);
    TweenHandle kept = Tweens::MoveLocalY(other.transform(), 1.f, 1.f);
    // Both tweens of this object's transform go, whichever property they animate; those on the
    // other object stay.
    EXPECT_EQ(Tweens::Kill(object), 2);
    EXPECT_EQ(Tweens::KillById(1), 1);
    EXPECT_FALSE(tagged.IsActive());
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, EndsSilentlyWithItsTargetObject) {
    bool completed = false;
    TweenHandle move =
        Tweens::Move(transform, {5.f, 0.f, 0.f}, 1.f).OnComplete([&] { completed = true; });
    float volume = 0.f;
    // A tween of a plain variable has no object of its own, so SetTarget is what ties its life to
    // the object.
    Tweens::FromTo(
        0.f, 1.f, [&](float v) { volume = v; }, 1.f)
        .SetTarget(object);
    StepSeconds(0.2);
    Destroy(object);
    // Together with the 0.2 s before, this exceeds both durations, so a surviving tween would have
    // completed and been noticed.
    StepSeconds(1.5);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_LT(volume, 1.f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, RotationTurnsTheShortWayUnlessAskedForTheFullTurn) {
    transform.SetRotation(350.f);
    // From 350 to 10 the short way is 20 degrees forward, so the angle passes 360 and ends at 370
    // without being wrapped to 10.
    Tweens::Rotate(transform, 10.f, 0.5f).SetEase(Ease::Linear);
    StepSeconds(0.25);
    EXPECT_NEAR(transform.Rotation(), 360.f, 0.5f);
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(transform.Rotation(), 370.f);

    GameObject& wheel = GameObject::Create("Wheel");
    // Full mode keeps both turns: halfway through 720 degrees is 360. The short way would not turn
    // at all, as 720 is the same heading as 0.
    Tweens::RotateLocal(wheel.transform(), 720.f, 1.f, RotateMode::Full).SetEase(Ease::Linear);
    StepSeconds(0.5);
    EXPECT_NEAR(wheel.transform().LocalRotation(), 360.f, 2.f);
}

TEST_F(TweenTest, SequencePlaysItsPartsInOrder) {
    // The camera's intro drive: a marker every 2.5 s (0.5 s delay, 2 s move), then a callback.
    std::vector<std::string> log;
    TweenSequence drive = Tweens::NewSequence();
    drive
        .Append(Tweens::Move(transform, {10.f, 0.f, 0.f}, 2.f).SetEase(Ease::Linear).SetDelay(0.5f))
        .AppendCallback([&] { log.push_back("first marker"); })
        .Append(
            Tweens::Move(transform, {10.f, 10.f, 0.f}, 2.f).SetEase(Ease::Linear).SetDelay(0.5f))
        .AppendInterval(1.f);
    drive.OnComplete([&] { log.push_back("done"); });
    // Tweens appended to a sequence are not counted on their own.
    EXPECT_EQ(Tweens::ActiveCount(), 1);

    // Timeline in seconds: delay to 0.5, move in x to 2.5, callback, delay to 3, move in y to 5,
    // interval to 6. The checks fall at 0.5, 1.5, 3, 4.5, 5.5 and 6.5. At 4.5 the y move has run
    // 1.5 of its 2 s, hence 7.5.
    StepSeconds(0.5);
    EXPECT_NEAR(transform.Position().x, 0.f, 1e-3f);
    StepSeconds(1.0);
    EXPECT_NEAR(transform.Position().x, 5.f, 0.1f);
    StepSeconds(1.5);
    EXPECT_EQ(transform.Position().x, 10.f);
    EXPECT_EQ(log, std::vector<std::string>{"first marker"});
    EXPECT_NEAR(transform.Position().y, 0.f, 1e-3f);
    StepSeconds(1.5);
    EXPECT_NEAR(transform.Position().y, 7.5f, 0.1f);
    StepSeconds(1.0);
    EXPECT_EQ(transform.Position(), Vector3(10.f, 10.f, 0.f));
    EXPECT_TRUE(drive.IsActive());  // the closing interval
    StepSeconds(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"first marker", "done"}));
    EXPECT_FALSE(drive.IsActive());
}

TEST_F(TweenTest, YoyoSequenceWalksBackThroughItsParts) {
    TweenSequence there = Tweens::NewSequence();
    there.Append(Tweens::MoveLocalX(transform, 1.f, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::MoveLocalY(transform, 1.f, 0.5f).SetEase(Ease::Linear));
    // The way back plays the parts in reverse order: y returns to 0 by 1.5 s while x still holds
    // 1, and x follows by 2 s.
    there.SetLoops(2, LoopType::Yoyo);
    StepSeconds(1.0);
    EXPECT_EQ(transform.LocalPosition(), Vector3(1.f, 1.f, 0.f));
    StepSeconds(0.5);
    EXPECT_NEAR(transform.LocalPosition().y, 0.f, 1e-3f);
    EXPECT_NEAR(transform.LocalPosition().x, 1.f, 1e-3f);
    StepSeconds(0.5);
    EXPECT_EQ(transform.LocalPosition(), Vector3(0.f, 0.f, 0.f));
}

}  // namespace
}  // namespace rotavo::test
