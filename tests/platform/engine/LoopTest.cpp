/*
 * Checks the frame loop: how frame time turns into fixed physics steps, how clamping and time
 * scale change the clocks, and which components receive which callback in what order. One more
 * test checks how the C allocator serves large blocks while the engine runs. Tests feed frames of
 * known length and compare counts, so the arithmetic of frames against 0.02 s steps decides the
 * expected numbers.
 */
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

class StepCounter : public Component {
public:
    int fixedSteps = 0;
    std::vector<bool> pauses;
    float lastFixedDelta = 0.f;
    void FixedUpdate() override {
        ++fixedSteps;
        // Inside FixedUpdate, DeltaTime gives the length of the physics step, 0.02 s, and not that
        // of the frame.
        lastFixedDelta = Time::DeltaTime();
    }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

std::vector<std::string> calls;

// Kinds that override different callbacks, one of them only through its base.
class Ticker : public Component {
public:
    std::string label;
    void Update() override { calls.push_back(label + ":Update"); }
};
// Overrides nothing itself, so the loop has to notice the Update it inherits from Ticker.
class InheritedTicker : public Ticker {};
class LateTicker : public Component {
public:
    std::string label;
    void FixedUpdate() override { calls.push_back(label + ":FixedUpdate"); }
    void LateUpdate() override { calls.push_back(label + ":LateUpdate"); }
};
class Idle : public Component {};

class LoopTest : public EngineTest {
protected:
    // Initialised after the EngineTest base, so the engine is already up when the object is
    // created.
    StepCounter& counter = GameObject::Create("Counter").AddComponent<StepCounter>();
};

TEST_F(LoopTest, PhysicsStepsAtFiftyHertzWhateverTheFrameRate) {
    // 60 frames of 1/60 s make one second, and 1 / 0.02 = 50 steps.
    Step(60);  // one second of 60 Hz frames
    EXPECT_EQ(counter.fixedSteps, 50);
    EXPECT_FLOAT_EQ(counter.lastFixedDelta, 0.02f);
    EXPECT_NEAR(Time::Elapsed(), 1.0, 1e-4);
    EXPECT_EQ(Time::FrameCount(), 60);
}

TEST_F(LoopTest, ALongFrameIsClampedAndTheTimeScaleSlowsTheClocks) {
    Step();
    // Unclamped, five seconds would ask for 250 physics steps in one frame.
    engine.RunFrame(5.f);  // a stall
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), Time::MaximumDeltaTime());

    counter.fixedSteps = 0;
    double before = Time::Elapsed();
    Time::SetTimeScale(0.5f);
    // One second at half scale is 0.5 s of game time, which makes 25 steps. At scale zero the
    // count then stays there.
    Step(60);
    EXPECT_NEAR(Time::Elapsed() - before, 0.5, 1e-4);
    EXPECT_EQ(counter.fixedSteps, 25);
    Time::SetTimeScale(0.f);
    Step(60);
    EXPECT_EQ(counter.fixedSteps, 25);
    Time::SetTimeScale(1.f);
}

TEST_F(LoopTest, LargeBlocksGetMappingsOfTheirOwnHoweverManyCameBefore) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "glibc's own allocator only";
#else
    // Freed from the heap instead, each stage's backdrop left its megabytes behind.
    constexpr size_t BLOCK = 8 * Engine::LARGE_BLOCK_BYTES;
    // Volatile, so that the compiler cannot drop the malloc and free as having no effect.
    static void* volatile block = nullptr;
    // By default glibc raises its mapping threshold when a mapped block is freed, so a first block
    // may pass where later ones of the same size come from the heap.
    for (int i = 0; i < 3; ++i) {
        // hblkhd counts the bytes currently held in blocks with a mapping of their own.
        size_t mapped = mallinfo2().hblkhd;
        block = std::malloc(BLOCK);
        ASSERT_NE(block, nullptr);
        std::memset(block, 1, BLOCK);
        EXPECT_GE(mallinfo2().hblkhd, mapped + BLOCK) << "block " << i;
        std::free(block);
        EXPECT_EQ(mallinfo2().hblkhd, mapped) << "block " << i;
    }
#endif
}

TEST_F(LoopTest, FocusChangesReachComponentsOncePerChange) {
    Step();
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    EXPECT_EQ(counter.pauses, (std::vector<bool>{true, false}));
}

TEST_F(LoopTest, EachCallbackReachesTheKindsThatOverrideItInCreationOrder) {
    GameObject& first = GameObject::Create("First");
    first.AddComponent<Idle>();
    first.AddComponent<LateTicker>().label = "a";
    first.AddComponent<InheritedTicker>().label = "b";
    GameObject& second = GameObject::Create("Second");
    second.AddComponent<Ticker>().label = "c";
    second.AddComponent<LateTicker>().label = "d";
    Step();  // the Starts
    calls.clear();
    // The second frame is the first with a physics step due, so FixedUpdate can appear.
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:FixedUpdate", "d:FixedUpdate", "b:Update",
                                               "c:Update", "a:LateUpdate", "d:LateUpdate"}));
}

}  // namespace
}  // namespace rotavo::test
