#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace rotavo {

// A button that pulses to draw the eye and opens the feedback form; hidden when the build has
// no form.
class FeedbackButton : public platform::Component {
public:
    static constexpr float PULSE_SECONDS = 0.5f;
    static constexpr float PULSE_GROWTH = 0.5f;

    // The feedback form of the build's settings unless the scene gives one.
    std::string url;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void Start() override;

    void GoToFeedback();
};

}  // namespace rotavo
