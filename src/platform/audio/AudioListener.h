#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace rotavo::platform {

// Where the player's ears are: put it on the main camera. Positional sounds are heard from the
// listener enabled last.
class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Null when no listener is enabled; positional sounds then play without fall-off.
    static AudioListener* Current();

private:
    static std::vector<AudioListener*>& Enabled();
};

}  // namespace rotavo::platform
