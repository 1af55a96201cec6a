#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace rotavo::platform {

// The sounds in play and their mixing into stereo output. Each voice reads its clip at its own
// rate (pitch), with linear interpolation between samples, so pitch can glide continuously
// without re-rendering anything. Thread-safe: the game thread starts and steers voices while
// the sound device's thread mixes (or, without a device, the frame clock does).
class VoiceMixer {
public:
    using VoiceId = std::uint32_t;  // 0 is no voice
    static constexpr int MAX_VOICES = 64;
    // Pitches below this hold the voice still, silent.
    static constexpr float MIN_PITCH = 0.001f;

    struct Controls {
        float left = 1.f;   // gain of the left output
        float right = 1.f;  // gain of the right output
        float pitch = 1.f;
        bool loop = false;
        bool paused = false;
    };

    explicit VoiceMixer(int outputRate = AudioClip::SAMPLE_RATE);

    // The mixer the audio sources play through.
    static VoiceMixer& Shared();

    // When every voice is taken, the one playing longest gives way, loops last.
    VoiceId Start(AudioClipPtr clip, const Controls& controls);
    void Steer(VoiceId id, const Controls& controls);
    void Stop(VoiceId id);
    void StopAll();
    // True from Start until the clip ends (unless looping) or Stop; a paused voice is alive.
    bool IsAlive(VoiceId id) const;
    // Seconds into the voice's clip (0 for a voice that is not alive).
    double Position(VoiceId id) const;
    void Seek(VoiceId id, double seconds);

    // What a mix does with a voice whose clip has no samples yet.
    enum class Unrendered {
        RENDER,  // renders them there and then
        SKIP,    // moves the voice on silently: the sound device's thread must never wait
    };
    // Overwrites `frames` interleaved stereo frames with the mix and moves every voice on.
    void Mix(float* out, int frames, Unrendered unrendered = Unrendered::RENDER);
    // Moves every voice on by `frames` exactly as Mix would, without reading a sample (nobody
    // is listening).
    void Advance(int frames);
    int OutputRate() const { return outputRate_; }

private:
    struct Voice {
        VoiceId id = 0;
        AudioClipPtr clip;
        double position = 0.0;  // in frames of the clip
        std::uint64_t started = 0;
        Controls controls;
        float left = 0.f;  // gains reached at the end of the last mix; new ones ramp from here
        float right = 0.f;
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void MixVoice(Voice& voice, float* out, int frames);
    // Advances a voice without its samples; its clip is dropped when it ends.
    void SkipVoice(Voice& voice, int frames);
    static bool IsSilent(const Voice& voice);

    const int outputRate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    std::uint64_t startCount_ = 0;
};

}  // namespace rotavo::platform
