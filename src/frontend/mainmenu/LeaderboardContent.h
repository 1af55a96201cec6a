#pragma once

#include <cstdint>
#include <string>

#include "level/Level.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Object.h"

namespace rotavo {

// One level's leaderboard as a list: a row per player from `entryTemplate` (texts "Rank",
// "Name", "Score") under this object, the current player's coloured. Its child "LoadingText"
// shows while the list is empty.
class LeaderboardContent : public platform::Component {
public:
    Level level = Level::OIL_RIG;
    platform::TemplateRef entryTemplate;
    platform::Color currentPlayerTextColor{1.f, 0.886f, 0.478f, 1.f};
    float rowHeight = 40.f;
    std::string currentPlayerPersonaName;
    std::string leaderboardId;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;

    // The board of each level; any other value gives the oil rig's.
    static std::string LeaderboardOf(Level level);

    void SetLeaderboardId(std::string id) { leaderboardId = std::move(id); }
    // Removes every row and shows the loading text.
    void Reset();
    void AddLeaderboardEntry(int rank, const std::string& name, std::int64_t score,
                             bool isCurrentPlayer);
    // Fills the list from the game services' board; an empty board says so.
    void Refresh();

private:
    platform::Ref<platform::GameObject> loadingText;
    int rows_ = 0;
};

}  // namespace rotavo
