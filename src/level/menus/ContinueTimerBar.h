#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/SpriteRef.h"

namespace rotavo {

class LevelConfig;
namespace platform::ui {
class Image;
class RectTransform;
}  // namespace platform::ui

// The continue offer's countdown: a bar that shrinks over ten seconds of wall-clock time (so it
// runs on during a video and while time is frozen), yellow from 5 seconds, red from 2.5, and the
// end of the run when it is empty.
class ContinueTimerBar : public platform::Component {
public:
    static constexpr float MAX_SECONDS = 10.f;
    static constexpr float UNITS_PER_SECOND = 5.9f;  // a full bar is 59 units wide
    static constexpr float YELLOW_BELOW = 5.f;
    static constexpr float RED_BELOW = 2.5f;

    // Yellow (from 2.5 up to 5 seconds), red (below 2.5), green (from 5 up).
    std::vector<platform::SpriteRef> timerBarColorSprites;
    platform::Ref<platform::ui::RectTransform> bar;  // on the same object
    platform::Ref<LevelConfig> levelConfig;
    platform::Ref<platform::ui::Image> image;  // on the same object

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Seconds left of the offer.
    static double Remaining();
    // The bar's width and sprite index for that many seconds left.
    static float Width(double remaining);
    static int SpriteIndex(double remaining);
};

}  // namespace rotavo
