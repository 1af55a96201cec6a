#pragma once

#include <filesystem>
#include <memory>

namespace rotavo {

class GlobalPlayerState;

// The player state's file.
class SaveFile {
public:
    // The state stored at `file`; a new state (with a warning) when none can be read.
    static std::unique_ptr<GlobalPlayerState> Load(const std::filesystem::path& file);
    // Encodes the state now and writes it on the writer thread (BackgroundWriter): the caller
    // never waits for the disk, and a load waits for the write.
    static void Save(const GlobalPlayerState& state, const std::filesystem::path& file);
};

}  // namespace rotavo
