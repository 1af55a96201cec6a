#pragma once

#include <filesystem>
#include <memory>

#include "platform/engine/Component.h"

namespace rotavo {

namespace platform {
class Texture;
namespace ui {
class RawImage;
}
}  // namespace platform

// The level's screenshot for the pause and results screens (and for sharing a boast): one file,
// "screenshot.png" in the data folder, of what the main camera sees (no menus over it), refreshed
// whenever the level pauses or a crash offers a continue.
class ShareUtil : public platform::Component {
public:
    static constexpr const char* SCREENSHOT_FILE = "screenshot.png";

    // The screenshot's size in pixels.
    int screenshotWidth = 1280;
    int screenshotHeight = 720;

    static std::filesystem::path ScreenshotPath();

    void Reflect(platform::Fields& fields) override;

    // Renders the main camera once into the screenshot's own target and writes it to the file.
    // Without drawing (a headless run that renders nothing) or a camera nothing happens.
    void TakeScreenshot();

    // Shows the screenshot file in `image`. Without a file (none taken yet) or with a damaged one
    // the image keeps what it showed; a damaged file is reported.
    static bool LoadScreenshot(platform::ui::RawImage& image);

private:
    std::shared_ptr<platform::Texture> screenshotRenderTexture;
};

}  // namespace rotavo
