/*
 * Loads the link addresses from a JSON file on first use and keeps them for the rest of the
 * process. Current reads the text and hands it to Parse, which fills a WebLinks and logs what it
 * cannot use; Reload empties the cache. Failures end in empty addresses, so callers need no error
 * path.
 */
#include "frontend/mainmenu/WebLinks.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/Json.h"
#include "platform/engine/Logger.h"
#include "platform/files/ContentFolder.h"
#include "platform/files/FileSystem.h"

namespace rotavo {

using platform::Logger;

namespace {

// An empty optional means not read yet, which differs from a read that gave no addresses.
std::optional<WebLinks>& Cached() {
    static std::optional<WebLinks> links;
    return links;
}

}  // namespace

const std::string& WebLinks::Address(Link link) const {
    switch (link) {
        case Link::WEB:
            return web;
        case Link::TWITTER:
            return twitter;
        case Link::FACEBOOK:
            return facebook;
        case Link::FEEDBACK:
            return feedback;
        case Link::CROSS_PROMOTION:
            // Leaves the switch for the shared return, so a value outside the enum also gets a
            // valid reference.
            break;
    }
    return crossPromotion;
}

WebLinks WebLinks::Parse(std::string_view text, const std::string& file) {
    WebLinks links;
    std::string error;
    std::optional<nlohmann::json> document = platform::ParseJson(text, error);
    // Valid JSON of another kind, such as a list, leaves error empty, hence the separate wording
    // in the warning.
    if (!document || !document->is_object()) {
        Logger::Warning(file + ": " + (document ? "expected an object of addresses" : error) +
                        " (the menus show no links)");
        return links;
    }
    // Ties each key to the field it fills. A new address needs an entry here as well as a case in
    // Address.
    const std::array<std::pair<const char*, std::string*>, 5> entries{{
        {"web", &links.web},
        {"twitter", &links.twitter},
        {"facebook", &links.facebook},
        {"feedback", &links.feedback},
        {"crossPromotion", &links.crossPromotion},
    }};
    for (const auto& [key, value] : document->items()) {
        // The capture makes its own name for key, because a structured binding cannot be captured
        // directly before C++20. One bad entry costs only itself: the loop goes on with the rest.
        auto entry = std::find_if(entries.begin(), entries.end(),
                                  [&key = key](const auto& e) { return key == e.first; });
        if (entry == entries.end())
            Logger::Warning(file + ": unknown address \"" + key + "\" (ignored)");
        else if (!value.is_string())
            Logger::Warning(file + ": \"" + key + "\" must be a text (left empty)");
        else
            *entry->second = value.get<std::string>();
    }
    return links;
}

const WebLinks& WebLinks::Current() {
    std::optional<WebLinks>& links = Cached();
    if (!links) {
        const std::string file = std::string("content/") + FILE;
        std::string error;
        if (auto text =
                platform::FileSystem::ReadAll(platform::ContentFolder::Resolve(FILE), &error)) {
            links = Parse(*text, file);
        } else {
            Logger::Warning(file + ": " + error + " (the menus show no links)");
            // Stored even after a failure, so the file is not tried and the warning not repeated
            // on each call.
            links = WebLinks{};
        }
    }
    return *links;
}

// References handed out by Current earlier are no longer valid after this.
void WebLinks::Reload() {
    Cached().reset();
}

}  // namespace rotavo
