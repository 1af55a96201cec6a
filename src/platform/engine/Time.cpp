/*
 * Keeps one set of clocks for the process, which BeginFrame and BeginFixedStep advance and the
 * getters read. Between BeginFixedStep and EndFixedStep, DeltaTime and Elapsed switch to the
 * physics values, so the same calls work in both kinds of update; each begin needs its end, or
 * frame code would go on reading physics time.
 */
#include "platform/engine/Time.h"

#include <algorithm>

namespace rotavo::platform {

namespace {

struct Clocks {
    float deltaTime = 0.f;
    float unscaledDeltaTime = 0.f;
    double elapsed = 0.0;
    double unscaledElapsed = 0.0;
    double fixedElapsed = 0.0;
    int frameCount = 0;
    float timeScale = 1.f;
    int targetFrameRate = 60;
    float maximumDeltaTime = Time::DEFAULT_MAXIMUM_DELTA_TIME;
    bool inFixedStep = false;
};

Clocks& clocks() {
    static Clocks c;
    return c;
}

}  // namespace

float Time::DeltaTime() {
    return clocks().inFixedStep ? FIXED_DELTA_TIME : clocks().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return clocks().unscaledDeltaTime;
}
double Time::Elapsed() {
    return clocks().inFixedStep ? clocks().fixedElapsed : clocks().elapsed;
}
double Time::UnscaledElapsed() {
    return clocks().unscaledElapsed;
}
double Time::FixedElapsed() {
    return clocks().fixedElapsed;
}
int Time::FrameCount() {
    return clocks().frameCount;
}
float Time::TimeScale() {
    return clocks().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, so scaled time can stop but not run backwards.
    clocks().timeScale = std::max(0.f, scale);
}
int Time::TargetFrameRate() {
    return clocks().targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    clocks().targetFrameRate = framesPerSecond;
}
float Time::MaximumDeltaTime() {
    return clocks().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    clocks().maximumDeltaTime = seconds;
}
bool Time::InFixedStep() {
    return clocks().inFixedStep;
}

void Time::Reset() {
    clocks() = Clocks{};
}

void Time::BeginFrame(float unscaledSeconds) {
    Clocks& c = clocks();
    // With the default limit and a time scale of 0.5, a 2 second stall counts as 1/3 s unscaled
    // and 1/6 s scaled, and the two totals grow by just that much.
    c.unscaledDeltaTime = std::clamp(unscaledSeconds, 0.f, c.maximumDeltaTime);
    c.deltaTime = c.unscaledDeltaTime * c.timeScale;
    c.elapsed += c.deltaTime;
    c.unscaledElapsed += c.unscaledDeltaTime;
    ++c.frameCount;
}

void Time::BeginFixedStep() {
    Clocks& c = clocks();
    c.inFixedStep = true;
    c.fixedElapsed += FIXED_DELTA_TIME;
}

void Time::EndFixedStep() {
    clocks().inFixedStep = false;
}

}  // namespace rotavo::platform
