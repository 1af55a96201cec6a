#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace rotavo {

namespace platform {
class AudioSource;
}

// The altitude alert of the in-level display: a beep near the ceiling and an alarm while the
// engine stalls. The helicopter reports its altitude every physics step.
class AltitudeWarning : public platform::Component {
public:
    enum class AltitudeWarningState { ALTITUDE, STALLING, NONE };

    static constexpr size_t ALTITUDE_SOURCE = 0;
    static constexpr size_t STALLING_SOURCE = 1;

    AltitudeWarningState state = AltitudeWarningState::NONE;
    // Its own sources: the altitude beep, then the stall alarm.
    std::vector<platform::Ref<platform::AudioSource>> audioSources;

    void Start() override;

    void AltitudeAlert();
    void StallingAlert();
    void DisableAlert();

private:
    platform::AudioSource* Source(size_t index) const;
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::AltitudeWarning::AltitudeWarningState, "ALTITUDE", "STALLING", "NONE");
