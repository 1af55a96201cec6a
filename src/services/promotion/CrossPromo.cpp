/*
 * Shows a list of promotions with pictures, moving from LOADING through INITIALIZED to FINISHED.
 * OnEnable clears the old list and has the manager load if it has not finished; Update builds
 * hidden items once loading is over, then reveals them together. Each created item starts a
 * LoadImage sequence, which reports back through its slot in `imagesLoaded`. Pictures are cached
 * in the data folder under a hash of their address.
 */
#include "services/promotion/CrossPromo.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "missions/Mission.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FileSystem.h"
#include "platform/net/Browser.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/Sha256.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/PlatformUtil.h"
#include "services/analytics/Analytics.h"
#include "services/logging/Log.h"
#include "services/promotion/PromotionManager.h"

namespace rotavo {

using platform::GameObject;
using platform::Transform;

namespace {

void ForEachChild(GameObject& parent, const std::function<void(GameObject&)>& visit) {
    // A copy: destroying or re-parenting changes the list.
    std::vector<Transform*> children = parent.transform().Children();
    for (Transform* child : children) visit(child->gameObject());
}

template <class T>
T* ChildComponent(GameObject& item, std::string_view path) {
    Transform* child = item.transform().Find(path);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

std::string CrossPromo::GetUrl(std::string_view serviceAddress) {
    while (!serviceAddress.empty() && serviceAddress.back() == '/') serviceAddress.remove_suffix(1);
    // An address of nothing but slashes ends up empty too and gives no URL, rather than a bare
    // path.
    if (serviceAddress.empty()) return {};
    bool apple = PlatformUtil::Current() == PlatformUtil::Platform::IOS_DEVICE;
    return std::string(serviceAddress) + (apple ? IOS_PATH : ANDROID_PATH);
}

std::string CrossPromo::GenerateUUID(std::string_view url) {
    std::string ascii;
    ascii.reserve(url.size());
    // UTF-8 "é" is the bytes C3 A9: C3 adds one "?", and A9, a continuation byte, adds nothing.
    // The same address always gives the same name, which is how LoadImage finds its cached file
    // again.
    for (char c : url) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            ascii += c;
        else if ((byte & 0xC0) != 0x80)  // one "?" per character, not per byte of it
            ascii += '?';
    }
    return platform::Sha256Hex(ascii);
}

void CrossPromo::Reflect(platform::Fields& fields) {
    fields.Field("listItemTemplate", listItemTemplate);
    fields.Field("loadingItem", loadingItem);
    fields.Field("itemOffset", itemOffset);
}

void CrossPromo::OnEnable() {
    if (!promotionManager) promotionManager = PromotionManager::Instance();
    if (!promotionManager)
        platform::Logger::Warning(gameObject().Name() +
                                  ": no PromotionManager, the built-in promotions are not shown");
    GameObject* loading = loadingItem.Get();
    // The loading item is a child as well and is spared, because each opening shows it again.
    ForEachChild(gameObject(), [loading](GameObject& child) {
        if (&child != loading) platform::Destroy(child);
    });
    if (loading) loading->SetActive(true);
    stateTime = 0.f;
    state = CrossPromoLoadingState::LOADING;
    imagesLoaded.clear();
    if (PromotionManager* promotions = promotionManager.Get();
        promotions && !promotions->IsFinished())
        promotions->StartLoading();
}

void CrossPromo::Update() {
    // Unscaled time, so the wait for pictures also runs out while the game is paused.
    stateTime += platform::Time::UnscaledDeltaTime();
    PromotionManager* promotions = promotionManager.Get();
    // Asks only whether loading is over, not whether it succeeded. Without a manager the state
    // stays LOADING and the loading item remains visible.
    if (state == CrossPromoLoadingState::LOADING && promotions && !promotions->IsLoading())
        BuildList();
    // A separate `if`, so a list built just above can be shown in the same frame. The last item's
    // flag or the time limit decides; an empty list has no flag and waits for the limit.
    if (state == CrossPromoLoadingState::INITIALIZED &&
        ((!imagesLoaded.empty() && imagesLoaded.back()) || stateTime > MAX_IMAGE_WAIT))
        ShowList();
}

// Needs a manager, which Update has tested before the call.
void CrossPromo::BuildList() {
    const std::vector<Promotion>& promotions = promotionManager->GetPromotionData().promotions;
    // Sized before the loop, because CreateItem and LoadImage write their flags by index.
    imagesLoaded.assign(promotions.size(), false);
    for (std::size_t i = 0; i < promotions.size(); ++i)
        CreateItem(promotions[i], static_cast<int>(i));
    // Restarted here so that MAX_IMAGE_WAIT counts from the built list, not from the opening.
    stateTime = 0.f;
    state = CrossPromoLoadingState::INITIALIZED;
}

void CrossPromo::CreateItem(const Promotion& promotion, int index) {
    const platform::Template* source = listItemTemplate.Get();
    if (!source) {
        // Without a template no picture will load, so the slot counts as done and does not hold up
        // ShowList.
        imagesLoaded[index] = true;
        return;
    }
    GameObject* item = platform::Templates::Instantiate(*source, &transform());
    item->SetActive(false);
    // Item 0 stays at the template's position and item 2 lies two offsets away.
    if (auto* rect = item->GetComponent<platform::ui::RectTransform>())
        rect->SetAnchoredPosition(rect->anchoredPosition + itemOffset * static_cast<float>(index));

    // The picture gets the texture before its pixels exist; LoadImage shares the same object and
    // fills it later.
    auto image = platform::Texture::Create(IMAGE_WIDTH, IMAGE_HEIGHT);
    if (auto* picture =
            item->GetComponentInChildren<platform::ui::RawImage>(platform::Inactive::Include))
        picture->SetTexture(image);
    StartSequence(LoadImage(promotion.imageUrl, image, index));

    if (auto* description = ChildComponent<platform::ui::Text>(*item, "Description"))
        description->text = Mission::ToUpper(promotion.description);
    if (auto* go = ChildComponent<platform::ui::Button>(*item, "GoButton")) {
        // The listener holds copies, since it runs on a click long after the `promotion` reference
        // of this call has ended.
        go->AddListener([id = promotion.id, address = promotion.buttonUrl] {
            Analytics::CustomEvent("OpenPromotion", {{"promotionId", id}});
            platform::Browser::OpenURL(address);
        });
        auto* label = ChildComponent<platform::ui::Text>(*item, "GoButton/Text");
        // An empty `buttonText` leaves the template's own label in place.
        if (label && !promotion.buttonText.empty()) {
            label->localizationKey.clear();
            label->text = promotion.buttonText;
        }
    }
}

void CrossPromo::ShowList() {
    stateTime = 0.f;
    state = CrossPromoLoadingState::FINISHED;
    GameObject* loading = loadingItem.Get();
    if (loading) loading->SetActive(false);
    ForEachChild(gameObject(), [loading](GameObject& child) {
        // Items destroyed in OnEnable can still be among the children and must not be switched on
        // again.
        if (&child != loading && !child.IsBeingDestroyed()) child.SetActive(true);
    });
}

// The parameters are taken by value, because the coroutine goes on after the caller's arguments
// may be gone.
platform::Sequence CrossPromo::LoadImage(std::string imageUrl,
                                         std::shared_ptr<platform::Texture> image, int index) {
    const std::filesystem::path cache = platform::DataFolder::Resolve(GenerateUUID(imageUrl));
    // A cached picture is used without any request, so a changed picture at the same address is
    // not noticed.
    if (platform::FileSystem::Exists(cache)) {
        std::string error;
        if (auto bytes = platform::FileSystem::ReadAll(cache, &error, MAX_IMAGE_BYTES))
            image->LoadImage(*bytes, cache.string());
        else
            platform::Logger::Warning("Unable to read a cached promotion picture: " + error);
        imagesLoaded[index] = true;
        co_return;
    }
    platform::HttpOptions options;
    // The same limit applies to the cached file and to the download.
    options.maxBytes = MAX_IMAGE_BYTES;
    std::unique_ptr<platform::HttpRequest> request = platform::HttpRequest::Get(imageUrl, options);
    while (!request->Poll()) co_await platform::NextFrame{};
    // Only a picture is kept: a failed download is asked for again at the next opening.
    if (!request->Succeeded()) {
        Log::Debug("Unable to load a promotion picture: {0}", request->Error());
    } else if (image->LoadImage(request->Body(), imageUrl)) {
        std::string error;
        if (!platform::FileSystem::WriteAll(cache, request->Body(), &error))
            platform::Logger::Warning("Unable to cache a promotion picture: " + error);
    }
    // Reached after a failure as well: a picture that cannot be had must not delay the list until
    // the time limit.
    imagesLoaded[index] = true;
}

}  // namespace rotavo
