#pragma once

namespace rotavo {

// Tags and localization keys shared across the game.
class Constants {
public:
    static constexpr const char* TAG_PEOPLE = "Ukko";
    static constexpr const char* TAG_PLAYER = "Player";
    static constexpr const char* TUTORIAL_DIE = "tutorial.die";
};

}  // namespace rotavo
