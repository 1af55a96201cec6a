#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rotavo {

namespace platform::ui {
class Image;
}

// The progress towards the next rank as two bars: `newProgress` jumps to the new width and
// `currentProgress` grows after it; a new rank starts both again from the left.
class RankProgress : public platform::Component {
public:
    static constexpr int TWEEN_ID = 1;
    static constexpr float GROW_SECONDS = 1.f;

    platform::Ref<platform::ui::Image> currentProgress;
    platform::Ref<platform::ui::Image> newProgress;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;

private:
    float width = 0.f;
    float height = 0.f;
    float currentProgressPercentage = 0.f;
};

}  // namespace rotavo
