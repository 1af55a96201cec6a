#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>

#include "missions/MissionCatalogue.h"
#include "platform/engine/Logger.h"
#include "platform/files/BackgroundWriter.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"
#include "progress/save/PlayerStateCodec.h"
#include "progress/save/SaveFile.h"

namespace {

using namespace rotavo;

// A player far into the game: every model on offer, upgraded, and three missions.
GlobalPlayerState BigState() {
    GlobalPlayerState state;
    state.coins = 123'456;
    state.awesomeness = 9'876'543;
    state.unlockedLevels =
        GlobalPlayerState::LevelList{Level::OIL_RIG, Level::DESERT, Level::SURVIVAL};
    state.scores = GlobalPlayerState::ScoreTable{
        {Level::OIL_RIG, 31}, {Level::DESERT, 12}, {Level::SURVIVAL, 4}};
    state.rotavos.emplace();
    for (const auto& entry : GlobalPlayerState::ALL_ROTAVOS) {
        auto model = Rotavo::Create(entry->ClassName());
        model->Unlocked = true;
        model->Power = model->UnlockedPower = 3;
        model->Armor = model->UnlockedArmor = 4;
        model->Ladder = model->UnlockedLadder = 5;
        state.rotavos->push_back(model);
    }
    state.selectedRotavo = state.rotavos->back();
    state.missions =
        GlobalPlayerState::MissionList{MissionCatalogue::CreateMission("SavePeople"),
                                       MissionCatalogue::CreateMission("PassLevelMission"),
                                       MissionCatalogue::CreateMission("ExplodeBarrelsMission")};
    state.LastMissionType = "SomersaultMission";
    return state;
}

class SaveFolder {
public:
    SaveFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "rotavo-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~SaveFolder() {
        std::error_code code;
        std::filesystem::remove_all(path, code);
    }
    std::filesystem::path path;
};

// The whole save: encoding, the temporary file written and flushed, the backup and the rename
// (on the writer thread, waited for), as a frame used to see it before saves went there.
void BM_SaveFileSave(benchmark::State& run) {
    SaveFolder folder;
    GlobalPlayerState state = BigState();
    std::filesystem::path file = folder.path / GlobalPlayerState::SAVE_FILE_NAME;
    for (auto _ : run) {
        SaveFile::Save(state, file);
        platform::BackgroundWriter::WaitForPendingWrites();
    }
    run.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}
BENCHMARK(BM_SaveFileSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A save as the frame that asks for it sees it: the encoding and the hand-over to the writer,
// which is idle as it is between save points (its write is left out of the time).
void BM_SaveOnTheFrame(benchmark::State& run) {
    SaveFolder folder;
    GlobalPlayerState state = BigState();
    std::filesystem::path file = folder.path / GlobalPlayerState::SAVE_FILE_NAME;
    for (auto _ : run) {
        auto start = std::chrono::steady_clock::now();
        SaveFile::Save(state, file);
        run.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        platform::BackgroundWriter::WaitForPendingWrites();
    }
}
BENCHMARK(BM_SaveOnTheFrame)->Unit(benchmark::kMicrosecond)->UseManualTime();

// The frame's share split in two: the encoding and the hand-over to the writer, each timed as
// the frame sees it, right after the writer has finished the previous save.
void BM_SaveOnTheFrameParts(benchmark::State& run) {
    SaveFolder folder;
    GlobalPlayerState state = BigState();
    std::filesystem::path file = folder.path / GlobalPlayerState::SAVE_FILE_NAME;
    PlayerStateCodec codec;
    double encoding = 0.0, handOver = 0.0;
    for (auto _ : run) {
        auto start = std::chrono::steady_clock::now();
        nrbf::NrbfError error;
        std::vector<std::uint8_t> bytes = codec.Encode(state, error);
        auto encoded = std::chrono::steady_clock::now();
        platform::BackgroundWriter::Save(file, std::move(bytes), "bench save");
        auto handed = std::chrono::steady_clock::now();
        encoding += std::chrono::duration<double>(encoded - start).count();
        handOver += std::chrono::duration<double>(handed - encoded).count();
        run.SetIterationTime(std::chrono::duration<double>(handed - start).count());
        platform::BackgroundWriter::WaitForPendingWrites();
    }
    const double iterations = static_cast<double>(run.iterations());
    run.counters["encodeUs"] = encoding * 1e6 / iterations;
    run.counters["handOverUs"] = handOver * 1e6 / iterations;
}
BENCHMARK(BM_SaveOnTheFrameParts)->Unit(benchmark::kMicrosecond)->UseManualTime();

// The encoding alone, to tell it from the disk's share of a save.
void BM_SaveFileEncode(benchmark::State& run) {
    GlobalPlayerState state = BigState();
    PlayerStateCodec codec;
    nrbf::NrbfError error;
    for (auto _ : run) benchmark::DoNotOptimize(codec.Encode(state, error));
}
BENCHMARK(BM_SaveFileEncode)->Unit(benchmark::kMicrosecond);

// The whole load: reading the file, the bounded reader and the records made by class name.
void BM_SaveFileLoad(benchmark::State& run) {
    SaveFolder folder;
    std::filesystem::path file = folder.path / GlobalPlayerState::SAVE_FILE_NAME;
    SaveFile::Save(BigState(), file);
    for (auto _ : run) benchmark::DoNotOptimize(SaveFile::Load(file));
}
BENCHMARK(BM_SaveFileLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
