/*
 * Keeps the entries of each board in memory and writes all boards back when a player's best
 * improves. The constructor loads what CheckBoards has passed. Report keeps the lists unsorted,
 * replacing or appending one entry, and Scores ranks a copy when asked.
 */
#include "services/gameservices/LocalLeaderboards.h"

#include <algorithm>

#include "platform/engine/Logger.h"
#include "services/gameservices/GooglePlayGamesConstants.h"
#include "services/gameservices/ServiceFile.h"
#include "services/gameservices/UtcTime.h"

namespace rotavo {

namespace {

bool CheckBoards(const nlohmann::json& document, std::string& error) {
    auto boards = document.find("boards");
    if (boards == document.end()) return true;
    if (!boards->is_object()) {
        error = "\"boards\" is not an object";
        return false;
    }
    for (const auto& [id, entries] : boards->items()) {
        // One bad entry refuses the whole document. The date may be missing and is then read as
        // empty; 10 is the length of "YYYY-MM-DD".
        bool valid = entries.is_array() && std::all_of(entries.begin(), entries.end(), [](auto& e) {
                         return e.is_object() && e.contains("name") && e["name"].is_string() &&
                                e.contains("score") && e["score"].is_number_integer() &&
                                e.value("date", std::string()).size() <= 10;
                     });
        if (!valid) {
            error = "board \"" + id + "\" is not a list of names, scores and dates";
            return false;
        }
    }
    return true;
}

}  // namespace

LocalLeaderboards::LocalLeaderboards(std::filesystem::path file) : file_(std::move(file)) {
    nlohmann::json document =
        ServiceFile::Load(file_, CheckBoards, "Unable to read the leaderboards");
    const nlohmann::json boards = document.value("boards", nlohmann::json::object());
    // Identifiers are not checked against the known boards, so an unknown board is kept and
    // written back. One with an empty list never enters `boards_` and is gone after the next Save.
    for (const auto& [id, entries] : boards.items())
        for (const nlohmann::json& entry : entries)
            boards_[id].push_back({entry["name"].get<std::string>(),
                                   entry["score"].get<std::int64_t>(),
                                   entry.value("date", std::string())});
}

bool LocalLeaderboards::IsKnownBoard(const std::string& leaderboardId) {
    for (const char* known : {GooglePlayGamesConstants::leaderboard_highscore,
                              GooglePlayGamesConstants::leaderboard_highscore_desert,
                              GooglePlayGamesConstants::leaderboard_survival})
        if (leaderboardId == known) return true;
    return false;
}

bool LocalLeaderboards::Report(const std::string& leaderboardId, const std::string& player,
                               std::int64_t score) {
    // Tested before `boards_[leaderboardId]`, which would otherwise create a board for any
    // misspelt identifier.
    if (!IsKnownBoard(leaderboardId)) {
        platform::Logger::Warning("Game services: no leaderboard has the identifier \"" +
                                  leaderboardId + "\"");
        return false;
    }
    std::vector<Entry>& board = boards_[leaderboardId];
    auto mine = std::find_if(board.begin(), board.end(),
                             [&](const Entry& entry) { return entry.name == player; });
    // An equal score is no improvement: with a best of 500, a report of 500 or 400 returns true,
    // keeps the old date and writes nothing, while 501 goes on to replace the entry.
    if (mine != board.end() && mine->score >= score) return true;
    Entry best{player, score, UtcTime::DateOf(UtcTime::Now())};
    if (mine != board.end())
        *mine = std::move(best);
    else
        board.push_back(std::move(best));
    Save();
    return true;
}

std::vector<LocalLeaderboards::Entry> LocalLeaderboards::Scores(
    const std::string& leaderboardId) const {
    auto found = boards_.find(leaderboardId);
    if (found == boards_.end()) return {};
    std::vector<Entry> sorted = found->second;
    // Dates compare as text; the earlier of two equal scores ranks first.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
        // Scores 300, 500, 300 become 500 first, then the 300 with the earlier date. An entry
        // without a date comes before a dated one of equal score, and entries equal in both keep
        // their list order.
        return a.score != b.score ? a.score > b.score : a.date < b.date;
    });
    return sorted;
}

void LocalLeaderboards::Save() const {
    nlohmann::json boards = nlohmann::json::object();
    // `boards[id]` starts as null on first use, and push_back turns it into an array.
    for (const auto& [id, entries] : boards_)
        for (const Entry& entry : entries)
            boards[id].push_back(
                {{"name", entry.name}, {"score", entry.score}, {"date", entry.date}});
    ServiceFile::Save(file_, {{"boards", boards}});
}

}  // namespace rotavo
