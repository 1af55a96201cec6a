#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/ContentReport.h"

namespace rotavo::platform {

// Texts by key, from one table per culture in the content folder:
// "localization/<culture>.json" = { "culture": "en", "name": "English", "texts": { key: text } }.
class Localization {
public:
    // Remembers the default culture and selects it.
    static bool Initialize(std::string_view defaultCulture);

    static bool HasCulture(std::string_view culture);
    // Loads the culture's table and switches to it. False, keeping the current table, when the
    // culture has no table or its table is damaged (the latter with a warning).
    static bool SelectCulture(std::string_view culture);
    // Empty until a table has been selected.
    static std::string CurrentCulture();

    // The text of `key`; a missing key gives the key itself and one warning per key and culture.
    static std::string Get(std::string_view key);
    // The text of `key`, or nothing; no warning.
    static std::optional<std::string> Find(std::string_view key);

    // Reads every table in the folder and reports what is wrong in any of them.
    static void Validate(ContentReport& report);

    // Forgets the tables, the current and default culture and the warnings already given.
    static void Reset();

    static constexpr const char* DEFAULT_CULTURE = "en";
    static constexpr const char* FOLDER = "localization";
};

}  // namespace rotavo::platform
