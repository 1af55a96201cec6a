#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/promotion/PromotionData.h"

namespace rotavo {

// Reads the cross-promotion document the maker's web service sends. Whole numbers may come as
// numbers or as texts holding one, "enabled" as a boolean or the text "true"/"false" in any
// case; a missing or malformed number or flag fails the whole document. A missing text reads as
// empty.
class PromotionDocument {
public:
    static constexpr int MAX_AD_INTERVAL = 10;

    // Nothing, with the reason, for a document the game cannot use. The result is validated.
    static std::optional<PromotionData> Parse(std::string_view text, std::string& error);

    // Brings the intervals into 0..MAX_AD_INTERVAL; nothing else is checked.
    static void ValidatePromotionData(PromotionData& data);
    static int AdIntervalSanityCheck(int interval);
};

}  // namespace rotavo
