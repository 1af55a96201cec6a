#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rotavo {

namespace platform {
class AudioSource;
namespace ui {
class Text;
}
}  // namespace platform

// The altitude alert of the in-level display: a blinking line and a beep near the ceiling, another
// line and an alarm while the engine stalls. The helicopter reports its altitude every physics
// step.
class AltitudeWarning : public platform::Component {
public:
    enum class AltitudeWarningState { ALTITUDE, STALLING, NONE };

    static constexpr size_t ALTITUDE_SOURCE = 0;
    static constexpr size_t STALLING_SOURCE = 1;

    // The UI text among its children.
    platform::Ref<platform::ui::Text> text;
    AltitudeWarningState state = AltitudeWarningState::NONE;
    float stateTime = 0.f;
    // Radians a second of the blink: the text shows while sin(stateTime * blinkRatio) <= 0.
    float blinkRatio = 10.f;
    // Its own sources: the altitude beep, then the stall alarm.
    std::vector<platform::Ref<platform::AudioSource>> audioSources;
    platform::Color warningColor{1.f, 0.85f, 0.2f, 1.f};
    platform::Color stallingColor{1.f, 0.25f, 0.2f, 1.f};

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;

    void AltitudeAlert();
    void StallingAlert();
    void DisableAlert();

private:
    // Shows the alert's line and plays its source, silencing the other one.
    void Alert(AltitudeWarningState alert, const char* key, platform::Color color, size_t play,
               size_t silence);
    void ShowText(bool shown);
    platform::AudioSource* Source(size_t index) const;
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::AltitudeWarning::AltitudeWarningState, "ALTITUDE", "STALLING", "NONE");
