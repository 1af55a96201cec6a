#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/files/BackgroundWriter.h"

namespace rotavo::test {

// A fresh, empty folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "rotavo-test-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        // Saves still on their way into the folder land before it goes.
        platform::BackgroundWriter::WaitForPendingWrites();
        std::error_code code;
        if (!path_.empty()) std::filesystem::remove_all(path_, code);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const {
        return path_ / relative;
    }

private:
    std::filesystem::path path_;
};

}  // namespace rotavo::test
