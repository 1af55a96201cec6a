#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Sequence.h"

namespace rotavo {

namespace platform {
class ScreenWipe;
}

// Changes scenes under a full-screen wind wipe: the wipe covers the picture, then the next scene
// loads. A scene that opens with one (fadeOnInit, reverseDirection) uncovers itself. A wipe that
// does not lead to another scene always ends uncovered, so the player is never left in the dark.
class SceneTransition : public platform::Component {
public:
    static constexpr int LAYER = 31;
    static constexpr float DURATION = 0.8f;  // seconds of real time per direction
    static constexpr float SIZE = 0.3f;
    static constexpr float WIND_VERTICAL_SEGMENTS = 100.f;

    bool fadeOnInit = false;
    bool reverseDirection = false;
    bool noSceneChange = false;
    std::string nextScene;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;

    // Runs the wipe, then loads `scene` unless noSceneChange is set or it is empty.
    void initialize(std::string scene);
    // An ordinary scene change: under the active scene's wipe when it has one, at once otherwise.
    static void GoTo(std::string scene);

    bool IsRunning() const;
    // How much of the picture the wipe has covered, 0..1; 0 when none runs.
    float Progress() const;

private:
    platform::Sequence Obscure();
    platform::Sequence Wipe(float from, float to);
    void SetProgress(float progress);

    platform::Ref<platform::ScreenWipe> wipe_;
    bool running_ = false;
};

}  // namespace rotavo
