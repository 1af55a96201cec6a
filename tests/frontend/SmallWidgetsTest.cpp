/*
 * Tests small, unrelated interface components: a speech bubble, rank displays, a version label, a
 * scale tween and debug buttons. Each test builds just the objects its component needs, steps
 * frames or seconds and reads back the text, size, colour or scale. The rank tests steer their
 * widgets through the awesomeness in the shared player state. Where a duration matters, the checks
 * lie shortly before or after its end.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontend/DebugButtons.h"
#include "frontend/RankProgress.h"
#include "frontend/RankText.h"
#include "frontend/Talker.h"
#include "frontend/UIScaleTween.h"
#include "frontend/VersionReplacer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/Constants.h"
#include "progress/GlobalPlayerState.h"
#include "support/ContentSandbox.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

class SmallWidgetsTest : public EngineTest {
protected:
    // A rank starts at GetRankMaxAwesomeness(rank) and ends at the same figure for the next rank;
    // progress picks a point between them, so 0.25 is a quarter of the way. The cast drops
    // fractions, so the tests compare with GetRankProgress() and not with the number passed here.
    // Progress should stay below 1, where the next rank begins.
    static void SetRank(int rank, float progress = 0.f) {
        const auto from = GlobalPlayerState::GetRankMaxAwesomeness(rank);
        const auto to = GlobalPlayerState::GetRankMaxAwesomeness(rank + 1);
        GlobalPlayerState::Instance().awesomeness =
            from + static_cast<std::int64_t>(progress * static_cast<float>(to - from));
    }
};

TEST_F(SmallWidgetsTest, ASloganStaysOneSecondForEverySixCharactersThenTheBubbleEmpties) {
    ContentSandbox content;
    std::string texts;
    // Every slogan gets the same text of 30 characters, so the length is known whichever one is
    // said. The separator is left out before the first entry to keep the JSON valid.
    for (const std::string& key : Constants::slogans)
        texts += (texts.empty() ? "\"" : ", \"") + key + "\": \"" + std::string(30, 'a') + "\"";
    content.Write("localization/en.json",
                  R"({"culture": "en", "name": "English", "texts": {)" + texts + "}}");
    // The texts are loaded again only after the file has been written, so the slogans come from
    // the sandbox.
    Localization::Reset();
    ASSERT_TRUE(Localization::Initialize("en"));

    GameObject& helicopter = GameObject::Create("Helicopter");
    GameObject& bubble = GameObject::Create("Bubble", &helicopter.transform());
    auto& text = bubble.AddComponent<ui::Text>();
    auto& talker = helicopter.AddComponent<Talker>();
    Step();
    talker.SaySlogan();
    EXPECT_EQ(text.text, std::string(30, 'a'));
    // 30 characters at six a second make 5 seconds. The two waits below end at 4.9 and 5.1
    // seconds, just before and just after that.
    EXPECT_FLOAT_EQ(talker.SecondsLeft(), 5.f);
    StepSeconds(4.9);
    EXPECT_EQ(text.text, std::string(30, 'a'));
    StepSeconds(0.2);
    EXPECT_EQ(text.text, "");
    EXPECT_EQ(talker.Saying(), "");
}

TEST_F(SmallWidgetsTest, RankTextShowsANewRankWithOneParticleAndARedFlash) {
    ContentSandbox content;
    // A template with nothing but a name is enough, since the test counts the particles as
    // children of the label.
    content.Write("templates/Badge.json", R"({"name": "Badge"})");
    SetRank(3);
    GameObject& label = GameObject::Create("Rank");
    auto& text = label.AddComponent<ui::Text>();
    text.color = Color::White();
    auto& rank = label.AddComponent<RankText>();
    rank.rankUpParticle = TemplateRef("Badge");
    Step();
    EXPECT_EQ(text.text, "RANK 3");
    // Showing the first rank is no rise, so it must not release a particle.
    EXPECT_EQ(label.transform().ChildCount(), 0);

    SetRank(4);
    Step();
    EXPECT_EQ(text.text, "RANK 4");
    EXPECT_EQ(label.transform().ChildCount(), 1);
    EXPECT_GT(text.color.r, 0.99f);
    EXPECT_LT(text.color.g, 0.2f) << "red at the start of the flash";
    // Just past the end of the flash the text must be back at exactly the colour it had before,
    // here white.
    StepSeconds(RankText::FLASH_SECONDS + 0.05);
    EXPECT_EQ(text.color, Color::White());
    EXPECT_EQ(label.transform().ChildCount(), 1) << "one particle per change";
}

TEST_F(SmallWidgetsTest, RankProgressGrowsTowardsARiseAndStartsOverOnANewRank) {
    SetRank(2, 0.25f);
    GameObject& bar = GameObject::Create("Bar");
    auto makeImage = [&](const char* name) -> ui::Image& {
        GameObject& image = GameObject::Create(name, &bar.transform());
        // Both images are 200 wide before RankProgress sees them, so a bar's expected width is 200
        // times the rank progress.
        image.AddComponent<ui::RectTransform>().sizeDelta = {200.f, 20.f};
        return image.AddComponent<ui::Image>();
    };
    ui::Image& current = makeImage("Current");
    ui::Image& next = makeImage("New");
    auto& progress = bar.AddComponent<RankProgress>();
    progress.currentProgress = &current;
    progress.newProgress = &next;
    auto width = [](ui::Image& image) {
        return image.gameObject().GetComponent<ui::RectTransform>()->Size().x;
    };
    Step();
    // On the first frame both bars stand at the current progress at once; growth is for later
    // changes.
    const float quarter = 200.f * GlobalPlayerState::Instance().GetRankProgress();
    EXPECT_NEAR(width(current), quarter, 0.01f);
    EXPECT_NEAR(width(next), quarter, 0.01f);

    SetRank(2, 0.6f);
    const float rise = 200.f * GlobalPlayerState::Instance().GetRankProgress();
    Step();
    EXPECT_NEAR(width(next), rise, 0.01f) << "the new bar jumps";
    EXPECT_LT(width(current), rise) << "the current bar grows after it";
    StepSeconds(RankProgress::GROW_SECONDS + 0.05);
    EXPECT_NEAR(width(current), rise, 0.01f);

    // One frame at 0.9 starts a growth that is still running when the rank rises, so the next
    // check also shows that this growth is cancelled.
    SetRank(2, 0.9f);
    Step();
    SetRank(3, 0.2f);
    Step();
    EXPECT_EQ(width(current), 0.f) << "a new rank empties the bar and stops its growth";
    EXPECT_NEAR(width(next), 200.f * GlobalPlayerState::Instance().GetRankProgress(), 0.01f);
    // The empty bar starts a growth of its own towards the new rank's progress, so after this time
    // it has some width again.
    StepSeconds(RankProgress::GROW_SECONDS);
    EXPECT_GT(width(current), 0.f) << "and grows again from the left";
}

TEST_F(SmallWidgetsTest, VersionReplacerPutsTheVersionInEveryPlaceholderOnce) {
    EXPECT_EQ(VersionReplacer::Replace("v{VERSION} ({VERSION})", "1.2"), "v1.2 (1.2)");
    EXPECT_EQ(VersionReplacer::Replace("no marker", "1.2"), "no marker");
    // The inserted text must not be searched again: a loop that always looked from the start would
    // find the marker anew and never end.
    EXPECT_EQ(VersionReplacer::Replace("{VERSION}", "{VERSION}"), "{VERSION}")
        << "a version that looks like the marker is not replaced again";

    GameObject& label = GameObject::Create("Version");
    auto& text = label.AddComponent<ui::Text>();
    text.text = "v{VERSION}";
    label.AddComponent<VersionReplacer>();
    Step();
    EXPECT_EQ(text.text, std::string("v") + ROTAVO_VERSION);
    // The marker is put back by hand after the first frame to show that the component has finished
    // its work.
    text.text = "{VERSION}";
    Step();
    EXPECT_EQ(text.text, "{VERSION}") << "replaced on the first frame only";
}

TEST_F(SmallWidgetsTest, ScaleTweenPlaysWhilePausedAndPutsTheScaleBackWhenDisabled) {
    // With game time stopped, the scale can move only if the tween counts real time, as a dialog
    // over a paused game needs.
    Time::SetTimeScale(0.f);
    GameObject& dialog = GameObject::Create("Dialog");
    // The object stays inactive until the tween is set up, because activation starts it. The tween
    // then runs from initialScale to the scale the object had, 2 here, and the start value is
    // applied at once, before a frame is drawn.
    dialog.SetActive(false);
    dialog.transform().SetLocalScale({2.f, 2.f, 1.f});
    auto& tween = dialog.AddComponent<UIScaleTween>();
    tween.initialScale = {0.5f, 0.5f, 1.f};
    tween.duration = 0.2f;
    tween.easeType = Ease::Linear;
    dialog.SetActive(true);
    EXPECT_EQ(dialog.transform().LocalScale(), Vector3(0.5f, 0.5f, 1.f));
    // Three frames fall within the 0.2 seconds, so the scale must lie strictly between its start
    // and its end.
    Step(3);
    EXPECT_GT(dialog.transform().LocalScale().x, 0.5f) << "runs on real time";
    EXPECT_LT(dialog.transform().LocalScale().x, 2.f);

    // Switching off halfway must restore the full scale, or the next opening would take the
    // half-grown size as its goal. The frames afterwards show that no running tween changes it
    // again.
    dialog.SetActive(false);
    EXPECT_EQ(dialog.transform().LocalScale(), Vector3(2.f, 2.f, 1.f));
    Step(30);
    EXPECT_EQ(dialog.transform().LocalScale(), Vector3(2.f, 2.f, 1.f)) << "the tween is gone";
}

TEST_F(SmallWidgetsTest, DebugButtonsShowOnlyInDevelopmentBuildsAndGrantCoinsUnsaved) {
    // The build kind is read while the component is added, so it is set first and no frame is
    // needed. The last pass leaves a development build with an active object, which the rest of
    // the test uses.
    for (bool development : {false, true}) {
        Logger::SetDevelopmentBuild(development);
        auto& debug = GameObject::Create("Debug").AddComponent<DebugButtons>();
        EXPECT_EQ(debug.gameObject().ActiveSelf(), development);
    }
    auto& debug = *SceneManager::FindObjectOfType<DebugButtons>();
    debug.Coins();
    EXPECT_EQ(GlobalPlayerState::Instance().coins, DebugButtons::DEBUG_COINS);
    // Reading the saved state again discards what was only in memory, so the granted coins vanish.
    GlobalPlayerState::Reload();
    EXPECT_EQ(GlobalPlayerState::Instance().coins, 0) << "nothing was saved";
}

}  // namespace
}  // namespace rotavo::test
