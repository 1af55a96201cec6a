#pragma once

namespace rotavo {

// The game-services project's leaderboards, one per level. The local services take them as
// they are; a store build puts its project's identifiers here.
struct GooglePlayGamesConstants {
    static constexpr const char* leaderboard_highscore = "leaderboard_highscore";
    static constexpr const char* leaderboard_highscore_desert = "leaderboard_highscore_desert";
    static constexpr const char* leaderboard_survival = "leaderboard_survival";
};

}  // namespace rotavo
