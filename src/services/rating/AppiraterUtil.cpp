/*
 * Keeps two counters in the preferences: each call reads its counter, taken as 0 when nothing is
 * stored, adds one, stores it and logs the new value.
 */
#include "services/rating/AppiraterUtil.h"

#include "platform/prefs/Preferences.h"
#include "services/logging/Log.h"

namespace rotavo {

using platform::Preferences;

namespace {

void Count(const char* key) {
    int count = Preferences::GetInt(key, 0) + 1;
    Preferences::SetInt(key, count);
    Log::Debug(std::string("Appirater> ") + key + " {}", count);
}

}  // namespace

void AppiraterUtil::InitAppirater() {
    Count(LAUNCHES_KEY);
}

void AppiraterUtil::SignificantAppiraterEvent() {
    Count(SIGNIFICANT_EVENTS_KEY);
}

}  // namespace rotavo
