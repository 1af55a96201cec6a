#include "progress/save/SaveFile.h"

#include "progress/GlobalPlayerState.h"

namespace rotavo {

// Progress stays in memory until the file format lands.
std::unique_ptr<GlobalPlayerState> SaveFile::Load(const std::filesystem::path& /*file*/) {
    return std::make_unique<GlobalPlayerState>();
}

void SaveFile::Save(const GlobalPlayerState& /*state*/, const std::filesystem::path& /*file*/) {}

}  // namespace rotavo
