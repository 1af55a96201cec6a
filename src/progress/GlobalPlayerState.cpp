#include "progress/GlobalPlayerState.h"

#include <algorithm>

#include "progress/StarterRotavo.h"
#include "progress/Timers.h"
#include "services/logging/Log.h"

namespace rotavo {

namespace {

std::unique_ptr<GlobalPlayerState>& live() {
    static std::unique_ptr<GlobalPlayerState> instance;
    return instance;
}

}  // namespace

GlobalPlayerState& GlobalPlayerState::Instance() {
    if (!live()) live() = std::make_unique<GlobalPlayerState>();
    return *live();
}

void GlobalPlayerState::Save() {
    Instance().timestamp = Timers::NowTicks();
    Log::Debug("GPS> Progress saved in memory at {}", Instance().timestamp);
}

void GlobalPlayerState::ResetProgress() {
    live() = std::make_unique<GlobalPlayerState>();
}

GlobalPlayerState::RotavoList& GlobalPlayerState::Rotavos() {
    if (!rotavos) rotavos = RotavoList{std::make_shared<StarterRotavo>()};
    return *rotavos;
}

Rotavo& GlobalPlayerState::SelectedRotavo() {
    if (!selectedRotavo) selectedRotavo = Rotavos().front();
    return *selectedRotavo;
}

int GlobalPlayerState::SavePerson(int addCoins) {
    coins += addCoins;
    return addCoins;
}

void GlobalPlayerState::SpendCoins(int amount) {
    coins -= amount;
}

GlobalPlayerState::ScoreTable& GlobalPlayerState::GetScores() {
    if (!scores) scores.emplace();
    return *scores;
}

int GlobalPlayerState::GetHighScore(LevelConfig::Level level) {
    int score = GetScores().try_emplace(level, 0).first->second;
    return level == LevelConfig::Level::OIL_RIG ? std::max(score, highScore) : score;
}

bool GlobalPlayerState::OnFinishLevel(LevelConfig::Level level, int score) {
    if (GetHighScore(level) >= score) return false;
    GetScores()[level] = score;
    return true;
}

}  // namespace rotavo
