/*
 * Turns the JSON text of the promotion document into a PromotionData record. Parse hands the text
 * to the JSON parser, lets Read walk the tree through small typed getters, then clamps the ad
 * intervals. A getter that meets something unusable throws Malformed, which abandons the
 * half-filled record; Parse catches it and returns nothing but the reason.
 */
#include "services/promotion/PromotionDocument.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/Json.h"

namespace rotavo {

namespace {

using nlohmann::json;

constexpr int INT_MAX_VALUE = std::numeric_limits<int>::max();

// Thrown inside the reading only; Parse turns it into the error.
struct Malformed {
    std::string reason;
};

// `where` is the path put before the key in messages: with "interstitialSettings". as the prefix,
// the error reads "interstitialSettings"."adInterval" is missing. A key that is present but null
// is returned as it is and left to the caller's type check. The reference points into the
// document.
const json& Member(const json& object, const char* key, const std::string& where) {
    auto found = object.find(key);
    if (found == object.end()) throw Malformed{where + "\"" + key + "\" is missing"};
    return *found;
}

const json& Object(const json& object, const char* key, const std::string& where) {
    const json& value = Member(object, key, where);
    if (!value.is_object()) throw Malformed{where + "\"" + key + "\" is not an object"};
    return value;
}

// Fractions are refused in both forms: 3.0 is not stored as an integer, and the text "3.0" is not
// consumed to its end.
int WholeNumber(const json& object, const char* key, const std::string& where) {
    const json& value = Member(object, key, where);
    const std::string name = where + "\"" + key + "\"";
    if (value.is_number_integer()) {
        // Unsigned values are compared as unsigned. Read as a signed 64-bit number,
        // 18446744073709551615 would become -1 and pass the range check.
        bool fits = value.is_number_unsigned()
                        ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX_VALUE)
                        : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                              value.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) throw Malformed{name + " is out of range"};
        return value.get<int>();
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        int number = 0;
        const char* end = text.data() + text.size();
        auto [stop, problem] = std::from_chars(text.data(), end, number);
        // The whole text must be the number: "12" gives 12, while "12a" stops early, "99999999999"
        // overflows an int, and " 12" or "+12" does not start as from_chars requires. These fall
        // through to the error below.
        if (!text.empty() && problem == std::errc() && stop == end) return number;
    }
    throw Malformed{name + " is not a whole number: " + value.dump()};
}

bool Flag(const json& object, const char* key, const std::string& where) {
    const json& value = Member(object, key, where);
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        // The lambda takes an unsigned char because tolower is undefined for negative values,
        // which a plain char may hold for bytes outside ASCII.
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (text == "true") return true;
        if (text == "false") return false;
    }
    throw Malformed{where + "\"" + key + "\" is not true or false: " + value.dump()};
}

// More lenient than the number and flag getters: a missing key and a null both give an empty text.
// A number or any other type still fails the document.
std::string Text(const json& object, const char* key, const std::string& where) {
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return {};
    if (!found->is_string()) throw Malformed{where + "\"" + key + "\" is not a text"};
    return found->get<std::string>();
}

// Fills the record in a fixed order, so when several members are bad the first one met here
// decides the message. Both settings objects are required; the list of promotions is not.
PromotionData Read(const json& document) {
    if (!document.is_object()) throw Malformed{"the document is not an object"};
    PromotionData data;
    data.cacheTimeToLive = WholeNumber(document, "cacheTimeToLive", "");

    const json& interstitial = Object(document, "interstitialSettings", "");
    const std::string inInterstitial = "\"interstitialSettings\".";
    InterstitialSettings& settings = data.interstitialSettings;
    settings.adInterval = WholeNumber(interstitial, "adInterval", inInterstitial);
    settings.initialAdCounterValue =
        WholeNumber(interstitial, "initialAdCounterValue", inInterstitial);
    settings.proprietaryAdInterval =
        WholeNumber(interstitial, "proprietaryAdInterval", inInterstitial);
    settings.initialProprietaryCounterValue = settings.initialAdCounterValue;

    const json& campaign = Object(document, "campaignSettings", "");
    data.campaignSettings.id = Text(campaign, "id", "\"campaignSettings\".");
    data.campaignSettings.enabled = Flag(campaign, "enabled", "\"campaignSettings\".");

    auto promotions = document.find("promotions");
    // No list, or a null one, is a valid document without promotions, unlike a value of another
    // type, which fails it.
    if (promotions == document.end() || promotions->is_null()) return data;
    if (!promotions->is_array()) throw Malformed{"\"promotions\" is not a list"};
    for (std::size_t i = 0; i < promotions->size(); ++i) {
        const json& item = (*promotions)[i];
        // Positions count from zero, so a bad name in the second item is reported as
        // "promotions"[1]."name".
        const std::string where = "\"promotions\"[" + std::to_string(i) + "].";
        if (!item.is_object())
            throw Malformed{"\"promotions\"[" + std::to_string(i) + "] is not an object"};
        // The reference holds only until the next emplace_back, which may move the items, so the
        // item is filled completely within this pass.
        Promotion& promotion = data.promotions.emplace_back();
        promotion.id = Text(item, "id", where);
        promotion.name = Text(item, "name", where);
        promotion.description = Text(item, "description", where);
        promotion.imageUrl = Text(item, "imageUrl", where);
        promotion.buttonUrl = Text(item, "buttonUrl", where);
        promotion.buttonText = Text(item, "buttonText", where);
    }
    return data;
}

}  // namespace

std::optional<PromotionData> PromotionDocument::Parse(std::string_view text, std::string& error) {
    std::optional<json> document = platform::ParseJson(text, error);
    if (!document) return std::nullopt;
    try {
        PromotionData data = Read(*document);
        ValidatePromotionData(data);
        return data;
    } catch (const Malformed& malformed) {
        error = malformed.reason;
    }
    return std::nullopt;
}

// Parse runs this on a downloaded document, and PromotionManager::Awake on the built-in record,
// which does not pass through Parse.
void PromotionDocument::ValidatePromotionData(PromotionData& data) {
    data.interstitialSettings.adInterval =
        AdIntervalSanityCheck(data.interstitialSettings.adInterval);
    data.interstitialSettings.proprietaryAdInterval =
        AdIntervalSanityCheck(data.interstitialSettings.proprietaryAdInterval);
}

// For example, 25 becomes 10, -1 becomes 0 and 3 stays 3.
int PromotionDocument::AdIntervalSanityCheck(int interval) {
    return std::clamp(interval, 0, MAX_AD_INTERVAL);
}

}  // namespace rotavo
