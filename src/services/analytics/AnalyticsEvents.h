#pragma once

namespace rotavo {

// The analytics event names the game shares between its parts; an event sent from one place
// only names itself there.
struct AnalyticsEvents {
    static constexpr const char* START_OVER = "startOver";
    static constexpr const char* SHARE_VIDEO = "shareVideo";
    // The same name as SHARE_VIDEO, as the published dashboards have it.
    static constexpr const char* START_TUTORIAL = "shareVideo";
    static constexpr const char* SKIP_TUTORIAL = "skipTutorial";
    static constexpr const char* FINISH_TUTORIAL = "finishTutorial";
    static constexpr const char* USE_COIN_DOUBLER = "useCoinDoubler";
    static constexpr const char* WATCH_AD = "watchAd";
};

}  // namespace rotavo
