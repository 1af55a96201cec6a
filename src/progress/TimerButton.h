#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace rotavo {

class AdManager;

namespace platform::ui {
class Button;
}  // namespace platform::ui

// Binds a button to a cooldown timer: the button can be pressed only while the timer is not
// running (and, when it needs a video, while one is available); a press may restart the timer.
class TimerButton : public platform::Component {
public:
    std::string timerId;
    bool clickResetsTimer = false;
    bool requiresAds = false;
    bool hidesButtonWhenTimerActive = false;
    bool forceInteractableToDisabled = false;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool TimerRunning() const;
    void OnClick();

    platform::Ref<AdManager> adManager;
    platform::Ref<platform::ui::Button> button;
    int listener = 0;
    bool adReady = true;
};

}  // namespace rotavo
