/*
 * Builds a clip either from finished samples or from a render function that Samples runs on first
 * use. The rendered_ flag is stored last, with release order, so a thread that sees it set may
 * read samples_ without locking.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>

namespace rotavo::platform {

// frames_ is counted before the samples move, which rests on the order the members are declared
// in.
AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      channels_(std::clamp(channels, 1, 2)),
      sampleRate_(sampleRate),
      frames_(static_cast<int>(samples.size() / static_cast<size_t>(channels_))),
      samples_(std::move(samples)) {
    rendered_.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, int channels, int frames, Renderer render, int sampleRate)
    : name_(std::move(name)),
      channels_(std::clamp(channels, 1, 2)),
      sampleRate_(sampleRate),
      frames_(std::max(frames, 0)),
      render_(std::move(render)) {}

const std::vector<float>& AudioClip::Samples() const {
    if (IsRendered()) return samples_;
    std::call_once(once_, [this] {
        samples_ = render_();
        // Frees whatever the renderer captured. Had it thrown, the next caller would try again.
        render_ = nullptr;
        // The mixer reads as many frames as the clip said it has, whatever the renderer gave.
        samples_.resize(static_cast<size_t>(frames_) * static_cast<size_t>(channels_), 0.f);
        rendered_.store(true, std::memory_order_release);
    });
    return samples_;
}

}  // namespace rotavo::platform
