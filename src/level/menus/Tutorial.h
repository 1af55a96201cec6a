#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

class LevelConfig;

// The help overlay explaining the controls, opened from the pause menu (and on the television
// platform once at the first run). Time stands still while it is up.
class Tutorial : public platform::Component {
public:
    static constexpr const char* CLOSE_BUTTON_PATH = "Dialog/Close";

    // Seconds the diagram plays before it starts again (scene data).
    float waitUntilLoop = 4.f;
    float stateTime = 0.f;
    platform::Ref<LevelConfig> levelConfig;
    // The animated control diagram: its children's entry animations replay on every loop.
    platform::Ref<platform::GameObject> diagram;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void OnEnable() override;
    // On real time: the overlay is up while the game's clock stands still.
    void Update() override;

    // Back to the pause menu; on the television platform, where the overlay opens by itself at
    // the first run, the tutorial counts as passed and play goes on.
    void Close();

private:
    void RestartDiagram();
};

}  // namespace rotavo
