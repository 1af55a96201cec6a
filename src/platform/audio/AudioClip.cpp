#include "platform/audio/AudioClip.h"

#include <algorithm>

namespace rotavo::platform {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      channels_(std::clamp(channels, 1, 2)),
      sampleRate_(sampleRate),
      samples_(std::move(samples)),
      frames_(static_cast<int>(samples_.size() / static_cast<size_t>(channels_))) {}

}  // namespace rotavo::platform
