/*
 * Checks where PromotionManager takes its data from: a cache file within its time to live, the
 * service, or the built-in failsafe data. Each StartGame stands for a new start of the game, and
 * StartLoading either finishes within the call or leaves the rest to the engine steps that
 * StepUntil runs. The age of the cache is moved separately, through AdvanceClock. The closing
 * tests leave the manager out and check the two formats beneath it, the JSON document and the
 * cache record.
 */
#include "services/promotion/PromotionManager.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Logger.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FileSystem.h"
#include "services/promotion/PromotionCache.h"
#include "services/promotion/PromotionDocument.h"
#include "services/promotion/PromotionTestSupport.h"

namespace rotavo::test {
namespace {

using namespace platform;

class PromotionManagerTest : public PromotionTest {
protected:
    static std::filesystem::path CacheFile() {
        return DataFolder::Resolve(PromotionManager::DEFAULT_CACHE_LOCATION);
    }
};

TEST_F(PromotionManagerTest, TheCacheServesUntilItsTimeToLiveThenTheServiceIsAskedAgain) {
    server.Serve(DOCUMENT, {200, PromotionDocumentJson(25, 3600).dump()});
    PromotionManager& first = StartGame();
    first.StartLoading();
    ASSERT_TRUE(StepUntil([&] { return !first.IsLoading(); }));
    ASSERT_TRUE(first.IsFinished());
    // The service sent 25, which is brought down to 10, the top of the range.
    EXPECT_EQ(first.GetPromotionData().interstitialSettings.proprietaryAdInterval, 10);
    EXPECT_EQ(first.GetPromotionData().promotions.at(0).name, "Raft Run");
    EXPECT_TRUE(FileSystem::Exists(CacheFile()));

    // The time to live is 3600 seconds. An age of 3000 is within it; the second advance makes
    // 6000, which is past it. Reading the cache in between does not renew it.
    AdvanceClock(3000);
    PromotionManager& withinTheHour = StartGame();
    withinTheHour.StartLoading();
    EXPECT_TRUE(withinTheHour.IsFinished()) << "read from the cache in the same call";
    EXPECT_EQ(withinTheHour.GetPromotionData().promotions.at(0).id, "raft");
    EXPECT_EQ(server.RequestCount(DOCUMENT), 1);

    AdvanceClock(3000);
    // A different interval marks the second document: -3 is raised to 0, where the first one gave
    // 10.
    server.Serve(DOCUMENT, {200, PromotionDocumentJson(-3, 3600).dump()});
    PromotionManager& afterTheHour = StartGame();
    afterTheHour.StartLoading();
    EXPECT_TRUE(afterTheHour.IsLoading());
    ASSERT_TRUE(StepUntil([&] { return !afterTheHour.IsLoading(); }));
    EXPECT_EQ(server.RequestCount(DOCUMENT), 2);
    EXPECT_EQ(afterTheHour.GetPromotionData().interstitialSettings.proprietaryAdInterval, 0);
    std::string error;
    auto cached = PromotionCache::Read(CacheFile(), error);
    ASSERT_TRUE(cached) << error;
    // The stamp is the time of the second download, so a fresh hour starts from there.
    EXPECT_EQ(cached->cacheTimestamp, now) << "the cache was written anew";
    EXPECT_EQ(cached->interstitialSettings.proprietaryAdInterval, 0);
}

TEST_F(PromotionManagerTest, AnUnusableAnswerFailsServesTheFallbackAndIsAskedForAgain) {
    struct Case {
        const char* name;
        LoopbackHttpServer::Response response;
    };
    // The first three answers have status 200 and fail by their content; the last fails by its
    // status.
    const Case cases[] = {
        {"empty", {200, ""}},
        {"not-json", {200, "<html>maintenance</html>"}},
        {"malformed-number", {200, PromotionDocumentJson("often").dump()}},
        {"server-error", {500, "oops"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A path of its own for each case, so its request count starts from zero.
        const std::string path = std::string("/") + c.name;
        server.Serve(path, c.response);
        PromotionManager& manager = StartGame(server.Url(path));
        manager.failsafePromotionData.interstitialSettings.proprietaryAdInterval = 6;
        manager.StartLoading();
        ASSERT_TRUE(StepUntil([&] { return manager.IsFailed(); }));
        // Compares addresses, so the manager must hand out the failsafe object itself and not a
        // copy with equal values.
        EXPECT_EQ(&manager.GetPromotionData(), &manager.failsafePromotionData);
        // An unusable answer must leave no cache file, or the next start would take it for good
        // data.
        EXPECT_FALSE(FileSystem::Exists(CacheFile()));
        ASSERT_TRUE(StepUntil([&] { return server.RequestCount(path) == 2; }))
            << "tried again after the retry time";
    }
}

TEST_F(PromotionManagerTest, ASlowServiceTimesOut) {
    server.Serve(DOCUMENT, {200, PromotionDocumentJson().dump(), 30.0});
    PromotionManager& manager = StartGame();
    // Set before StartLoading and far below the server's 30 seconds, so the failure comes from the
    // timeout and not from the answer.
    manager.timeout = 0.2f;
    LogCapture log;
    manager.StartLoading();
    ASSERT_TRUE(StepUntil([&] { return manager.IsFailed(); }));
    EXPECT_EQ(log.Count("PromotionManager timeout"), 1);
}

TEST_F(PromotionManagerTest, WithoutAnAddressTheFallbackIsServedWithoutARequest) {
    PromotionManager& manager = StartGame();
    manager.url.clear();
    manager.StartLoading();
    EXPECT_TRUE(manager.IsFinished());
    EXPECT_EQ(&manager.GetPromotionData(), &manager.failsafePromotionData);
    // A failed load is followed by another attempt, as shown above. Being finished still after
    // three seconds sets this case apart from that one.
    StepSeconds(3.0);
    EXPECT_TRUE(manager.IsFinished()) << "and never tries again";
}

TEST_F(PromotionManagerTest, ADamagedCacheIsNoCache) {
    ASSERT_TRUE(FileSystem::WriteAll(CacheFile(), "\x00\x01 not a record"));
    server.Serve(DOCUMENT, {200, PromotionDocumentJson().dump()});
    PromotionManager& manager = StartGame();
    LogCapture log;
    manager.StartLoading();
    // Checked before any engine step, so the cache must have been read within StartLoading itself.
    EXPECT_EQ(log.Count("Unable to load promotion data from cache"), 1);
    ASSERT_TRUE(StepUntil([&] { return !manager.IsLoading(); }));
    EXPECT_TRUE(manager.IsFinished());
    std::string error;
    EXPECT_TRUE(PromotionCache::Read(CacheFile(), error)) << "replaced by the download: " << error;
}

TEST_F(PromotionManagerTest, DebugAlwaysServesTheFallback) {
    // A usable document is on offer, so the debug flag alone accounts for the fallback.
    server.Serve(DOCUMENT, {200, PromotionDocumentJson().dump()});
    PromotionManager& manager = StartGame();
    manager.debug = true;
    manager.StartLoading();
    ASSERT_TRUE(StepUntil([&] { return manager.IsFinished(); }));
    EXPECT_EQ(&manager.GetPromotionData(), &manager.failsafePromotionData);
}

TEST(PromotionDocumentTest, NumbersAndFlagsAreReadStrictly) {
    struct Case {
        const char* name;
        // Held as JSON and not as int, so a case can give the interval as a number or as text.
        nlohmann::json interval;
        int expected;
    };
    // Whole numbers outside 0 to 10 are moved to the nearer end, and text is taken when all of it
    // is a number.
    const Case accepted[] = {
        {"above the range", 25, 10},
        {"below the range", -3, 0},
        {"as text", "7", 7},
        {"in range", 4, 4},
    };
    for (const Case& c : accepted) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto data = PromotionDocument::Parse(PromotionDocumentJson(c.interval).dump(), error);
        ASSERT_TRUE(data) << error;
        EXPECT_EQ(data->interstitialSettings.proprietaryAdInterval, c.expected);
        EXPECT_EQ(data->interstitialSettings.initialProprietaryCounterValue, 1);
        EXPECT_TRUE(data->campaignSettings.enabled);
    }

    // Changes one thing in an otherwise good document, so a refusal can be traced to that change.
    auto with = [](auto change) {
        nlohmann::json document = PromotionDocumentJson();
        change(document);
        return document.dump();
    };
    // Nothing is rounded or cut short: 2.5 does not become 2 and "3 ads" does not become 3. 1ll <<
    // 40 is refused outright, where 25 was merely brought into range.
    const std::pair<const char*, std::string> refused[] = {
        {"interval with a fraction", PromotionDocumentJson(2.5).dump()},
        {"interval text with more", PromotionDocumentJson("3 ads").dump()},
        {"interval too large", PromotionDocumentJson(1ll << 40).dump()},
        {"no time-to-live", with([](auto& d) { d.erase("cacheTimeToLive"); })},
        {"flag not true or false", with([](auto& d) { d["campaignSettings"]["enabled"] = "yes"; })},
        {"no settings", with([](auto& d) { d.erase("interstitialSettings"); })},
        {"promotions not a list", with([](auto& d) { d["promotions"] = "none"; })},
        {"a text that is a number", with([](auto& d) { d["promotions"][0]["name"] = 3; })},
        {"not an object", "[1, 2]"},
    };
    for (const auto& [name, text] : refused) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(PromotionDocument::Parse(text, error));
        // A refusal must also give its reason in `error`.
        EXPECT_FALSE(error.empty());
    }

    std::string error;
    auto sparse = PromotionDocument::Parse(
        with([](auto& d) { d["promotions"][0].erase("buttonText"); }), error);
    ASSERT_TRUE(sparse) << error;
    EXPECT_EQ(sparse->promotions.at(0).buttonText, "") << "a missing text reads as empty";
}

TEST(PromotionCacheTest, ARecordReadsBackAsItWasWritten) {
    std::string error;
    auto data = PromotionDocument::Parse(PromotionDocumentJson(5, 120).dump(), error);
    ASSERT_TRUE(data) << error;
    // Copies an element of the vector into that same vector, which push_back allows even when it
    // has to reallocate.
    data->promotions.push_back(data->promotions.front());
    data->promotions.back().id = "second";
    // Needs 60 bits, so a timestamp stored in a narrower field would not read back equal.
    data->cacheTimestamp = 639'160'000'000'000'000;
    auto bytes = PromotionCache::Encode(*data, error);
    // Encode signals failure by returning no bytes.
    ASSERT_FALSE(bytes.empty()) << error;
    auto read = PromotionCache::Decode(bytes, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->cacheTimeToLive, 120);
    EXPECT_EQ(read->cacheTimestamp, data->cacheTimestamp);
    EXPECT_EQ(read->interstitialSettings.proprietaryAdInterval, 5);
    EXPECT_EQ(read->campaignSettings.id, "winter");
    ASSERT_EQ(read->promotions.size(), 2u);
    EXPECT_EQ(read->promotions[1].id, "second");
    // Only the id of the copy was changed, so its address is still the first promotion's.
    EXPECT_EQ(read->promotions[1].buttonUrl, "https://example.com/raft");
}

}  // namespace
}  // namespace rotavo::test
