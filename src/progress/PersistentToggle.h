#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace rotavo {

namespace platform::ui {
class Text;
class Toggle;
}  // namespace platform::ui

// A settings toggle that mirrors one preference value: on while the stored value is `onValue`
// (a volume of -80 is silence), and writing `onValue` or `offValue` back when flipped. `onText`
// and `offText` are localization keys, so the label follows the player's language.
class PersistentToggle : public platform::Component {
public:
    // Shows the text of `onText` or `offText`; may be absent.
    platform::Ref<platform::ui::Text> text;
    std::string onText;
    std::string offText;
    std::string key;
    float onValue = -80.f;
    float offValue = 0.f;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnValueChanged(bool on);
    void ShowText(bool on);

    platform::Ref<platform::ui::Toggle> toggle;
    int listener = 0;
};

}  // namespace rotavo
