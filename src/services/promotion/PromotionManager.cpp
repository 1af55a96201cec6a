/*
 * Drives the loading of the promotion document as a small state machine advanced by Update.
 * StartLoading finishes at once with a fresh cache or without an address; otherwise it starts a
 * request that Update polls until OnResponse or the timeout ends it. Finished and Failed set the
 * closing state, and after a failure Update starts again once retryTime has passed. Init must come
 * before StartLoading, because an empty address ends the loading with the built-in record.
 */
#include "services/promotion/PromotionManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FileSystem.h"
#include "platform/net/HttpRequest.h"
#include "progress/Timers.h"
#include "services/logging/Log.h"
#include "services/promotion/PromotionCache.h"
#include "services/promotion/PromotionDocument.h"

namespace rotavo {

namespace {

constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
// The connection itself gets at most this long, within the whole timeout.
constexpr double CONNECT_TIMEOUT_SECONDS = 10.0;

}  // namespace

platform::Ref<PromotionManager> PromotionManager::instance;

// Constructor and destructor are defined here because the header only declares HttpRequest, and
// destroying the unique_ptr to it needs the complete type.
PromotionManager::PromotionManager() = default;
PromotionManager::~PromotionManager() = default;

void PromotionManager::Reflect(platform::Fields& fields) {
    fields.Field("timeout", timeout, platform::Range::SECONDS);
    fields.Field("retryTime", retryTime, platform::Range::SECONDS);
    fields.Field("debug", debug);
    fields.Field("failsafePromotionData", failsafePromotionData);
    fields.Field("cacheLocation", cacheLocation);
}

void PromotionManager::Awake() {
    // A later instance leaves before it can take over `instance` or be marked to survive scene
    // loads.
    if (PromotionManager* existing = instance.Get(); existing && existing != this) {
        platform::Destroy(gameObject());
        return;
    }
    instance = this;
    platform::SceneManager::DontDestroyOnLoad(gameObject());
    PromotionDocument::ValidatePromotionData(failsafePromotionData);
}

// During a load and after a failure this serves the built-in record, even if an expired cache is
// still held. The returned reference may point into promotionData, which the next load replaces,
// so callers should not keep it.
const PromotionData& PromotionManager::GetPromotionData() const {
    if (IsFinished() && promotionData && !debug) return *promotionData;
    return failsafePromotionData;
}

void PromotionManager::StartLoading() {
    if (IsLoading()) {
        Log::Debug("Loading failed: PromotionManager already loading.");
        return;
    }
    Log::Debug("PromotionManager StartLoading");
    stateTime = 0.f;
    state = LoadingState::LOADING;
    LoadCache();
    if (promotionData) {
        // Whole seconds, rounded down: with a time-to-live of 3600, a cache aged 3600.9 seconds
        // counts as 3600 and is still used. An expired one stays in promotionData but is not
        // served while the state is LOADING.
        std::int64_t age = (Timers::NowTicks() - promotionData->cacheTimestamp) / TICKS_PER_SECOND;
        if (age <= promotionData->cacheTimeToLive) {
            Finished();
            return;
        }
    }
    if (url.empty()) {
        // A build without a service: the built-in promotions, and no request ever.
        Log::Debug("PromotionManager has no address, serving the built-in promotions");
        promotionData.reset();
        Finished();
        return;
    }
    Log::Debug("Loading promotion data from web");
    platform::HttpOptions options;
    options.totalTimeoutSeconds = timeout;
    // With a timeout of 15 the connection gets 10 seconds; with a timeout of 5 it gets 5. The
    // explicit double is needed because the two arguments differ in type.
    options.connectTimeoutSeconds = std::min<double>(timeout, CONNECT_TIMEOUT_SECONDS);
    options.maxBytes = MAX_DOCUMENT_BYTES;
    request = platform::HttpRequest::Get(url, options);
}

std::filesystem::path PromotionManager::CachePath() const {
    return platform::DataFolder::Resolve(cacheLocation);
}

// Replaces promotionData in each case: with the cached record, or with nothing when the file is
// absent or unreadable.
void PromotionManager::LoadCache() {
    std::filesystem::path path = CachePath();
    if (!platform::FileSystem::Exists(path)) {
        Log::Debug("Cached promotion data was not found");
        promotionData.reset();
        return;
    }
    Log::Debug("Loading promotion data from cache");
    std::string error;
    promotionData = PromotionCache::Read(path, error);
    if (!promotionData) Log::Debug("Unable to load promotion data from cache {0}", error);
}

// Needs a loaded promotionData. The time is stamped before writing, so the age counts from the
// download. A failed write is only logged, and the document is still served in this run.
void PromotionManager::SaveCache() {
    Log::Debug("Saving promotion data to cache");
    promotionData->cacheTimestamp = Timers::NowTicks();
    std::string error;
    if (!PromotionCache::Write(*promotionData, CachePath(), error))
        Log::Debug("Unable to save promotion data to cache {0}", error);
}

void PromotionManager::Update() {
    stateTime += platform::Time::UnscaledDeltaTime();
    if (IsLoading() && request) {
        // Polling comes before the timeout check, so a response that arrives in the very frame the
        // time runs out is still used.
        if (request->Poll()) {
            OnResponse();
        } else if (stateTime > timeout) {
            Log::Debug("PromotionManager timeout");
            Failed();
        }
    }
    // A failure just above has reset stateTime, so the full wait applies before the retry.
    // FINISHED is not listed, which is why a successful load is not repeated.
    if ((IsFailed() || IsUnready()) && stateTime > retryTime) StartLoading();
}

void PromotionManager::OnResponse() {
    // Taking the request out of the member stops Update from polling it again, and frees it on
    // whichever path returns.
    std::unique_ptr<platform::HttpRequest> done = std::move(request);
    if (!done->Succeeded()) {
        Log::Debug("Loading failed: {0}. Trying again later...", done->Error());
        Failed();
        return;
    }
    if (done->Body().empty()) {
        Log::Debug("Loading failed: Response JSON was empty. Trying again later...");
        Failed();
        return;
    }
    std::string error;
    promotionData = PromotionDocument::Parse(done->Body(), error);
    if (!promotionData) {
        Log::Debug(done->Url() + ": " + error);
        Log::Debug("Loading failed: Unable to parse response JSON. Trying again later...");
        Failed();
        return;
    }
    SaveCache();
    Finished();
}

void PromotionManager::Finished() {
    Log::Debug("PromotionManager Finished");
    stateTime = 0.f;
    state = LoadingState::FINISHED;
}

void PromotionManager::Failed() {
    Log::Debug("PromotionManager Failed");
    state = LoadingState::FAILED;
    // Dropping the request here also gives up a download that ran into the timeout.
    request.reset();
    stateTime = 0.f;
    promotionData.reset();
}

}  // namespace rotavo
