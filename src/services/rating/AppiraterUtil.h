#pragma once

namespace rotavo {

// The store-rating prompt. The prompt decides by its own counters when to ask, so the game only
// reports launches and moments the player enjoyed. The desktop has no store prompt: it keeps the
// counts in the preferences, where a store build's prompt would start from them.
class AppiraterUtil {
public:
    static constexpr const char* LAUNCHES_KEY = "appirater.launches";
    static constexpr const char* SIGNIFICANT_EVENTS_KEY = "appirater.significantEvents";

    static void InitAppirater();
    // A moment worth counting towards the prompt (a doubler bought, a run continued with a video).
    static void SignificantAppiraterEvent();
};

}  // namespace rotavo
