#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace rotavo {

// Moves its object to one of several heights, each equally likely.
class RandomizeYPosition : public platform::Component {
public:
    // The draw range [0, RANGE) is cut into equal buckets, one per height.
    static constexpr int RANGE = 99999;

    bool relativeToOriginalYPosition = false;
    std::vector<float> yPositions;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;

    // The bucket `draw` falls in, or -1 past the last whole bucket (the object then stays).
    static int BucketOf(int draw, int count);
};

}  // namespace rotavo
