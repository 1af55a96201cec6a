#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace rotavo::platform {

// A sound: interleaved float samples (mono or stereo) at a fixed rate. A clip may be made with
// only its length known and its samples rendered the first time they are needed, so a sound
// that nobody hears (no sound device) is never synthesized at all.
class AudioClip {
public:
    static constexpr int SAMPLE_RATE = 44100;
    using Renderer = std::function<std::vector<float>()>;

    AudioClip(std::string name, int channels, std::vector<float> samples,
              int sampleRate = SAMPLE_RATE);
    // `render` must give `frames` frames; it runs once, on whichever thread first needs them.
    AudioClip(std::string name, int channels, int frames, Renderer render,
              int sampleRate = SAMPLE_RATE);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    // Sample frames (one value per channel each).
    int Frames() const { return frames_; }
    float Length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }
    // Renders them first when they are not there yet (a caller at the same time waits).
    const std::vector<float>& Samples() const;
    bool IsRendered() const { return rendered_.load(std::memory_order_acquire); }

private:
    std::string name_;
    int channels_;
    int sampleRate_;
    int frames_;
    mutable Renderer render_;
    mutable std::once_flag once_;
    mutable std::atomic<bool> rendered_{false};
    mutable std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace rotavo::platform
