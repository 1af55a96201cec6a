#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

namespace rotavo {

class PromotionManager;
struct Promotion;

namespace platform {
class HttpRequest;
class Texture;
}  // namespace platform

// The list of the cross-promotion dialog: one item per promotion (picture, description, button),
// built each time the dialog opens, from the loaded document or the built-in one. While the
// document loads only `loadingItem` shows. Pictures are cached in files named after the SHA-256
// of their address, and such files never expire.
class CrossPromo : public platform::Component {
public:
    enum class CrossPromoLoadingState { LOADING, INITIALIZED, FINISHED };

    static constexpr const char* IOS_PATH = "/service/crosspromo/v5/rotavo_ios_crosspromo.json";
    static constexpr const char* ANDROID_PATH =
        "/service/crosspromo/v5/rotavo_android_crosspromo.json";
    static constexpr int IMAGE_WIDTH = 1000;
    static constexpr int IMAGE_HEIGHT = 500;
    // The list shows after this long even when pictures are still on their way.
    static constexpr float MAX_IMAGE_WAIT = 5.f;
    static constexpr std::size_t MAX_IMAGE_BYTES = 4u << 20;

    platform::TemplateRef listItemTemplate;
    platform::Ref<platform::GameObject> loadingItem;
    // Item i is placed at the template's position plus i times this.
    platform::Vector2 itemOffset{0.f, -200.f};

    CrossPromoLoadingState state = CrossPromoLoadingState::LOADING;
    float stateTime = 0.f;
    std::vector<bool> imagesLoaded;

    // The document's address on this platform, on the maker's service at `serviceAddress`
    // ("https://host"); empty when the build names no service.
    static std::string GetUrl(std::string_view serviceAddress);
    // SHA-256 of the address, each character outside ASCII taken as "?", in lowercase hex.
    static std::string GenerateUUID(std::string_view url);

    void Reflect(platform::Fields& fields) override;
    void OnEnable() override;
    void Update() override;

private:
    void BuildList();
    void ShowList();
    void CreateItem(const Promotion& promotion, int index);
    platform::Sequence LoadImage(std::string imageUrl, std::shared_ptr<platform::Texture> image,
                                 int index);

    platform::Ref<PromotionManager> promotionManager;
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::CrossPromo::CrossPromoLoadingState, "LOADING", "INITIALIZED", "FINISHED");
