#pragma once

namespace rotavo::platform {

// Frame and physics clocks. The engine loop advances them; everything else reads them.
class Time {
public:
    static constexpr float FIXED_DELTA_TIME = 0.02f;
    static constexpr float DEFAULT_MAXIMUM_DELTA_TIME = 1.f / 3.f;

    // Inside FixedUpdate this is the physics step, as game code expects.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime() { return FIXED_DELTA_TIME; }
    // Scaled seconds since the engine started (frozen while the time scale is 0).
    static double Elapsed();
    static double UnscaledElapsed();
    static double FixedElapsed();
    static int FrameCount();

    static float TimeScale();
    static void SetTimeScale(float scale);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // Longest frame the clocks accept; a longer stall (a debugger, a dragged window) is clamped.
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

    // Loop side.
    static void Reset();
    static void BeginFrame(float unscaledSeconds);
    static void BeginFixedStep();
    static void EndFixedStep();
    static bool InFixedStep();
};

}  // namespace rotavo::platform
