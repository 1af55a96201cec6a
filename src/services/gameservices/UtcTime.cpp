/*
 * Formats the system clock's current time with gmtime_r, which fills the local `utc` rather than a
 * shared buffer.
 */
#include "services/gameservices/UtcTime.h"

#include <chrono>
#include <ctime>

namespace rotavo {

std::string UtcTime::Now() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace rotavo
