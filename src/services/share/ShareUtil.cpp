#include "services/share/ShareUtil.h"

#include <optional>
#include <string>

#include "platform/engine/Logger.h"
#include "platform/files/DataFolder.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Texture.h"
#include "platform/ui/RawImage.h"
#include "services/logging/Log.h"

namespace rotavo {

using namespace platform;

namespace {

constexpr Range SCREENSHOT_PIXELS{16.0, 8192.0};

}  // namespace

std::filesystem::path ShareUtil::ScreenshotPath() {
    return DataFolder::Resolve(SCREENSHOT_FILE);
}

void ShareUtil::Reflect(Fields& fields) {
    fields.Field("screenshotWidth", screenshotWidth, SCREENSHOT_PIXELS);
    fields.Field("screenshotHeight", screenshotHeight, SCREENSHOT_PIXELS);
}

void ShareUtil::TakeScreenshot() {
    Camera* camera = Camera::Main();
    if (!RenderModule::Current() || !camera) return;
    if (!screenshotRenderTexture)
        screenshotRenderTexture = Texture::CreateRenderTarget(screenshotWidth, screenshotHeight);
    std::shared_ptr<Texture> normalTarget = camera->TargetTexture();
    camera->SetTargetTexture(screenshotRenderTexture);
    camera->Render();
    std::optional<Image> picture = screenshotRenderTexture->ReadPixels(3);
    camera->SetTargetTexture(std::move(normalTarget));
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
