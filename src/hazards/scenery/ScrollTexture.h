#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rotavo {

namespace platform::ui {
class Image;
class RawImage;
}  // namespace platform::ui

// Drifts the picture of an interface image sideways, an eighth of the picture a second at the
// size it had on its first frame. A narrower image drifts faster, so the picture keeps its speed
// on screen.
class ScrollTexture : public platform::Component {
public:
    float x = 0.f;
    float y = 0.f;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;

    // The share of the picture it drifts in one second.
    static constexpr float SPEED = 0.125f;

private:
    float Width() const;

    platform::Ref<platform::ui::Image> image_;
    platform::Ref<platform::ui::RawImage> rawImage_;
    float startWidth_ = 0.f;
};

}  // namespace rotavo
