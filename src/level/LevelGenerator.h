#pragma once

#include <string>

namespace rotavo {

// Draws a stage layout: one cell per module slot, the start "S" in the middle, each route
// running out to a rescue platform "P" with obstacle digits ("0" easy to "2" hard) between.
// Empty slots hold the zero character.
class LevelGenerator {
public:
    static constexpr char16_t EMPTY = u'\0';
    static constexpr char16_t START = u'S';
    static constexpr char16_t PLATFORM = u'P';

    // The layout is 2 * maxLenght + 1 cells long. The first route goes right or left at random,
    // a second one (with two objectives or more) the other way; each is minLenght to maxLenght
    // cells long, platform included.
    static std::u16string Generate(int minLenght, int maxLenght, int objectives,
                                   int minObstacleDifficulty, int maxObstacleDifficulty);
};

}  // namespace rotavo
