/*
 * Adds up frame time while the running flag is set and writes the total to the text on every
 * update. Stopping keeps the total; only Start sets it back to zero.
 */
#include "level/menus/StopwatchTimer.h"

#include <cstdio>

#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

namespace rotavo {

using namespace platform;

void StopwatchTimer::Reflect(Fields& fields) {
    fields.Property("time", [this] { return time; });
    fields.Property("running", [this] { return running; });
    fields.Operation("StartStopwatch", [this] { StartStopwatch(); });
    fields.Operation("StopStopwatch", [this] { StopStopwatch(); });
}

void StopwatchTimer::Start() {
    text = GetComponent<ui::Text>();
    time = 0.f;
    running = false;
}

void StopwatchTimer::Update() {
    if (running) time += Time::DeltaTime();
    // Rewritten while stopped too, so the text never shows anything else.
    if (ui::Text* shown = text.Get()) shown->text = Format(time);
}

// Expects a non-negative time whose whole seconds fit an int. For 75.5, whole is 75 and the
// fraction gives 500, so the text is "01:15:500". Minutes are not split into hours: 3725.25 gives
// "62:05:250".
std::string StopwatchTimer::Format(float seconds) {
    int whole = static_cast<int>(seconds);
    int milliseconds = static_cast<int>((seconds - static_cast<float>(whole)) * 1000.f);
    char formatted[32];
    std::snprintf(formatted, sizeof formatted, "%02d:%02d:%03d", whole / 60, whole % 60,
                  milliseconds);
    return formatted;
}

}  // namespace rotavo
