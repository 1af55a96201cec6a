#include "level/LevelGenerator.h"

#include <algorithm>

#include "platform/engine/Random.h"

namespace rotavo {

using platform::Random;

std::u16string LevelGenerator::Generate(int minLenght, int maxLenght, int objectives,
                                        int minObstacleDifficulty, int maxObstacleDifficulty) {
    Random& random = Random::Shared();
    int routes = std::min(objectives, 2);
    std::u16string layout(static_cast<size_t>(std::max(0, 2 * maxLenght + 1)), EMPTY);
    // Drawn even without routes, so a seed gives the same later draws either way.
    int direction = random.Value() < 0.5f ? 1 : -1;
    if (routes <= 0 || maxLenght < 1) return layout;
    const int middle = maxLenght;
    for (int route = 0; route < routes; ++route) {
        // Bounds a scene got wrong must not put the platform outside the strip or on the start.
        int length = std::clamp(random.RangeInclusive(minLenght, maxLenght), 1, maxLenght);
        layout[middle] = START;
        layout[middle + direction * length] = PLATFORM;
        for (int k = 1; k < length; ++k) {
            int difficulty = random.RangeInclusive(minObstacleDifficulty, maxObstacleDifficulty);
            layout[middle + direction * k] = static_cast<char16_t>(u'0' + difficulty);
        }
        direction = -direction;
    }
    return layout;
}

}  // namespace rotavo
