#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace rotavo {

class LocalAchievements;
class LocalLeaderboards;

// The game services of the desktop build: the local user signs in on this machine, and the
// leaderboards and achievements open in the game's own view. Unlocks and scores are kept in the
// data folder (LocalAchievements, LocalLeaderboards); like a real service's they count only while
// the player is signed in. Sign-in answers arrive a moment
// later on the main thread, as a real service's do, so callers never rely on an answer at once.
class GameServices {
public:
    struct Configuration {
        // Shown in the services' view.
        std::string localUserName;
    };
    enum class SignInOutcome { SUCCESS, FAILURE };
    using SignInCallback = std::function<void(bool success)>;

    static constexpr float SIGN_IN_SECONDS = 0.3f;
    // Set once the local user has signed in interactively: silent sign-ins succeed from then on.
    static constexpr const char* SIGNED_IN_KEY = "GameServicesSignedIn";

    // The local user's name from the environment, "Player" without one.
    static Configuration DefaultConfiguration();
    static void InitializeInstance(Configuration configuration);
    static void SetDebugLogEnabled(bool enabled);
    static void Activate();
    static bool IsActivated();

    static bool IsAuthenticated();
    static const std::string& LocalUserName();
    // Interactive sign-in: the player is asked (locally: accepted unless the outcome says no).
    static void Authenticate(SignInCallback callback);
    // Succeeds only for a user who signed in interactively before; never asks anything.
    static void AuthenticateSilently(SignInCallback callback);

    // `progress` in percent; 100 or more unlocks the achievement. Signed out, nothing happens.
    static void ReportProgress(const std::string& achievementId, double progress);
    // Keeps `score` when it is the local player's best on the board. Signed out, nothing happens.
    static void ReportScore(std::int64_t score, const std::string& leaderboardId);
    // What the services keep, read from the data folder on first use.
    static LocalAchievements& Achievements();
    static LocalLeaderboards& Leaderboards();

    // Open the game's view; nothing but a warning while signed out or without a view.
    static void ShowLeaderboardUI();
    static void ShowAchievementsUI();

    // What the next sign-ins answer (tests; SUCCESS by default).
    static void SetSignInOutcome(SignInOutcome outcome);
    // Signed out, not activated, the default outcome; the kept files are read again on next use.
    static void Reset();
};

}  // namespace rotavo
