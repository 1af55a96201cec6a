#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rotavo {

// Tags, notification ids, localization keys and the model tables shared across the game.
class Constants {
public:
    static constexpr const char* TAG_PEOPLE = "Ukko";
    static constexpr const char* TAG_EXPLOSIVE = "Explosive";
    static constexpr const char* TAG_PLAYER = "Player";
    static constexpr const char* TAG_SEA = "Sea";
    static constexpr const char* TAG_RAFT = "Raft";
    // The in-level menu canvas.
    static constexpr const char* TAG_MENU_CANVAS = "MenuCanvas";
    // The grab point of a ladder or winch hook: the last rung, the hook head.
    static constexpr const char* TAG_LADDER = "Ladder";
    // One segment of a breakable rope.
    static constexpr const char* TAG_ROPE = "rope2D";
    // The helicopter's own parts, the parts of a dead one, and contacts that never damage.
    static constexpr const char* LAYER_PLAYER = "Player";
    static constexpr const char* LAYER_WRECKAGE = "Wreckage";
    static constexpr const char* LAYER_COLLECTIBLE = "Collectible";
    static constexpr const char* LAYER_HAZARD = "Hazard";
    // Running people turn back at walls.
    static constexpr const char* WALL = "Wall";

    // Local notification ids.
    static constexpr int COIN_DOUBLER_ID = 2;
    static constexpr int FREE_GIFT_ID = 3;

    static constexpr const char* NOTIFICATION_COIN_DOUBLER_AVAILABLE =
        "notification.coindoubleravailable";
    static constexpr const char* FREE_GIFT_AVAILABLE = "notification.freegiftavailable";
    static constexpr const char* TUTORIAL_DIE = "tutorial.die";
    static constexpr const char* ALTITUDE_ALERT = "altitude.alert";
    static constexpr const char* STALLING_ALERT = "altitude.warning";

    // Localization keys, in order: speech bubble slogans and apologies, loading hints, and the
    // come-back notifications.
    static const std::vector<std::string> slogans;
    static const std::vector<std::string> sorries;
    static const std::vector<std::string> hints;
    static const std::vector<std::string> notifications;

    // Model id to the localization key of its description.
    static const std::map<std::string, std::string, std::less<>> rotavoInfo;
    // Model id to the EMP flag its stored records must carry; a model without an entry keeps
    // the flag of its record.
    static const std::map<std::string, bool, std::less<>> empVulnerability;

    // The description key of the model, or "" when it has none.
    static std::string GetRotavoInfo(std::string_view id);
};

}  // namespace rotavo
