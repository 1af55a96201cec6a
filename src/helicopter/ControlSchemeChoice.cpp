/*
 * Switches control schemes on or off once, in Awake, from a stored preference. A missing scheme or
 * an empty key leaves the schemes as they were set up, with a warning.
 */
#include "helicopter/ControlSchemeChoice.h"

#include "helicopter/ControlScheme.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/prefs/Preferences.h"

namespace rotavo {

using namespace platform;

void ControlSchemeChoice::Reflect(Fields& fields) {
    fields.Field("key", key);
    fields.Field("scheme", scheme);
}

void ControlSchemeChoice::Awake() {
    std::vector<ControlScheme*> schemes = gameObject().GetComponents<ControlScheme>();
    ControlScheme* choice = nullptr;
    for (ControlScheme* candidate : schemes)
        if (ComponentRegistry::NameOf(*candidate) == scheme) choice = candidate;
    if (!choice || key.empty()) {
        Logger::Warning("ControlSchemeChoice on \"" + gameObject().Name() + "\" needs " +
                        (choice ? std::string("a preference key")
                                : "a control scheme \"" + scheme + "\" on its object") +
                        "; the helicopter keeps its own scheme");
        return;
    }
    // Only exactly 1 counts as chosen.
    bool chosen = Preferences::GetFloat(key) == 1.f;
    // When the preference is off, only the named scheme is touched: the others keep the enabled
    // state they came with, so one of them can fly.
    for (ControlScheme* other : schemes)
        if (other == choice)
            other->SetEnabled(chosen);
        else if (chosen)
            other->SetEnabled(false);
}

}  // namespace rotavo
