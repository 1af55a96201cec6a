#include "services/share/ShareUtil.h"

#include <optional>
#include <string>

#include "platform/engine/Logger.h"
#include "platform/files/DataFolder.h"
#include "platform/render/Image.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Texture.h"
#include "platform/ui/RawImage.h"
#include "services/logging/Log.h"

namespace rotavo {

using namespace platform;

std::filesystem::path ShareUtil::ScreenshotPath() {
    return DataFolder::Resolve(SCREENSHOT_FILE);
}

void ShareUtil::TakeScreenshot() {
    RenderModule* render = RenderModule::Current();
    if (!render) return;
    std::optional<Image> picture = render->CaptureFrame(3);
    if (!picture) return;
    std::filesystem::path path = ScreenshotPath();
    std::string error;
    if (!picture->SavePng(path, &error)) {
        Logger::Warning("Unable to write the screenshot " + path.string() + ": " + error);
        return;
    }
    Log::Debug("Took screenshot to: {}", path.string());
}

bool ShareUtil::LoadScreenshot(ui::RawImage& image) {
    std::filesystem::path path = ScreenshotPath();
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) return false;
    std::shared_ptr<Texture> texture = Texture::Load(path);
    if (!texture) return false;
    image.SetTexture(std::move(texture));
    return true;
}

}  // namespace rotavo
