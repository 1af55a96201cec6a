#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Fields.h"

namespace rotavo {

// The ad pacing of the cross-promotion document. Only proprietaryAdInterval drives the game.
struct InterstitialSettings {
    static constexpr const char* CLASS_NAME = "InterstitialSettings";

    int adInterval = 3;
    int initialAdCounterValue = 0;
    // Pacing points between two cross-promotion dialogs; 0 to 10 once validated.
    int proprietaryAdInterval = 3;
    int initialProprietaryCounterValue = 0;

    void Reflect(platform::Fields& fields) {
        fields.Field("adInterval", adInterval);
        fields.Field("initialAdCounterValue", initialAdCounterValue);
        fields.Field("proprietaryAdInterval", proprietaryAdInterval);
        fields.Field("initialProprietaryCounterValue", initialProprietaryCounterValue);
    }
};

struct CampaignSettings {
    static constexpr const char* CLASS_NAME = "CampaignSettings";

    std::string id;
    bool enabled = false;

    void Reflect(platform::Fields& fields) {
        fields.Field("id", id);
        fields.Field("enabled", enabled);
    }
};

// One of the maker's other games, as the dialog lists it.
struct Promotion {
    static constexpr const char* CLASS_NAME = "Promotion";

    std::string id;
    std::string name;
    std::string description;
    std::string imageUrl;
    std::string buttonUrl;
    std::string buttonText;

    void Reflect(platform::Fields& fields) {
        fields.Field("id", id);
        fields.Field("name", name);
        fields.Field("description", description);
        fields.Field("imageUrl", imageUrl);
        fields.Field("buttonUrl", buttonUrl);
        fields.Field("buttonText", buttonText);
    }
};

// The cross-promotion document, and the content of its cache file.
struct PromotionData {
    static constexpr const char* CLASS_NAME = "PromotionData";

    InterstitialSettings interstitialSettings;
    CampaignSettings campaignSettings;
    std::vector<Promotion> promotions;
    int cacheTimeToLive = 0;
    // Local wall-clock ticks of 100 ns (as the cooldown timers count) when the cache was written.
    std::int64_t cacheTimestamp = 0;

    // The timestamp is the cache's own: content never sets it.
    void Reflect(platform::Fields& fields) {
        fields.Field("interstitialSettings", interstitialSettings);
        fields.Field("campaignSettings", campaignSettings);
        fields.Field("promotions", promotions);
        fields.Field("cacheTimeToLive", cacheTimeToLive, platform::Range::NON_NEGATIVE);
    }
};

}  // namespace rotavo
