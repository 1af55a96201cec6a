#pragma once

#include <string>
#include <vector>

#include "platform/render/SpriteRef.h"

namespace rotavo::platform {

// The transform values an animation can drive, on the local transform of its target.
enum class AnimatedProperty { PositionX, PositionY, Rotation, ScaleX, ScaleY };

// What an animator plays in one state: sprite frames and keyframed transform values for objects
// under the animator's own (by child path, "" for itself), over `length` seconds.
struct AnimationClip {
    struct SpriteFrame {
        float time;
        SpriteRef sprite;
    };
    // Each frame shows from its time until the next frame's.
    struct SpriteTrack {
        std::string path;
        std::vector<SpriteFrame> frames;
    };
    struct Key {
        float time;
        float value;
    };
    // Linear between keys, held before the first and after the last.
    struct Curve {
        std::string path;
        AnimatedProperty property;
        std::vector<Key> keys;
    };

    float length = 1.f;
    bool loop = true;
    std::vector<SpriteTrack> sprites;
    std::vector<Curve> curves;

    // The clip's time for a time in the state: wrapped when looping, held at the end otherwise.
    float ClipTime(float stateTime) const;
    static const SpriteRef* SpriteAt(const SpriteTrack& track, float time);
    static float ValueAt(const Curve& curve, float time);
};

}  // namespace rotavo::platform
