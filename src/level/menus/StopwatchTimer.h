#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace rotavo {

namespace platform::ui {
class Text;
}

// A text showing the time counted while it runs, as "mm:ss:fff".
class StopwatchTimer : public platform::Component {
public:
    platform::Ref<platform::ui::Text> text;  // on the same object
    float time = 0.f;                        // seconds
    bool running = false;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;

    void StartStopwatch() { running = true; }
    void StopStopwatch() { running = false; }

    // Whole minutes with at least two digits, seconds, then milliseconds, each truncated.
    static std::string Format(float seconds);
};

}  // namespace rotavo
