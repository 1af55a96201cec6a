/*
 * Draws one of the listed heights in Awake and applies it to the local position, either as the new
 * y or as an offset to it.
 */
#include "level/RandomizeYPosition.h"

#include "platform/engine/Logger.h"
#include "platform/engine/Random.h"

namespace rotavo {

using namespace platform;

void RandomizeYPosition::Reflect(Fields& fields) {
    fields.Field("relativeToOriginalYPosition", relativeToOriginalYPosition);
    fields.Field("yPositions", yPositions, Range::WORLD);
}

// The width is rounded down, so a few draws can be left over: with 4 heights it is 24999, and
// draws 99996 to 99998 give -1. The count must not be 0; Awake returns early on an empty list.
int RandomizeYPosition::BucketOf(int draw, int count) {
    int width = RANGE / count;
    for (int i = 0; i < count; ++i)
        if (draw < (i + 1) * width) return i;
    return -1;
}

void RandomizeYPosition::Awake() {
    if (yPositions.empty()) {
        Logger::Warning("RandomizeYPosition on \"" + gameObject().Name() +
                        "\" has no yPositions; it stays where it is");
        return;
    }
    int count = static_cast<int>(yPositions.size());
    int index = BucketOf(Random::Shared().RangeExclusive(0, RANGE), count);
    if (index < 0) return;
    Vector3 position = transform().LocalPosition();
    position.y = relativeToOriginalYPosition ? position.y + yPositions[index] : yPositions[index];
    transform().SetLocalPosition(position);
}

}  // namespace rotavo
