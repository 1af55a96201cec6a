/*
 * Turns a sound reference into a clip: a clip given directly wins, otherwise the name is loaded on
 * demand and the result kept until SetName.
 */
#include "platform/audio/SoundRef.h"

#include "platform/audio/AudioClips.h"

namespace rotavo::platform {

// The name must be read before the clip is moved from, which holds because name_ is declared
// before direct_.
SoundRef::SoundRef(AudioClipPtr clip) : name_(clip ? clip->Name() : ""), direct_(std::move(clip)) {}

void SoundRef::SetName(std::string name) {
    name_ = std::move(name);
    direct_ = nullptr;
    loaded_ = nullptr;
}

AudioClipPtr SoundRef::Get() const {
    if (direct_) return direct_;
    if (!loaded_ && !name_.empty()) loaded_ = AudioClips::Load(name_);
    return loaded_;
}

}  // namespace rotavo::platform
