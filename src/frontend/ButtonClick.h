#pragma once

#include "platform/audio/SoundRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/EventHandlers.h"

namespace rotavo {

namespace platform {
class AudioSource;
}

// The click of a button, heard as the pointer goes down on it.
class ButtonClick : public platform::Component, public platform::ui::PointerDownHandler {
public:
    static constexpr const char* MIXER_GROUP = "Main/Default";

    platform::SoundRef clickSound;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void OnPointerDown(const platform::ui::PointerEventData& data) override;

private:
    platform::Ref<platform::AudioSource> source;
};

}  // namespace rotavo
