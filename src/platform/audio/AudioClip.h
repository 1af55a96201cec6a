#pragma once

#include <memory>
#include <string>
#include <vector>

namespace rotavo::platform {

// A rendered sound: interleaved float samples (mono or stereo) at a fixed rate.
class AudioClip {
public:
    static constexpr int SAMPLE_RATE = 44100;

    AudioClip(std::string name, int channels, std::vector<float> samples,
              int sampleRate = SAMPLE_RATE);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    // Sample frames (one value per channel each).
    int Frames() const { return frames_; }
    float Length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }
    const std::vector<float>& Samples() const { return samples_; }

private:
    std::string name_;
    int channels_;
    int sampleRate_;
    std::vector<float> samples_;
    int frames_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace rotavo::platform
