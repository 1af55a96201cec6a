#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "services/promotion/PromotionData.h"

namespace rotavo {

namespace platform {
class HttpRequest;
}

// Loads the cross-promotion document once per process: from the cache file while it is younger
// than its time-to-live, otherwise from the maker's web service, retrying after a failure for as
// long as the game runs. Until a document has loaded, the built-in record is served. Kept across
// scene loads; any second instance removes itself.
class PromotionManager : public platform::Component {
public:
    enum class LoadingState { UNREADY, LOADING, FINISHED, FAILED };

    static constexpr const char* DEFAULT_CACHE_LOCATION = "promotioncache";
    // Any document or picture of the service is far smaller.
    static constexpr std::size_t MAX_DOCUMENT_BYTES = 256u << 10;

    static platform::Ref<PromotionManager> instance;
    static PromotionManager* Instance() { return instance.Get(); }

    // Longest wait for the download, in seconds.
    float timeout = 15.f;
    // Wait before a new attempt after a failure (and before the first if nobody starts one).
    float retryTime = 15.f;
    // Always serves the built-in record.
    bool debug = false;
    PromotionData failsafePromotionData;
    std::string cacheLocation = DEFAULT_CACHE_LOCATION;

    LoadingState state = LoadingState::UNREADY;
    // Seconds since the last change of state, on the real clock: a download takes real time.
    float stateTime = 0.f;
    // The document's address; empty when the build has none, and the built-in record is served.
    std::string url;

    PromotionManager();
    ~PromotionManager() override;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void Update() override;

    bool IsUnready() const { return state == LoadingState::UNREADY; }
    bool IsLoading() const { return state == LoadingState::LOADING; }
    bool IsFinished() const { return state == LoadingState::FINISHED; }
    bool IsFailed() const { return state == LoadingState::FAILED; }

    const PromotionData& GetPromotionData() const;
    void Init(std::string address) { url = std::move(address); }
    void StartLoading();

private:
    std::filesystem::path CachePath() const;
    void LoadCache();
    void SaveCache();
    void OnResponse();
    void Finished();
    void Failed();

    std::unique_ptr<platform::HttpRequest> request;
    std::optional<PromotionData> promotionData;
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::PromotionManager::LoadingState, "UNREADY", "LOADING", "FINISHED",
                  "FAILED");
