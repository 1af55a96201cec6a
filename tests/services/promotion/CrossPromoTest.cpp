/*
 * Runs the cross-promotion dialog against a test HTTP server and the data folder, then checks when
 * the main menu shows it. In CrossPromoTest, OpenDialog prepares a PromotionManager and activates
 * the dialog, and the test steps the engine until CrossPromo reaches the awaited state.
 * CrossPromoMenuTest takes another way in: it writes a promotion cache file and loads the menu
 * scene, so that the list, the consent flag and the interstitial counter decide whether the dialog
 * appears.
 */
#include "services/promotion/CrossPromo.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/SceneManager.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FileSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/net/Browser.h"
#include "platform/net/Sha256.h"
#include "platform/render/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/GlobalPlayerState.h"
#include "services/ads/AdManager.h"
#include "services/analytics/Analytics.h"
#include "services/promotion/PromotionCache.h"
#include "services/promotion/PromotionDocument.h"
#include "services/promotion/PromotionTestSupport.h"
#include "support/TemplateInstance.h"

namespace rotavo::test {
namespace {

using namespace platform;

// Makes a picture that really decodes, since content that is no picture is not cached, as
// /broken.png shows below.
std::string Png(int width, int height) {
    Image image(width, height, 4);
    return image.EncodePng().value_or("");
}

class CrossPromoTest : public PromotionTest {
protected:
    Promotion Item(std::string id, std::string imagePath) {
        Promotion promotion;
        promotion.id = id;
        // The é checks upper-casing outside ASCII: "héli" has to come out as "HÉLI".
        promotion.description = "Fly the héli " + id;
        promotion.imageUrl = server.Url(imagePath);
        promotion.buttonUrl = "https://example.com/" + id;
        return promotion;
    }
    // The game's dialog, opened on the loader's built-in promotions.
    // With no `documentUrl`, the loader serves its built-in promotions at once.
    CrossPromo& OpenDialog(std::vector<Promotion> promotions, std::string documentUrl = {}) {
        // The manager gets its address and promotions before the dialog is activated, because
        // opening the dialog is what builds the list.
        PromotionManager& manager = StartGame(documentUrl);
        if (documentUrl.empty()) manager.url.clear();
        manager.failsafePromotionData.promotions = std::move(promotions);
        // The dialog is created once per test and reused. To open it a second time, a test must
        // deactivate it first, or SetActive(true) changes nothing.
        if (!dialog) dialog = &TemplateInstance("UI/CrossPromo/CrossPromoDialog");
        dialog->SetActive(true);
        return *dialog->GetComponentInChildren<CrossPromo>();
    }
    static std::filesystem::path CacheOf(const std::string& url) {
        return DataFolder::Resolve(CrossPromo::GenerateUUID(url));
    }
    static std::vector<GameObject*> Items(CrossPromo& list) {
        std::vector<GameObject*> items;
        // After a rebuild the former items may still be among the children while they wait to be
        // destroyed, so they are left out along with the loading item.
        for (Transform* child : list.transform().Children())
            if (child->gameObject().Name() != "Loading" && !child->gameObject().IsBeingDestroyed())
                items.push_back(&child->gameObject());
        return items;
    }

    GameObject* dialog = nullptr;
};

TEST_F(CrossPromoTest, PicturesAreCachedUnderTheDigestOfTheirAddress) {
    const std::string picture = Png(8, 4);
    server.Serve("/shared.png", {200, picture});
    server.Serve("/broken.png", {200, "not a picture"});
    CrossPromo& list = OpenDialog({Item("a", "/shared.png"), Item("b", "/shared.png"),
                                   Item("c", "/missing.png"), Item("d", "/broken.png")});
    // The list shows once the last picture is in, and the downloads may finish in any order.
    ASSERT_TRUE(StepUntil([&] {
        // imagesLoaded means settled, not successful: the missing and the broken picture must turn
        // true as well, or the list would wait for them.
        return list.state == CrossPromo::CrossPromoLoadingState::FINISHED &&
               list.imagesLoaded == std::vector<bool>(4, true);
    }));

    std::vector<GameObject*> items = Items(list);
    ASSERT_EQ(items.size(), 4u);
    // Items c and d are shown too, although their pictures failed.
    for (GameObject* item : items) EXPECT_TRUE(item->ActiveSelf());
    EXPECT_FALSE(list.loadingItem->ActiveSelf());
    auto* description =
        items[0]->transform().Find("Description")->gameObject().GetComponent<ui::Text>();
    EXPECT_EQ(description->text, "FLY THE HÉLI A");

    // The file name depends on the address alone, so equal addresses share one file.
    EXPECT_EQ(FileSystem::ReadAll(CacheOf(server.Url("/shared.png"))), picture)
        << "both promotions use one file";
    EXPECT_FALSE(FileSystem::Exists(CacheOf(server.Url("/missing.png"))))
        << "a failed download is asked for again next time";
    EXPECT_FALSE(FileSystem::Exists(CacheOf(server.Url("/broken.png"))));

    // The count is noted and not assumed to be 1, as two items with one address may each have
    // asked before the first download was stored.
    int downloads = server.RequestCount("/shared.png");
    dialog->SetActive(false);
    CrossPromo& reopened = OpenDialog({Item("a", "/shared.png")});
    ASSERT_TRUE(
        StepUntil([&] { return reopened.state != CrossPromo::CrossPromoLoadingState::LOADING; }));
    EXPECT_TRUE(reopened.imagesLoaded.at(0)) << "read from the cache at once";
    // Needed beside the check above: a failed picture also sets imagesLoaded, so the unchanged
    // count is what shows that nothing was downloaded.
    EXPECT_EQ(server.RequestCount("/shared.png"), downloads);
    Step();
    EXPECT_EQ(Items(reopened).size(), 1u) << "the list is rebuilt on each opening";
}

TEST_F(CrossPromoTest, TheButtonOpensThePromotionAndReportsIt) {
    std::vector<std::string> opened;
    Browser::SetOpener([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    // Nothing is served at /none.png, so the button has to work without a picture.
    Promotion promotion = Item("raft", "/none.png");
    promotion.buttonText = "PLAY NOW";
    CrossPromo& list = OpenDialog({promotion});
    ASSERT_TRUE(
        StepUntil([&] { return list.state == CrossPromo::CrossPromoLoadingState::FINISHED; }));
    GameObject* item = Items(list).at(0);
    Transform* go = item->transform().Find("GoButton");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->Find("Text")->gameObject().GetComponent<ui::Text>()->DisplayedText(), "PLAY NOW");
    go->gameObject().GetComponent<ui::Button>()->Click();
    // The opener holds `opened` by reference and must be taken out before that vector goes away.
    Browser::SetOpener({});
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/raft"});
    // A log that was never written reads as empty text, so the search below fails with a plain
    // message.
    std::string log = FileSystem::ReadAll(DataFolder::Resolve(Analytics::LOG_FILE)).value_or("");
    EXPECT_NE(log.find(R"("promotionId":"raft")"), std::string::npos) << log;
}

TEST_F(CrossPromoTest, WithNoPromotionsTheLoadingItemGivesWayAfterFiveSeconds) {
    CrossPromo& list = OpenDialog({});
    Step();
    // An empty list leaves LOADING at once but stays INITIALIZED, not FINISHED, until the wait
    // runs out.
    EXPECT_EQ(list.state, CrossPromo::CrossPromoLoadingState::INITIALIZED);
    // The two checks stand half a second either side of the limit: with the five seconds of the
    // test's name, at about 4.5 and 5.5.
    StepSeconds(CrossPromo::MAX_IMAGE_WAIT - 0.5);
    EXPECT_TRUE(list.loadingItem->ActiveSelf());
    StepSeconds(1.0);
    EXPECT_EQ(list.state, CrossPromo::CrossPromoLoadingState::FINISHED);
    EXPECT_FALSE(list.loadingItem->ActiveSelf());
}

TEST_F(CrossPromoTest, WhileTheDocumentLoadsOnlyTheLoadingItemShows) {
    // The answer is held back for 0.3 seconds, so the checks after 0.1 fall while the document is
    // still on its way.
    server.Serve(DOCUMENT, {200, PromotionDocumentJson().dump(), 0.3});
    // The built-in promotion is there as a trap: were it used while loading, Items would not be
    // empty.
    CrossPromo& list = OpenDialog({Item("fallback", "/none.png")}, server.Url(DOCUMENT));
    StepSeconds(0.1);
    EXPECT_EQ(list.state, CrossPromo::CrossPromoLoadingState::LOADING);
    EXPECT_TRUE(list.loadingItem->ActiveSelf());
    EXPECT_TRUE(Items(list).empty());
    ASSERT_TRUE(
        StepUntil([&] { return list.state == CrossPromo::CrossPromoLoadingState::FINISHED; }));
    std::vector<GameObject*> items = Items(list);
    ASSERT_EQ(items.size(), 1u);
    auto* label =
        items[0]->transform().Find("GoButton/Text")->gameObject().GetComponent<ui::Text>();
    // Item sets no buttonText, so this label tells the two sources apart.
    EXPECT_EQ(label->DisplayedText(), "PLAY") << "the downloaded promotion, not the built-in one";
}

TEST(CrossPromoUrlTest, AddressesAndCacheNames) {
    EXPECT_EQ(CrossPromo::GetUrl("https://games.example.com/"),
              "https://games.example.com/service/crosspromo/v5/rotavo_android_crosspromo.json");
    EXPECT_EQ(CrossPromo::GetUrl(""), "") << "a build without a service";
    EXPECT_EQ(CrossPromo::GenerateUUID("http://x/a.png"), Sha256Hex("http://x/a.png"));
    // Characters outside ASCII are replaced before hashing, and é counts once although it is two
    // bytes in UTF-8. Addresses that differ only in such characters, as é.png and è.png, therefore
    // share a cache name.
    EXPECT_EQ(CrossPromo::GenerateUUID("http://x/é.png"), Sha256Hex("http://x/?.png"))
        << "one question mark per character outside ASCII";
}

// The main menu is where the pacing shows the dialog.
class CrossPromoMenuTest : public PromotionTest {
protected:
    void CacheDocumentWithPromotions(bool withPromotions) {
        std::string error;
        auto data = PromotionDocument::Parse(PromotionDocumentJson(3).dump(), error);
        ASSERT_TRUE(data) << error;
        if (!withPromotions) data->promotions.clear();
        // Stamped with the test clock's present time, so the manager finds the cache within its
        // time to live.
        data->cacheTimestamp = now;
        ASSERT_TRUE(PromotionCache::Write(
            *data, DataFolder::Resolve(PromotionManager::DEFAULT_CACHE_LOCATION), error));
    }
    static bool DialogShown() {
        GameObject* dialog = SceneManager::ActiveScene().Find("MenuCanvas/CrossPromoDialog");
        // A dialog that is missing, or active itself under an inactive parent, counts as not
        // shown.
        return dialog && dialog->ActiveInHierarchy();
    }
};

TEST_F(CrossPromoMenuTest, TheMainMenuOpensTheDialogOnceTheCounterIsDue) {
    CacheDocumentWithPromotions(true);
    GlobalPlayerState::Instance().isGDPRConsentGiven = true;
    // Makes the dialog due with the interval of 3 in the cached document. The counter moves on to
    // 4 as the menu passes this point.
    AdManager::interstitialCounter = 3;
    SceneManager::LoadScene("menutest");
    Step();
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(AdManager::interstitialCounter, 4);
    auto* list = SceneManager::FindObjectOfType<CrossPromo>();
    ASSERT_TRUE(
        StepUntil([&] { return list->state != CrossPromo::CrossPromoLoadingState::LOADING; }));
    EXPECT_EQ(list->transform().ChildCount(), 2) << "the loading item and one promotion";

    ScriptedInput::PressKey(KeyCode::ESCAPE);
    ScriptedInput::ReleaseKey(KeyCode::ESCAPE);
    Step();
    EXPECT_FALSE(DialogShown()) << "the back key closes it";
}

TEST_F(CrossPromoMenuTest, NoDialogForAnEmptyListOrOverAFirstStartQuestion) {
    struct Case {
        const char* name;
        bool withPromotions;
        bool consentGiven;
    };
    // Each case breaks one condition and keeps the other, with the counter due in both, so the
    // absent dialog has a single cause.
    for (const Case& c : {Case{"empty list", false, true}, Case{"consent asked", true, false}}) {
        SCOPED_TRACE(c.name);
        CacheDocumentWithPromotions(c.withPromotions);
        GlobalPlayerState::Instance().isGDPRConsentGiven = c.consentGiven;
        PromotionManager::instance = nullptr;  // a new start of the game reads the cache
        AdManager::interstitialCounter = 3;
        SceneManager::LoadScene("menutest");
        Step();
        EXPECT_FALSE(DialogShown());
        EXPECT_EQ(AdManager::interstitialCounter, 4) << "the pacing point still counts";
    }
}

}  // namespace
}  // namespace rotavo::test
