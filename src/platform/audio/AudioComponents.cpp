/*
 * Registers the two audio components by name, and two asset kinds, each with the check that tells
 * whether a name resolves. The "sound" check looks in the music folder too, so a music loop's name
 * passes.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"

namespace rotavo::platform {

void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<AudioListener>("AudioListener");
    Assets::RegisterKind("sound", [](std::string_view name) { return AudioClips::Exists(name); });
    Assets::RegisterKind("mixer group", [](std::string_view path) {
        return AudioMixerGroupRef::Resolve(path) != nullptr;
    });
}

}  // namespace rotavo::platform
