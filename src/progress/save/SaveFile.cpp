/*
 * Moves the player state between memory and disk: PlayerStateCodec turns it into bytes and back,
 * GuardedFile chooses a copy that decodes, and BackgroundWriter receives the finished bytes.
 * Loading falls back to a new state when nothing stored can be used. Saving encodes before it
 * hands over, so later changes to the state do not reach bytes already queued.
 */
#include "progress/save/SaveFile.h"

#include "platform/engine/Logger.h"
#include "platform/files/BackgroundWriter.h"
#include "platform/files/FileSystem.h"
#include "platform/files/GuardedFile.h"
#include "progress/GlobalPlayerState.h"
#include "progress/save/PlayerStateCodec.h"
#include "services/logging/Log.h"

namespace rotavo {

using platform::GuardedFile;

namespace {
constexpr const char* UNABLE_TO_LOAD =
    "Unable to load GlobalPlayerState, creating a new one instead";
}

std::unique_ptr<GlobalPlayerState> SaveFile::Load(const std::filesystem::path& file) {
    PlayerStateCodec codec;
    std::unique_ptr<GlobalPlayerState> state;
    // Decides whether a candidate file is usable and keeps the decoded result in state as a side
    // effect; a failed decode sets state to null and passes the reason out as text.
    auto accept = [&](std::span<const std::uint8_t> bytes, std::string& error) {
        nrbf::NrbfError problem;
        state = codec.Decode(bytes, problem);
        if (!state) error = problem.Describe();
        return state != nullptr;
    };
    // With neither file nor backup, as on a first start, the new state comes without a warning.
    bool present = platform::FileSystem::Exists(file) ||
                   platform::FileSystem::Exists(GuardedFile::BackupOf(file));
    std::filesystem::path used = GuardedFile::Load(file, accept, "Unable to read a save file");
    if (!used.empty()) {
        Log::Debug("GPS> Loaded '{}'", used);
        return state;
    }
    // Said only when neither the file nor its backup could be used.
    if (present) {
        platform::Logger::Warning(std::string(UNABLE_TO_LOAD) + " ('" + file.string() +
                                  "' will be written at the next save)");
    }
    return std::make_unique<GlobalPlayerState>();
}

void SaveFile::Save(const GlobalPlayerState& state, const std::filesystem::path& file) {
    nrbf::NrbfError problem;
    std::vector<std::uint8_t> bytes = PlayerStateCodec().Encode(state, problem);
    // Progress stays in memory either way; the next save point tries again.
    std::string failure = "Unable to save the player state to '" + file.string() + "'";
    // Empty bytes signal a failed encode; returning here queues no write, so this call leaves the
    // stored file alone.
    if (bytes.empty()) {
        platform::Logger::Error(failure + ": " + problem.Describe());
        return;
    }
    platform::BackgroundWriter::Save(file, std::move(bytes), std::move(failure));
}

}  // namespace rotavo
