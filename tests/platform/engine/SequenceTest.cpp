/*
 * Runs coroutine sequences on components and checks when they advance: at once up to their first
 * wait, then as frames, scaled time or real time pass. Each sequence leaves a trail of strings, so
 * a test can tell how far it got. Sequences are bound to their component's object and end when it
 * is deactivated or destroyed. When several are running, the order of their components decides who
 * goes first in a frame.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

// Counts the steps of a sequence: one right away, one after each wait.
class Stepper : public Component {
public:
    std::vector<std::string> steps;

    Sequence Timed(float seconds) {
        steps.push_back("begin");
        co_await WaitForSeconds{seconds};
        steps.push_back("scaled");
        co_await WaitForSecondsRealtime{seconds};
        steps.push_back("realtime");
        co_await NextFrame{};
        steps.push_back("end");
    }
    Sequence Inner() {
        steps.push_back("inner");
        co_await NextFrame{};
        steps.push_back("inner done");
    }
    Sequence Outer() {
        // Outer resumes in the same frame in which Inner ends, with no extra frame between "inner
        // done" and "outer done".
        co_await Inner();
        steps.push_back("outer done");
    }
    Sequence StopsItself() {
        steps.push_back("before");
        // Ends this sequence while its own body is executing. Control still comes back here and
        // runs on to the co_await, where it stays for good.
        gameObject().SetActive(false);
        co_await NextFrame{};
        steps.push_back("after");  // never reached: the object went inactive
    }
};

std::vector<std::string> ticks;

// Notes each frame it is resumed, and may start the first sequence of another component.
class Ticking : public Component {
public:
    std::string label;
    Ticking* wakes = nullptr;
    Sequence Tick(int frames) {
        for (int i = 0; i < frames; ++i) {
            ticks.push_back(label);
            // i == 1 is the first resumption by a frame, so the other component's sequence starts
            // in the middle of the pass over the sequences.
            if (wakes && i == 1) wakes->StartSequence(wakes->Tick(1));
            co_await NextFrame{};
        }
    }
};

class SequenceTest : public EngineTest {
protected:
    Stepper& stepper = GameObject::Create("Host").AddComponent<Stepper>();
};

TEST_F(SequenceTest, RunsToTheFirstWaitAtOnceThenFollowsTheClocks) {
    stepper.StartSequence(stepper.Timed(0.5f));
    EXPECT_EQ(stepper.steps, std::vector<std::string>{"begin"});
    // 0.45 s is short of the 0.5 s wait; the next 0.1 s takes it past.
    StepSeconds(0.45);
    EXPECT_EQ(stepper.steps.size(), 1u);
    StepSeconds(0.1);
    EXPECT_EQ(stepper.steps.back(), "scaled");

    // Realtime waits go on while the scaled clock stands still.
    Time::SetTimeScale(0.f);
    Step(25);  // 0.42 s of wall-clock game time
    EXPECT_EQ(stepper.steps.back(), "scaled");
    // 35 frames make about 0.58 s, enough for the 0.5 s wait and the single frame before "end".
    Step(10);
    EXPECT_EQ(stepper.steps, (std::vector<std::string>{"begin", "scaled", "realtime", "end"}));
    Time::SetTimeScale(1.f);
}

TEST_F(SequenceTest, ScaledWaitsFreezeAtTimeScaleZero) {
    stepper.StartSequence(stepper.Timed(0.1f));
    Time::SetTimeScale(0.f);
    // Two seconds of frames, twenty times the wait, and none of it counts.
    for (int i = 0; i < 120; ++i) Step();
    EXPECT_EQ(stepper.steps, std::vector<std::string>{"begin"});
    Time::SetTimeScale(1.f);
    // Ends the 0.1 s scaled wait but leaves only about 0.05 s for the realtime wait after it, so
    // "scaled" is still the last step.
    StepSeconds(0.15);
    EXPECT_EQ(stepper.steps.back(), "scaled");
}

TEST_F(SequenceTest, AwaitedSequencesRunToTheirEndFirst) {
    stepper.StartSequence(stepper.Outer());
    EXPECT_EQ(stepper.steps, std::vector<std::string>{"inner"});
    Step();
    EXPECT_EQ(stepper.steps, (std::vector<std::string>{"inner", "inner done", "outer done"}));
}

TEST_F(SequenceTest, EndsWhenItsObjectIsDeactivatedOrDestroyed) {
    SequenceId id = stepper.StartSequence(stepper.Timed(0.1f));
    stepper.gameObject().SetActive(false);
    EXPECT_FALSE(stepper.IsSequenceRunning(id));
    // Reactivating the object does not revive the sequence, even after five times its wait.
    stepper.gameObject().SetActive(true);
    StepSeconds(0.5);
    EXPECT_EQ(stepper.steps, std::vector<std::string>{"begin"});

    stepper.StartSequence(stepper.StopsItself());
    Step(3);
    EXPECT_EQ(stepper.steps.back(), "before");

    stepper.gameObject().SetActive(true);
    stepper.steps.clear();
    stepper.StartSequence(stepper.Timed(0.1f));
    // The sequence is still waiting at this point. The stepper reference dangles after the frame,
    // so only the scene is checked.
    Destroy(stepper.gameObject());
    Step(20);  // the frames are freed with the object; nothing runs or leaks
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(SequenceTest, CannotStartOnAnInactiveObject) {
    stepper.gameObject().SetActive(false);
    // An id of 0 means not started. Not even "begin" is recorded, so calling Timed alone runs none
    // of its body.
    EXPECT_EQ(stepper.StartSequence(stepper.Timed(0.1f)), 0u);
    EXPECT_TRUE(stepper.steps.empty());
}

TEST_F(SequenceTest, SequencesAdvanceInComponentOrderWhicheverStartedFirst) {
    Ticking* made[3];
    for (int i = 0; i < 3; ++i) {
        made[i] = &GameObject::Create("T").AddComponent<Ticking>();
        made[i]->label = std::string(1, static_cast<char>('a' + i));
    }
    // Names the components in creation order; c's sequence is then started before b's, so that the
    // two orders differ.
    auto& [a, b, c] = made;
    c->StartSequence(c->Tick(3));
    b->wakes = a;
    b->StartSequence(b->Tick(2));
    ticks.clear();
    // b notes itself and starts a, which notes itself at once; then c follows. In the next frame a
    // and b have finished and only c has a tick left.
    Step();
    // b's first sequence started before the pass and a's during it, behind the cursor.
    EXPECT_EQ(ticks, (std::vector<std::string>{"b", "a", "c"}));
    ticks.clear();
    Step();
    EXPECT_EQ(ticks, (std::vector<std::string>{"c"}));
}

}  // namespace
}  // namespace rotavo::test
