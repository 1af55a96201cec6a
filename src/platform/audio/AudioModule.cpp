#include "platform/audio/AudioModule.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/VoiceMixer.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Time.h"

namespace rotavo::platform {

namespace {

constexpr int DEVICE_BUFFER_FRAMES = 1024;

void MixIntoDevice(void* /*user*/, Uint8* stream, int bytes) {
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    VoiceMixer::Shared().Mix(reinterpret_cast<float*>(stream), frames,
                             VoiceMixer::Unrendered::SKIP);
}

// The opened device, or 0 when there is none to play on.
SDL_AudioDeviceID OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Logger::Info(std::string("No sound device, playing silently: ") + SDL_GetError());
        return 0;
    }
    // SDL's dummy driver eats samples at wall-clock speed; the frame clock is the better silence.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    // No format changes allowed: SDL converts, and the callback always gets float stereo.
    SDL_AudioSpec wanted{};
    wanted.freq = VoiceMixer::Shared().OutputRate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = DEVICE_BUFFER_FRAMES;
    wanted.callback = &MixIntoDevice;
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        Logger::Info(std::string("Unable to open the sound device, playing silently: ") +
                     SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    SDL_PauseAudioDevice(device, 0);
    return device;
}

}  // namespace

AudioModule::AudioModule(AudioOutput output) {
    if (output == AudioOutput::DEVICE) device_ = OpenDevice();
    // Every sound renders in the background from the start, so the first frame waits for none
    // of them and the first explosion finds its sound ready. Unheard, sounds never render.
    if (device_) AudioClips::RenderInBackground(AudioClips::AllNames());
}

AudioModule::~AudioModule() {
    if (device_) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    VoiceMixer::Shared().StopAll();
}

void AudioModule::EndFrame() {
    const float dt = Time::UnscaledDeltaTime();
    const AudioListener* listener = AudioListener::Current();
    // A source may stop another one while updating; iterate over a copy.
    std::vector<AudioSource*> sources = AudioSource::Enabled();
    for (AudioSource* source : sources) source->UpdateVoices(listener, dt);
    if (device_) return;

    pendingFrames_ += static_cast<double>(dt) * VoiceMixer::Shared().OutputRate();
    const int frames = static_cast<int>(std::floor(pendingFrames_));
    pendingFrames_ -= frames;
    if (frames <= 0) return;
    if (!capture_) {
        VoiceMixer::Shared().Advance(frames);
        return;
    }
    lastMix_.assign(static_cast<size_t>(frames) * 2, 0.f);
    VoiceMixer::Shared().Mix(lastMix_.data(), frames);
}

}  // namespace rotavo::platform
