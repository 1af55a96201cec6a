#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioClips.h"
#include "platform/audio/VoiceMixer.h"

namespace {

using namespace rotavo::platform;

// Everything the game renders at start, one clip after the other.
void BM_RenderEverySoundAndMusicLoop(benchmark::State& state) {
    const std::vector<std::string> names = AudioClips::AllNames();
    for (auto _ : state) {
        for (const std::string& name : names) {
            ContentReport report;
            if (AudioClipPtr clip = AudioClips::Render(name, report))
                benchmark::DoNotOptimize(clip->Samples().data());
        }
    }
    state.counters["clips"] = static_cast<double>(names.size());
}
BENCHMARK(BM_RenderEverySoundAndMusicLoop)->Unit(benchmark::kMillisecond);

// What start-up actually does: the same work spread over the machine's cores.
void BM_PreloadAll(benchmark::State& state) {
    for (auto _ : state) {
        AudioClips::ClearCache();
        benchmark::DoNotOptimize(AudioClips::PreloadAll());
    }
    AudioClips::ClearCache();
}
BENCHMARK(BM_PreloadAll)->Unit(benchmark::kMillisecond)->UseRealTime();

// One device block (1024 frames, about 23 ms of sound) with every voice busy and gliding.
void BM_MixFullVoices(benchmark::State& state) {
    VoiceMixer mixer;
    auto clip = std::make_shared<AudioClip>("noise", 1, std::vector<float>(44100, 0.01f));
    std::vector<VoiceMixer::VoiceId> voices;
    for (int i = 0; i < VoiceMixer::MAX_VOICES; ++i) {
        VoiceMixer::Controls controls;
        controls.loop = true;
        controls.pitch = 0.5f + 0.02f * static_cast<float>(i);
        voices.push_back(mixer.Start(clip, controls));
    }
    std::vector<float> out(2048);
    float pitch = 1.f;
    for (auto _ : state) {
        pitch = pitch > 1.5f ? 0.5f : pitch + 0.01f;
        for (VoiceMixer::VoiceId id : voices) mixer.Steer(id, {0.5f, 0.5f, pitch, true, false});
        mixer.Mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixFullVoices)->Unit(benchmark::kMicrosecond);

}  // namespace
