/*
 * Samples a clip: ClipTime maps the time in a state onto the clip, and the two lookups find the
 * sprite or value there by binary search. Both need their frames or keys sorted by ascending time.
 */
#include "platform/render/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace rotavo::platform {

float AnimationClip::ClipTime(float stateTime) const {
    if (length <= 0.f) return 0.f;
    if (!loop) return std::clamp(stateTime, 0.f, length);
    // fmod keeps the sign, so backward play needs the shift: with length 1, -0.25 stays -0.25 and
    // becomes 0.75.
    float t = std::fmod(stateTime, length);
    return t < 0.f ? t + length : t;
}

const SpriteRef* AnimationClip::SpriteAt(const SpriteTrack& track, float time) {
    if (track.frames.empty()) return nullptr;
    auto after = std::upper_bound(track.frames.begin(), track.frames.end(), time,
                                  [](float t, const SpriteFrame& f) { return t < f.time; });
    // Before the first frame's time the first sprite already shows.
    return after == track.frames.begin() ? &track.frames.front().sprite : &std::prev(after)->sprite;
}

float AnimationClip::ValueAt(const Curve& curve, float time) {
    const auto& keys = curve.keys;
    if (keys.empty()) return 0.f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The checks above leave only times strictly between the ends, so `next` has a key before it
    // and is never the end. Keys (0, 0) and (0.5, 30) give 15 at 0.25.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key& k) { return t < k.time; });
    const Key& a = *std::prev(next);
    const Key& b = *next;
    float span = b.time - a.time;
    return span > 0.f ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
}

}  // namespace rotavo::platform
