/*
 * Binds a Toggle to one float preference. Start() reads the value into the toggle and label, then
 * subscribes; each flip writes the value, updates the label and saves at once.
 */
#include "progress/PersistentToggle.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace rotavo {

using platform::Preferences;

namespace {

// Equal but for float rounding.
bool Approximately(float a, float b) {
    float scale = std::max(std::abs(a), std::abs(b));
    // The relative part governs large values: near -80 the tolerance is about 0.00008, near 0 it
    // is 0.00001.
    return std::abs(a - b) <= std::max(1e-6f * scale, 1e-5f);
}

}  // namespace

void PersistentToggle::Reflect(platform::Fields& fields) {
    fields.Field("text", text);
    fields.Field("onText", onText);
    fields.Field("offText", offText);
    fields.Field("key", key);
    fields.Field("onValue", onValue);
    fields.Field("offValue", offValue);
}

void PersistentToggle::Start() {
    toggle = GetComponent<platform::ui::Toggle>();
    platform::ui::Toggle* own = toggle.Get();
    if (!own || key.empty()) {
        platform::Logger::Warning("PersistentToggle on \"" + gameObject().Name() + "\" needs " +
                                  (own ? "a preference key" : "a Toggle on its object") +
                                  "; it stays unbound");
        return;
    }
    // Any value other than onValue shows as off: with the defaults, -20 reads as off, and flipping
    // on and off again leaves 0.
    bool on = Approximately(Preferences::GetFloat(key), onValue);
    // Set without notifying and before the listener is added, so showing the stored value does not
    // write it back.
    own->SetIsOnWithoutNotify(on);
    ShowText(on);
    listener = own->AddListener([this](bool isOn) { OnValueChanged(isOn); });
}

void PersistentToggle::OnDestroy() {
    // The listener captures this, so it must not outlive the component. Zero means Start() never
    // subscribed.
    if (platform::ui::Toggle* own = toggle.Get(); own && listener != 0)
        own->RemoveListener(listener);
}

void PersistentToggle::OnValueChanged(bool on) {
    Preferences::SetFloat(key, on ? onValue : offValue);
    ShowText(on);
    Preferences::Save();
}

void PersistentToggle::ShowText(bool on) {
    if (platform::ui::Text* label = text.Get()) label->localizationKey = on ? onText : offText;
}

}  // namespace rotavo
