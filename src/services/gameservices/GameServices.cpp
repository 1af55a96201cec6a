/*
 * Runs the local sign-in and passes scores and unlocks on to the two file-backed stores. Its
 * static methods share one State, reached through Services(). Authenticate and
 * AuthenticateSilently decide the result at once; Answer applies it to `authenticated` and calls
 * back when a short tween ends. Activate has to come first, or both sign-ins answer false; reports
 * and views in turn need `authenticated`.
 */
#include "services/gameservices/GameServices.h"

#include <cstdlib>
#include <memory>
#include <utility>

#include "frontend/mainmenu/GameServicesView.h"
#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "platform/files/DataFolder.h"
#include "platform/prefs/Preferences.h"
#include "platform/tween/Tweens.h"
#include "services/gameservices/LocalAchievements.h"
#include "services/gameservices/LocalLeaderboards.h"
#include "services/logging/Log.h"

namespace rotavo {

using platform::Logger;
using platform::Preferences;

namespace {

struct State {
    GameServices::Configuration configuration;
    bool activated = false;
    bool authenticated = false;
    bool debugLog = false;
    GameServices::SignInOutcome outcome = GameServices::SignInOutcome::SUCCESS;
    std::unique_ptr<LocalAchievements> achievements;
    std::unique_ptr<LocalLeaderboards> leaderboards;
};

State FreshState() {
    State state;
    state.configuration = GameServices::DefaultConfiguration();
    return state;
}

// Built on the first call, not at program start, so the environment is read then and the start-up
// order of other static objects does not matter.
State& Services() {
    static State state = FreshState();
    return state;
}

void DebugLog(std::string_view message) {
    // Both switches must be on: `debugLog` here and the development build that Log::Debug asks
    // for.
    if (Services().debugLog) Log::Debug("GameServices> " + std::string(message));
}

// The answer comes on a later frame, on real time so that a paused game still gets it.
void Answer(bool success, GameServices::SignInCallback callback) {
    // The empty setter moves nothing; the tween serves as a 0.3 second timer.
    platform::Tweens::FromTo(
        0.f, 1.f, [](float) {}, GameServices::SIGN_IN_SECONDS)
        .SetUnscaledTime()
        .OnComplete([success, callback = std::move(callback)] {
            // A failure signs nobody out: with `authenticated` true and `success` false the flag
            // stays true, though the callback hears false. The flag is set before the callback
            // runs, so a callback can report a score straight away.
            Services().authenticated = Services().authenticated || success;
            DebugLog(success ? "signed in" : "sign-in failed");
            if (callback) callback(success);
        });
}

void ShowView(GameServicesView::Content content) {
    if (!Services().authenticated) {
        Logger::Warning("Game services: not signed in, no view to show");
        return;
    }
    // Inactive objects count too, so a view that is switched off is found.
    auto* view =
        platform::SceneManager::FindObjectOfType<GameServicesView>(platform::Inactive::Include);
    if (!view) {
        Logger::Warning("Game services: this scene has no GameServicesView");
        return;
    }
    view->Show(content);
}

}  // namespace

GameServices::Configuration GameServices::DefaultConfiguration() {
    const char* user = std::getenv("USER");
    // An unset USER is null and a blank one is empty; both give "Player".
    return {.localUserName = user && *user ? user : "Player"};
}

void GameServices::InitializeInstance(Configuration configuration) {
    Services().configuration = std::move(configuration);
}

void GameServices::SetDebugLogEnabled(bool enabled) {
    Services().debugLog = enabled;
}

void GameServices::Activate() {
    Services().activated = true;
    DebugLog("activated");
}

bool GameServices::IsActivated() {
    return Services().activated;
}

bool GameServices::IsAuthenticated() {
    return Services().authenticated;
}

// The reference points into the shared state: InitializeInstance and Reset change the string
// behind it.
const std::string& GameServices::LocalUserName() {
    return Services().configuration.localUserName;
}

void GameServices::Authenticate(SignInCallback callback) {
    if (!Services().activated) {
        Logger::Warning("Game services: sign-in before activation");
        Answer(false, std::move(callback));
        return;
    }
    DebugLog("interactive sign-in");
    // Fixed now: a SetSignInOutcome during the wait affects later sign-ins only.
    bool success = Services().outcome == SignInOutcome::SUCCESS;
    if (success) {
        Preferences::SetInt(SIGNED_IN_KEY, 1);
        Preferences::Save();
    }
    Answer(success, std::move(callback));
}

void GameServices::AuthenticateSilently(SignInCallback callback) {
    DebugLog("silent sign-in");
    bool success = Services().activated && Services().outcome == SignInOutcome::SUCCESS &&
                   Preferences::GetInt(SIGNED_IN_KEY, 0) == 1;
    Answer(success, std::move(callback));
}

void GameServices::ReportProgress(const std::string& achievementId, double progress) {
    if (!Services().authenticated) return;
    // Partial progress is not stored: 99.9 leaves no trace, 100.0 unlocks.
    if (progress >= 100.0) Achievements().Unlock(achievementId);
}

void GameServices::ReportScore(std::int64_t score, const std::string& leaderboardId) {
    if (!Services().authenticated) return;
    Leaderboards().Report(leaderboardId, LocalUserName(), score);
}

LocalAchievements& GameServices::Achievements() {
    State& state = Services();
    if (!state.achievements)
        state.achievements = std::make_unique<LocalAchievements>(
            platform::DataFolder::Resolve(LocalAchievements::FILE_NAME));
    return *state.achievements;
}

LocalLeaderboards& GameServices::Leaderboards() {
    State& state = Services();
    if (!state.leaderboards)
        state.leaderboards = std::make_unique<LocalLeaderboards>(
            platform::DataFolder::Resolve(LocalLeaderboards::FILE_NAME));
    return *state.leaderboards;
}

void GameServices::ShowLeaderboardUI() {
    ShowView(GameServicesView::Content::LEADERBOARDS);
}

void GameServices::ShowAchievementsUI() {
    ShowView(GameServicesView::Content::ACHIEVEMENTS);
}

void GameServices::SetSignInOutcome(SignInOutcome outcome) {
    Services().outcome = outcome;
}

// The stores are destroyed, so references from Achievements() or Leaderboards() end here. Their
// files and the SIGNED_IN_KEY preference stay, so a silent sign-in can succeed after the next
// Activate.
void GameServices::Reset() {
    Services() = FreshState();
}

}  // namespace rotavo
