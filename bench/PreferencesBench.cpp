#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/files/BackgroundWriter.h"
#include "platform/files/DataFolder.h"
#include "platform/prefs/Preferences.h"

namespace {

using namespace rotavo::platform;

// A data folder of its own with the store of a player well into the game: every statistic
// counted, the volumes, the toggles and the sign-in.
class PlayedPreferences {
public:
    PlayedPreferences() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "rotavo-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) folder_ = pattern;
        DataFolder::SetOverride(folder_);
        Preferences::Reload();
        for (int stat = 0; stat < 24; ++stat)
            Preferences::SetInt("stats.STAT_" + std::to_string(stat), 1000 + 37 * stat);
        Preferences::SetFloat("SoundVolume", -12.5f);
        Preferences::SetFloat("MusicVolume", -80.f);
        Preferences::SetFloat("VirtualJoystickEnabled", 1.f);
        Preferences::SetFloat("TiltControls", 0.f);
        Preferences::SetInt("Fullscreen", 1);
        Preferences::SetInt("SignedIn", 1);
        Preferences::SetString("Language", "en");
    }
    ~PlayedPreferences() {
        BackgroundWriter::WaitForPendingWrites();
        Preferences::Reload();
        DataFolder::SetOverride({});
        std::error_code code;
        std::filesystem::remove_all(folder_, code);
    }

private:
    std::filesystem::path folder_;
};

// A save of the preferences as the frame that asks for it (a rescue, a death) sees it. The
// writer is idle, as it is between save points: its write is left out of the time. A fixed
// count, as each iteration also waits out a whole write the time does not include.
void BM_PreferencesSaveOnTheFrame(benchmark::State& run) {
    PlayedPreferences preferences;
    int saves = 0;
    for (auto _ : run) {
        Preferences::SetInt("stats.SAVES", ++saves);
        auto start = std::chrono::steady_clock::now();
        Preferences::Save();
        run.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        BackgroundWriter::WaitForPendingWrites();
    }
}
BENCHMARK(BM_PreferencesSaveOnTheFrame)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(300);

// The whole save, the write on the disk included, to tell the frame's share from the disk's.
void BM_PreferencesSaveToDisk(benchmark::State& run) {
    PlayedPreferences preferences;
    for (auto _ : run) {
        Preferences::Save();
        BackgroundWriter::WaitForPendingWrites();
    }
}
BENCHMARK(BM_PreferencesSaveToDisk)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
