/*
 * Moves the texture offset of an Image, or else a RawImage, a little further each frame. The width
 * taken in Start is the reference against which Update scales the speed.
 */
#include "hazards/scenery/ScrollTexture.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace rotavo {

using namespace platform;

void ScrollTexture::Reflect(Fields& fields) {
    fields.Field("x", x);
    fields.Field("y", y);
}

void ScrollTexture::Start() {
    image_ = GetComponent<ui::Image>();
    if (!image_) rawImage_ = GetComponent<ui::RawImage>();
    if (!image_ && !rawImage_)
        Logger::Warning(gameObject().Name() + ": ScrollTexture needs an Image or a RawImage");
    startWidth_ = Width();
}

float ScrollTexture::Width() const {
    const ui::RectTransform* rect = GetComponent<ui::RectTransform>();
    return rect ? rect->LocalRect().width : 0.f;
}

void ScrollTexture::Update() {
    float width = Width();
    // Also guards the division below.
    if (width <= 0.f) return;
    // An image that started 200 wide and is now 100 drifts at 2 x 0.125 = 0.25 a second.
    x += Time::DeltaTime() * (startWidth_ / width) * SPEED;
    // Keeps x from 0 up to 1, so 1.1 becomes 0.1.
    x -= std::floor(x);
    if (image_) image_->textureOffset = {x, y};
    if (rawImage_) rawImage_->textureOffset = {x, y};
}

}  // namespace rotavo
