#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/EngineModule.h"

namespace rotavo::platform {

enum class AudioOutput {
    DEVICE,  // the machine's sound device; silent when there is none
    SILENT,  // no device: the frame clock moves the sounds on (headless runs, tests)
};

// Sound output for the main loop. With a device, SDL's audio thread pulls the mix from our
// own mixer through the device's callback (VoiceMixer resamples every voice, which is how pitch
// glides); without one, each frame moves the voices on by its real duration, so playing, time
// and fades advance exactly as with a device, without mixing a sample nobody hears. Every
// frame's end passes the sources' volume, pan and pitch to their voices.
class AudioModule : public EngineModule {
public:
    explicit AudioModule(AudioOutput output = AudioOutput::DEVICE);
    ~AudioModule() override;
    AudioModule(const AudioModule&) = delete;
    AudioModule& operator=(const AudioModule&) = delete;

    void EndFrame() override;

    bool HasDevice() const { return device_ != 0; }
    // Without a device, mixes each frame's share into LastMix, for tests that listen to what a
    // device would play.
    void CaptureMix(bool capture) { capture_ = capture; }
    // While capturing: the stereo block mixed at the end of the last frame.
    const std::vector<float>& LastMix() const { return lastMix_; }

private:
    std::uint32_t device_ = 0;  // SDL_AudioDeviceID, 0 for none
    bool capture_ = false;
    double pendingFrames_ = 0.0;
    std::vector<float> lastMix_;
};

}  // namespace rotavo::platform
