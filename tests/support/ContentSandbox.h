#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "support/TempFolder.h"

namespace rotavo::test {

// A temporary content folder for one test: files written into it are what the engine loads.
// The previous content folder and the template cache are restored on destruction.
class ContentSandbox {
public:
    ContentSandbox();
    ~ContentSandbox();
    ContentSandbox(const ContentSandbox&) = delete;
    ContentSandbox& operator=(const ContentSandbox&) = delete;

    // Writes content/<relative> (folders created as needed).
    void Write(std::string_view relative, std::string_view text) const;
    const std::filesystem::path& Root() const { return root_.Path(); }

private:
    TempFolder root_;
    std::filesystem::path previous_;
};

}  // namespace rotavo::test
