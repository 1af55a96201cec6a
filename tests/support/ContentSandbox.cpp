/*
 * Points the engine at a temporary content folder for the object's lifetime, clearing cached
 * templates at each switch.
 */
#include "support/ContentSandbox.h"

#include <fstream>

#include "platform/engine/Template.h"
#include "platform/files/ContentFolder.h"

namespace rotavo::test {

namespace fs = std::filesystem;

ContentSandbox::ContentSandbox() : previous_(platform::ContentFolder::Path()) {
    platform::ContentFolder::SetPath(root_.Path());
    platform::Templates::ClearCache();
}

// The body runs before root_ is destroyed, so the content path no longer points at the folder when
// it is deleted.
ContentSandbox::~ContentSandbox() {
    platform::Templates::ClearCache();
    platform::ContentFolder::SetPath(previous_);
}

void ContentSandbox::Write(std::string_view relative, std::string_view text) const {
    fs::path file = root_ / fs::path(relative);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace rotavo::test
