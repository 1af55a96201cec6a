/*
 * Rebuilds a list of score rows from scratch on each Refresh. Awake finds the loading text and
 * picks the board id from the level, so Refresh depends on it having run or on SetLeaderboardId.
 * Refresh clears the old rows through Reset, then feeds the board's scores in order to
 * AddLeaderboardEntry, which places each row below the last by counting them in rows_.
 */
#include "frontend/mainmenu/LeaderboardContent.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "level/LevelConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/gameservices/GameServices.h"
#include "services/gameservices/GooglePlayGamesConstants.h"
#include "services/gameservices/LocalLeaderboards.h"

namespace rotavo {

using namespace platform;

namespace {

constexpr const char* LOADING_TEXT = "LoadingText";
constexpr Range ROW_HEIGHT{10.0, 400.0};

// Pads with leading zeros up to the given width and never cuts: with 3 digits, 7 gives "007" and
// 12345 stays "12345".
std::string Padded(std::int64_t value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*lld", digits, static_cast<long long>(value));
    return text;
}

// Works byte by byte. The cast to unsigned char is needed because toupper is undefined for
// negative values, which a plain char above 127 can be.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void LeaderboardContent::Reflect(Fields& fields) {
    fields.Field("level", level);
    fields.Field("entryTemplate", entryTemplate);
    fields.Field("currentPlayerTextColor", currentPlayerTextColor);
    fields.Field("rowHeight", rowHeight, ROW_HEIGHT);
}

void LeaderboardContent::Awake() {
    // Without such a child loadingText stays empty, and the later uses skip it.
    if (Transform* child = transform().Find(LOADING_TEXT)) loadingText = &child->gameObject();
    leaderboardId = LeaderboardOf(level);
}

std::string LeaderboardContent::LeaderboardOf(Level level) {
    switch (level) {
        case Level::DESERT:
            return GooglePlayGamesConstants::leaderboard_highscore_desert;
        case Level::SURVIVAL:
            return GooglePlayGamesConstants::leaderboard_survival;
        case Level::OIL_RIG:
            break;
    }
    return GooglePlayGamesConstants::leaderboard_highscore;
}

void LeaderboardContent::Reset() {
    // A local copy of the list, so removing children cannot disturb the loop.
    std::vector<Transform*> children = transform().Children();
    for (Transform* child : children) {
        if (child->gameObject().Name() == LOADING_TEXT) continue;
        // Hidden before it is destroyed, so an old row cannot show beneath the new ones however
        // late Destroy takes effect.
        child->gameObject().SetActive(false);
        Destroy(child->gameObject());
    }
    // The next row starts at the top again.
    rows_ = 0;
    if (GameObject* text = loadingText.Get()) text->SetActive(true);
}

void LeaderboardContent::AddLeaderboardEntry(int rank, const std::string& name, std::int64_t score,
                                             bool isCurrentPlayer) {
    const Template* source = entryTemplate.Get();
    // Without a template nothing is added and rows_ does not move, so no gap is left.
    if (!source) return;
    GameObject* entry = Templates::Instantiate(*source, &transform());
    // Rows hang downwards from the anchor: at a rowHeight of 40 the first sits at y 0 and the
    // third at -80.
    if (auto* rect = entry->GetComponent<ui::RectTransform>())
        rect->SetAnchoredPosition({0.f, -rowHeight * static_cast<float>(rows_)});
    ++rows_;
    // Survival scores are thousandths of a second.
    std::string scoreText = level == Level::SURVIVAL
                                ? LevelConfig::GetFormatedTime(static_cast<float>(score) / 1000.f)
                                : Padded(score, 3);
    // The template's children are found by these names. Rank 7 reads "00007"; a survival score of
    // 83450 goes to the time format as 83.45 seconds.
    const std::pair<const char*, std::string> cells[] = {
        {"Rank", Padded(rank, 5)}, {"Name", Upper(name)}, {"Score", scoreText}};
    for (const auto& [path, value] : cells) {
        Transform* cell = entry->transform().Find(path);
        auto* text = cell ? cell->gameObject().GetComponent<ui::Text>() : nullptr;
        if (!text) continue;
        text->text = value;
        if (isCurrentPlayer) text->color = currentPlayerTextColor;
    }
}

void LeaderboardContent::Refresh() {
    Reset();
    currentPlayerPersonaName = GameServices::LocalUserName();
    std::vector<LocalLeaderboards::Entry> scores =
        GameServices::Leaderboards().Scores(leaderboardId);
    // The rank is the position in the returned order, starting at 1, so equal scores still get
    // different ranks. The current player is recognised by name alone: every entry carrying that
    // name is coloured.
    for (size_t i = 0; i < scores.size(); ++i)
        AddLeaderboardEntry(static_cast<int>(i) + 1, scores[i].name, scores[i].score,
                            scores[i].name == currentPlayerPersonaName);
    // The local board answers at once: the loading text stays only to say it is empty.
    if (GameObject* text = loadingText.Get()) text->SetActive(scores.empty());
}

}  // namespace rotavo
