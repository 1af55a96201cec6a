#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace rotavo {

// The leaderboards of the local game services, kept in "leaderboards.json" in the data folder.
// As on a real service a board holds each player's best score (higher is better) and when it
// was reached; a lower report changes nothing.
class LocalLeaderboards {
public:
    static constexpr const char* FILE_NAME = "leaderboards.json";

    struct Entry {
        std::string name;
        std::int64_t score = 0;
        std::string date;  // "YYYY-MM-DD" of the best score
        bool operator==(const Entry&) const = default;
    };

    // Reads the file; a damaged one is set aside (see ServiceFile) and the boards start empty.
    explicit LocalLeaderboards(std::filesystem::path file);

    // False for a board the game does not have, which is refused with a warning. A new best is
    // written at once.
    bool Report(const std::string& leaderboardId, const std::string& player, std::int64_t score);
    // Best first; players with equal scores in the order they reached them.
    std::vector<Entry> Scores(const std::string& leaderboardId) const;

    static bool IsKnownBoard(const std::string& leaderboardId);

private:
    void Save() const;

    std::filesystem::path file_;
    std::map<std::string, std::vector<Entry>> boards_;
};

}  // namespace rotavo
