#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "services/share/NativeShare.h"

namespace rotavo {

namespace platform {
class Texture;
namespace ui {
class RawImage;
}
}  // namespace platform

// The level's screenshot for the pause and results screens and for sharing a boast: one file,
// "screenshot.png" in the data folder, of what the main camera sees (no menus over it), refreshed
// whenever the level pauses or a crash offers a continue. Sharing hands the boast and the
// screenshot's path to NativeShare a second after the button (as long as a phone's permission
// dialog may take).
class ShareUtil : public platform::Component {
public:
    static constexpr const char* SCREENSHOT_FILE = "screenshot.png";
    static constexpr float SHARE_DELAY_SECONDS = 1.f;

    using Shared = std::function<void(const NativeShare::Result&)>;

    // The screenshot's size in pixels.
    int screenshotWidth = 1280;
    int screenshotHeight = 720;
    std::string shareTitle = "Rotavo";
    // "{}" is the stage reached, or the survival time.
    std::string shareText = "I got to stage {} in @RotavoGame! #gettotherotavo ";
    std::string shareTextSurvival =
        "I survived {} seconds in @RotavoGame SURVIVAL mode! #gettotherotavo ";
    // The game's store page, appended to the texts; empty for a build without one.
    std::string storeAddress;

    static std::filesystem::path ScreenshotPath();

    void Reflect(platform::Fields& fields) override;

    // Renders the main camera once into the screenshot's own target and writes it to the file.
    // Without drawing (a headless run that renders nothing) or a camera nothing happens.
    void TakeScreenshot();

    // Shows the screenshot file in `image`. Without a file (none taken yet) or with a damaged one
    // the image keeps what it showed; a damaged file is reported.
    static bool LoadScreenshot(platform::ui::RawImage& image);

    // The boasts: the stage reached (LevelConfig::levelNumber), the survival run's time.
    std::string ShareTextAndroid() const;
    std::string ShareTextSurvivalAndroid() const;

    // Share the boast of a level run or of a survival run with the screenshot; `done` hears how
    // it went unless this object is gone by then.
    void ShareImageAndStatus(Shared done = {});
    void ShareImageAndStatusSurvival(Shared done = {});

private:
    platform::Sequence Share(std::string text, Shared done);

    std::shared_ptr<platform::Texture> screenshotRenderTexture;
};

}  // namespace rotavo
