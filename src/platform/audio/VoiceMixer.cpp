/*
 * Keeps a bounded list of playing voices and adds them into stereo blocks. Start hands out an id,
 * and the other calls look the voice up by that id under the mutex, so an id whose voice has gone
 * is simply ignored. Mix either reads a voice's samples (MixVoice) or only moves its position
 * (SkipVoice); Advance does the latter for all voices. Both helpers mark an ended voice by
 * clearing its clip, and the caller erases it before releasing the lock, so other methods can use
 * the clip without a check.
 */
#include "platform/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/audio/SoundSynth.h"

namespace rotavo::platform {

VoiceMixer::VoiceMixer(int outputRate) : outputRate_(outputRate) {
    voices_.reserve(MAX_VOICES);
}

VoiceMixer& VoiceMixer::Shared() {
    static VoiceMixer shared;
    return shared;
}

VoiceMixer::VoiceId VoiceMixer::Start(AudioClipPtr clip, const Controls& controls) {
    // Refusing empty clips keeps the length above 0, which the wrapping by fmod and the clamp in
    // Seek depend on.
    if (!clip || clip->Frames() == 0) return 0;
    std::lock_guard lock(mutex_);
    Voice* slot = nullptr;
    if (voices_.size() < MAX_VOICES) {
        slot = &voices_.emplace_back();
    } else {
        // The music and engine loops carry on; the oldest sound that ends by itself gives way.
        slot =
            &*std::min_element(voices_.begin(), voices_.end(), [](const Voice& a, const Voice& b) {
                // false sorts before true, so voices that do not loop are taken first; among
                // equals the lowest start number is the oldest.
                return std::pair(a.controls.loop, a.started) <
                       std::pair(b.controls.loop, b.started);
            });
    }
    VoiceId id = nextId_++;
    // After the counter overflows, 0 is passed over because it stands for no voice.
    if (nextId_ == 0) nextId_ = 1;
    *slot = Voice{id, std::move(clip), 0.0, ++startCount_, controls, 0.f, 0.f};
    // A fresh voice starts at its gain at once; only later changes glide.
    slot->left = controls.left;
    slot->right = controls.right;
    return id;
}

// The caller must hold mutex_, and may use the pointer only while it does, since erasing voices
// moves the others. Find must not lock by itself: the mutex is not recursive.
VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) {
    if (id == 0) return nullptr;
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

const VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) const {
    return const_cast<VoiceMixer*>(this)->Find(id);
}

void VoiceMixer::Steer(VoiceId id, const Controls& controls) {
    std::lock_guard lock(mutex_);
    // Changes only the targets; the gains reached so far stay, so that the next mix can glide from
    // them.
    if (Voice* voice = Find(id)) voice->controls = controls;
}

void VoiceMixer::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void VoiceMixer::StopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

bool VoiceMixer::IsAlive(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return Find(id) != nullptr;
}

double VoiceMixer::Position(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* voice = Find(id);
    return voice ? voice->position / voice->clip->SampleRate() : 0.0;
}

void VoiceMixer::Seek(VoiceId id, double seconds) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = Find(id))
        voice->position = std::clamp(seconds * voice->clip->SampleRate(), 0.0,
                                     static_cast<double>(voice->clip->Frames() - 1));
}

void VoiceMixer::Mix(float* out, int frames, Unrendered unrendered) {
    // Clears the block before the early return below, so the output is silence when nothing plays.
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.f);
    std::lock_guard lock(mutex_);
    if (voices_.empty()) return;
    bool audible = false;
    for (Voice& voice : voices_) {
        // A muted voice still plays on, unheard: it only has to keep its place.
        if (IsSilent(voice) || (unrendered == Unrendered::SKIP && !voice.clip->IsRendered())) {
            SkipVoice(voice, frames);
        } else {
            MixVoice(voice, out, frames);
            audible = true;
        }
    }
    // Ended voices are erased here, not in the loop above, where erasing would disturb the
    // iteration.
    std::erase_if(voices_, [](const Voice& v) { return v.clip == nullptr; });
    if (audible) SoundSynth::Limit(std::span<float>(out, static_cast<size_t>(frames) * 2));
}

void VoiceMixer::Advance(int frames) {
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) SkipVoice(voice, frames);
    std::erase_if(voices_, [](const Voice& v) { return v.clip == nullptr; });
}

bool VoiceMixer::IsSilent(const Voice& voice) {
    // The reached gains count as well as the targets: a voice just turned down to 0 still needs
    // one mixed block to fade out.
    return voice.left == 0.f && voice.right == 0.f && voice.controls.left == 0.f &&
           voice.controls.right == 0.f;
}

void VoiceMixer::SkipVoice(Voice& voice, int frames) {
    const Controls& c = voice.controls;
    if (c.paused || frames <= 0) return;
    // Nothing of this block is heard, so the gains jump to their targets instead of gliding.
    voice.left = c.left;
    voice.right = c.right;
    if (c.pitch < MIN_PITCH) return;
    const double length = voice.clip->Frames();
    // Clip frames per output frame: a clip at 24000 Hz with pitch 1.5 and an output of 48000 Hz
    // moves on by 0.75.
    const double step = static_cast<double>(c.pitch) * voice.clip->SampleRate() / outputRate_;
    double position = voice.position + step * frames;
    if (position >= length) {
        if (!c.loop) {
            voice.clip = nullptr;
            return;
        }
        // Keeps the overshoot, even across several rounds: position 250 in a clip of 100 frames
        // becomes 50.
        position = std::fmod(position, length);
    }
    voice.position = position;
}

void VoiceMixer::MixVoice(Voice& voice, float* out, int frames) {
    const Controls& c = voice.controls;
    if (c.paused || frames <= 0) return;
    const float targetLeft = c.left, targetRight = c.right;
    if (c.pitch < MIN_PITCH) {
        voice.left = targetLeft;
        voice.right = targetRight;
        return;
    }
    const AudioClip& clip = *voice.clip;
    const float* data = clip.Samples().data();
    const int channels = clip.Channels();
    const double length = clip.Frames();
    const double step = static_cast<double>(c.pitch) * clip.SampleRate() / outputRate_;
    // Gains glide over the block, so volume changes never click.
    const float stepLeft = (targetLeft - voice.left) / static_cast<float>(frames);
    const float stepRight = (targetRight - voice.right) / static_cast<float>(frames);
    float left = voice.left, right = voice.right;
    double position = voice.position;

    for (int i = 0; i < frames; ++i) {
        const int index = static_cast<int>(position);
        const float frac = static_cast<float>(position - index);
        int next = index + 1;
        const bool pastEnd = next >= clip.Frames();
        // Past the last frame a loop blends into its first frame, which avoids a click at the
        // seam; other clips hold their last sample.
        if (pastEnd) next = c.loop ? 0 : index;
        float l = data[index * channels] + (data[next * channels] - data[index * channels]) *
                                               (pastEnd && !c.loop ? 0.f : frac);
        float r = l;
        if (channels == 2) {
            r = data[index * 2 + 1] +
                (data[next * 2 + 1] - data[index * 2 + 1]) * (pastEnd && !c.loop ? 0.f : frac);
        }
        // Stepping before use makes the last frame of the block reach the target gain.
        left += stepLeft;
        right += stepRight;
        out[i * 2] += l * left;
        out[i * 2 + 1] += r * right;

        position += step;
        if (position >= length) {
            if (!c.loop) {
                voice.clip = nullptr;  // ended; dropped after this mix
                return;
            }
            // The wrap is done for each output frame, so `index` stays within the clip even when a
            // step is longer than the clip.
            position = std::fmod(position, length);
        }
    }
    voice.position = position;
    // Stores the exact targets, not the summed-up gains, whose rounding could miss 0 and keep
    // IsSilent from recognising a muted voice.
    voice.left = targetLeft;
    voice.right = targetRight;
}

}  // namespace rotavo::platform
