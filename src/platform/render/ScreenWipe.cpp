#include "platform/render/ScreenWipe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/Fields.h"
#include "platform/render/OverlayQueue.h"

namespace rotavo::platform {

namespace {

std::vector<ScreenWipe*>& enabledWipes() {
    static std::vector<ScreenWipe*> wipes;
    return wipes;
}

// A fixed pseudo-random value in [0, 1) per band and salt, so the gusts keep their shape from
// frame to frame.
float BandNoise(int band, uint32_t salt) {
    uint32_t x = static_cast<uint32_t>(band) * 0x9E3779B1u ^ salt;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

void ScreenWipe::Reflect(Fields& fields) {
    fields.Field("mirrored", mirrored);
}

void ScreenWipe::OnEnable() {
    enabledWipes().push_back(this);
}

void ScreenWipe::OnDisable() {
    auto& wipes = enabledWipes();
    wipes.erase(std::remove(wipes.begin(), wipes.end(), this), wipes.end());
}

const std::vector<ScreenWipe*>& ScreenWipe::EnabledWipes() {
    return enabledWipes();
}

void ScreenWipe::Submit(OverlayQueue& queue, float width, float height) const {
    float progress = std::clamp(material.GetFloat(PROGRESS), 0.f, 1.f);
    float size = std::max(material.GetFloat(SIZE), 0.f);
    int bands =
        std::max(1, static_cast<int>(std::lround(material.GetFloat(WIND_VERTICAL_SEGMENTS, 1.f))));
    OverlayStyle solid;
    solid.color = material.color;
    OverlayStyle streak = solid;
    streak.color.a *= 0.45f;
    float bandHeight = height / static_cast<float>(bands);
    for (int band = 0; band < bands; ++band) {
        // Each band's front runs from at most 0 (nothing) at progress 0 to at least the full
        // width at progress 1, whatever its lag.
        float front = (progress * (1.f + size) - size * BandNoise(band, 0x51u)) * width;
        if (front <= 0.f) continue;
        // Whole pixels, each band reaching into the next: no seams between bands.
        float bottom = std::floor(static_cast<float>(band) * bandHeight);
        float top = std::ceil(static_cast<float>(band + 1) * bandHeight);
        auto add = [&](float left, float right, float low, float high, const OverlayStyle& style) {
            if (mirrored) {
                float mirroredLeft = width - right;
                right = width - left;
                left = mirroredLeft;
            }
            queue.Add(nullptr, nullptr, {left, low, right - left, high - low}, style);
        };
        add(0.f, std::min(front, width), bottom, top, solid);
        float gust = size * width * (0.2f + 0.5f * BandNoise(band, 0xA7u));
        float middle = (bottom + top) * 0.5f, half = (top - bottom) * 0.2f;
        if (front < width)
            add(front, std::min(front + gust, width), middle - half, middle + half, streak);
    }
}

}  // namespace rotavo::platform
