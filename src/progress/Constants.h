#pragma once

namespace rotavo {

// Tags and localization keys shared across the game.
class Constants {
public:
    static constexpr const char* TAG_PEOPLE = "Ukko";
    static constexpr const char* TAG_PLAYER = "Player";
    static constexpr const char* TUTORIAL_DIE = "tutorial.die";
    static constexpr const char* ALTITUDE_ALERT = "altitude.alert";
    static constexpr const char* STALLING_ALERT = "altitude.warning";
};

}  // namespace rotavo
