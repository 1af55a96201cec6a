#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "progress/Timers.h"
#include "services/promotion/PromotionManager.h"
#include "support/EngineTest.h"
#include "support/LoopbackHttpServer.h"

namespace rotavo::test {

// A cross-promotion document as the service sends it.
inline nlohmann::json PromotionDocumentJson(nlohmann::json proprietaryAdInterval = 3,
                                            int cacheTimeToLive = 3600) {
    return {{"cacheTimeToLive", cacheTimeToLive},
            {"interstitialSettings",
             {{"adInterval", 4},
              {"initialAdCounterValue", 1},
              {"proprietaryAdInterval", proprietaryAdInterval}}},
            {"campaignSettings", {{"id", "winter"}, {"enabled", "true"}}},
            {"promotions",
             {{{"id", "raft"},
               {"name", "Raft Run"},
               {"description", "Paddle fast"},
               {"imageUrl", "http://127.0.0.1:1/raft.png"},
               {"buttonUrl", "https://example.com/raft"},
               {"buttonText", "PLAY"}}}}};
}

// A loader on the loopback server, on a clock the test moves, stepped frame by frame while the
// downloads take their real time.
class PromotionTest : public EngineTest {
protected:
    static constexpr const char* DOCUMENT = "/service/crosspromo/v5/rotavo_android_crosspromo.json";
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;

    PromotionTest() {
        Timers::SetClock([this] { return now; });
    }

    // A new loader, as a start of the game makes one; the one before is gone.
    PromotionManager& StartGame(std::string url = {}) {
        if (PromotionManager* previous = PromotionManager::Instance()) {
            PromotionManager::instance = nullptr;
            platform::Destroy(previous->gameObject());
            Step();
        }
        auto& manager = platform::GameObject::Create("Promotions").AddComponent<PromotionManager>();
        manager.retryTime = 1.f;
        manager.timeout = 5.f;
        manager.url = url.empty() ? server.Url(DOCUMENT) : url;
        return manager;
    }

    // Steps frames until `done` holds, for at most `seconds` of real time.
    bool StepUntil(const std::function<bool()>& done, double seconds = 10.0) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    void AdvanceClock(double seconds) {
        now += static_cast<std::int64_t>(seconds * TICKS_PER_SECOND);
    }

    LoopbackHttpServer server;
    // 2026-06-01, in ticks since 0001-01-01.
    std::int64_t now = 639'160'000'000'000'000;
};

}  // namespace rotavo::test
