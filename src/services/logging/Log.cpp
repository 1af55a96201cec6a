/*
 * Writes debug lines in development builds and fills in their placeholders.
 */
#include "services/logging/Log.h"

namespace rotavo {

void Log::Debug(std::string_view message) {
    if (!platform::Logger::IsDevelopmentBuild()) return;
    platform::Logger::Debug(message);
}

std::string Log::Replace(std::string_view message, std::string_view attribute) {
    std::string text;
    text.reserve(message.size() + attribute.size());
    for (size_t at = 0; at < message.size();) {
        // compare shortens its range at the end of the message, so a lone final "{" is copied as
        // text. Inserted attributes are not scanned again.
        if (message.compare(at, 2, "{}") == 0) {
            text += attribute;
            at += 2;
        } else if (message.compare(at, 3, "{0}") == 0) {
            text += attribute;
            at += 3;
        } else {
            text += message[at++];
        }
    }
    return text;
}

}  // namespace rotavo
