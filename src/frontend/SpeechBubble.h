#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace rotavo {

class Talker;

namespace platform::ui {
class RectTransform;
class Text;
}  // namespace platform::ui

// The HUD's bubble over the talking helicopter: it shows what the scene's Talker says, above the
// helicopter's place on screen, and hides while the helicopter is quiet.
class SpeechBubble : public platform::Component {
public:
    // From the helicopter's centre, in world units.
    platform::Vector2 worldOffset{1.2f, 1.6f};
    platform::Ref<platform::GameObject> bubble;
    platform::Ref<platform::ui::Text> text;

    void Reflect(platform::Fields& fields) override;
    void LateUpdate() override;

private:
    platform::Ref<Talker> talker;
};

}  // namespace rotavo
