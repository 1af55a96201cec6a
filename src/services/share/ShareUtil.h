#pragma once

#include <filesystem>

#include "platform/engine/Component.h"

namespace rotavo {

namespace platform::ui {
class RawImage;
}

// The level's screenshot for the pause and results screens (and for sharing a boast): one file,
// "screenshot.png" in the data folder, refreshed whenever the level pauses or a crash offers a
// continue.
class ShareUtil : public platform::Component {
public:
    static constexpr const char* SCREENSHOT_FILE = "screenshot.png";

    static std::filesystem::path ScreenshotPath();

    // Writes the picture on screen to the screenshot file. Without drawing (a headless run that
    // renders nothing) there is no picture and nothing happens.
    void TakeScreenshot();

    // Shows the screenshot file in `image`. Without a file (none taken yet) or with a damaged one
    // the image keeps what it showed; a damaged file is reported.
    static bool LoadScreenshot(platform::ui::RawImage& image);
};

}  // namespace rotavo
