/*
 * Renders the main camera into a PNG in the data folder, loads that file into an image of the
 * interface, and shares its path together with a boast. ScreenshotPath ties the three together:
 * TakeScreenshot writes there, while LoadScreenshot and Share ask for the same path. Both public
 * share methods build their text at once and start the same sequence, which waits, calls
 * NativeShare and passes the result to the callback.
 */
#include "services/share/ShareUtil.h"

#include <optional>
#include <string>

#include "level/LevelConfig.h"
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

// Replaces the first "{}" with the value and appends the address with nothing in between, so the
// text has to bring its own trailing space: "stage {} " with "7" and "abc" gives "stage 7 abc".
// The text is taken by value, which leaves the template in the field untouched for the next share.
std::string Boast(std::string text, const std::string& value, const std::string& address) {
    if (size_t marker = text.find("{}"); marker != std::string::npos)
        text.replace(marker, 2, value);
    return text + address;
}

}  // namespace

std::filesystem::path ShareUtil::ScreenshotPath() {
    return DataFolder::Resolve(SCREENSHOT_FILE);
}

void ShareUtil::Reflect(Fields& fields) {
    fields.Field("screenshotWidth", screenshotWidth, SCREENSHOT_PIXELS);
    fields.Field("screenshotHeight", screenshotHeight, SCREENSHOT_PIXELS);
    fields.Field("shareTitle", shareTitle);
    fields.Field("shareText", shareText);
    fields.Field("shareTextSurvival", shareTextSurvival);
    fields.Field("storeAddress", storeAddress);
    fields.Operation("ShareImageAndStatus", [this] { ShareImageAndStatus(); });
    fields.Operation("ShareImageAndStatusSurvival", [this] { ShareImageAndStatusSurvival(); });
}

void ShareUtil::TakeScreenshot() {
    Camera* camera = Camera::Main();
    if (!RenderModule::Current() || !camera) return;
    // The target is created on the first screenshot and then kept, so its size is the one the
    // fields held at that moment.
    if (!screenshotRenderTexture)
        screenshotRenderTexture = Texture::CreateRenderTarget(screenshotWidth, screenshotHeight);
    // The camera's own target is remembered and put back before the first return that follows, or
    // the game would go on drawing into the screenshot.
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
    // With an error code exists() reports a failure instead of throwing, so a path that can't be
    // examined counts as no file.
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) return false;
    std::shared_ptr<Texture> texture = Texture::Load(path);
    if (!texture) return false;
    image.SetTexture(std::move(texture));
    return true;
}

}  // namespace rotavo

namespace rotavo {

std::string ShareUtil::ShareTextAndroid() const {
    return Boast(shareText, std::to_string(LevelConfig::levelNumber), storeAddress);
}

std::string ShareUtil::ShareTextSurvivalAndroid() const {
    // Without a LevelConfig the boast tells a time of 0.
    LevelConfig* level = LevelConfig::instance.Get();
    return Boast(shareTextSurvival,
                 LevelConfig::GetFormatedTime(level ? level->stopwatchTimer : 0.f), storeAddress);
}

// The text is built before the wait, so a stage number that changes during the delay doesn't alter
// the boast.
void ShareUtil::ShareImageAndStatus(Shared done) {
    StartSequence(Share(ShareTextAndroid(), std::move(done)));
}

void ShareUtil::ShareImageAndStatusSurvival(Shared done) {
    StartSequence(Share(ShareTextSurvivalAndroid(), std::move(done)));
}

// The desktop asks no permission: the screenshot always goes with the text.
Sequence ShareUtil::Share(std::string text, Shared done) {
    // The wait runs on real time, so a time scale of 0 doesn't hold the share back. The text and
    // the callback are parameters by value because the sequence outlives the call that started it;
    // references could dangle by the time it resumes.
    co_await WaitForSecondsRealtime{SHARE_DELAY_SECONDS};
    std::string path = ScreenshotPath().string();
    Log::Debug("SCREENSHOT PATH IS: {}", path);
    NativeShare::Result result = NativeShare::Share(shareTitle, text, path, MimeType::IMAGE);
    // The callback is empty when the share was started as an operation, and calling an empty
    // std::function throws.
    if (done) done(result);
}

}  // namespace rotavo
