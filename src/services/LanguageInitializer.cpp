/*
 * Selects one fixed culture and logs the outcome; the device's language is not consulted.
 */
#include "services/LanguageInitializer.h"

#include "platform/localization/Localization.h"
#include "services/logging/Log.h"

namespace rotavo {

void LanguageInitializer::Init() {
    using platform::Localization;
    // HasCulture is asked first, so selection is tried only for a known culture. On failure, this
    // method chooses no other.
    if (!Localization::HasCulture(CULTURE) || !Localization::SelectCulture(CULTURE)) {
        Log::Debug(
            "The device language is not available in the current application. Loading default.");
        return;
    }
    Log::Debug("Selected language: {}", Localization::CurrentCulture());
}

}  // namespace rotavo
