#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Fields.h"

namespace rotavo {

// The maker's addresses the menus link to, set per build in content/settings/links.json. An
// empty address means the build has none: its button is hidden.
struct WebLinks {
    enum class Link { WEB, TWITTER, FACEBOOK, FEEDBACK, CROSS_PROMOTION };

    static constexpr const char* FILE = "settings/links.json";

    std::string web;
    std::string twitter;
    std::string facebook;
    std::string feedback;
    std::string crossPromotion;

    const std::string& Address(Link link) const;

    // Read once from the content folder. A missing or malformed file, or a bad entry, is logged
    // naming the file; what could not be read stays empty and the game goes on.
    static const WebLinks& Current();
    static WebLinks Parse(std::string_view text, const std::string& file);
    // Reads the file again on the next use (tests that write their own).
    static void Reload();
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::WebLinks::Link, "WEB", "TWITTER", "FACEBOOK", "FEEDBACK",
                  "CROSS_PROMOTION");
