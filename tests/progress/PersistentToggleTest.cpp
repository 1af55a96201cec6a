/*
 * Checks a component that ties a toggle to a stored float and a localized label. Make() writes the
 * texts and a small scene, loads it and runs a frame, after which the toggle shows what the store
 * held. From then on a flip goes the other way, from the toggle to the store and the label. The
 * preference store is shared, so it is emptied around each test, and values meant to be found at
 * start must be set before Make().
 */
#include "progress/PersistentToggle.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "platform/localization/Localization.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFixture.h"
#include "support/ContentSandbox.h"

namespace rotavo::test {
namespace {

using namespace platform;

class PersistentToggleTest : public UiTest {
protected:
    PersistentToggleTest() { Preferences::DeleteAll(); }
    ~PersistentToggleTest() override { Preferences::DeleteAll(); }

    // The settings menu's music toggle, started with the store as it is, its texts in English.
    void Make() {
        content.Write("localization/en.json", R"({"texts": {
            "settings.musicOff": "MUSIC OFF", "settings.musicOn": "MUSIC ON"}})");
        content.Write("localization/fi.json", R"({"texts": {
            "settings.musicOff": "MUSIIKKI POIS", "settings.musicOn": "MUSIIKKI"}})");
        Localization::Reset();
        // ASSERT macros return from the enclosing function without a value, so Make() has to be
        // void and hands over its results in label and toggle.
        ASSERT_TRUE(Localization::Initialize("en"));
        content.Write("scenes/settings.json", R"({"objects": [
            {"name": "EventSystem", "components": [{"type": "EventSystem"}]}, {"name": "Canvas",
            "components": [{"type": "Canvas"}], "children": [
            {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"name": "Music", "components": [{"type": "RectTransform"}, {"type": "Image"},
                {"type": "Toggle"}, {"type": "PersistentToggle", "text": "Canvas/Label",
                 "onText": "settings.musicOff", "offText": "settings.musicOn", "key": "MusicVolume",
                 "onValue": -80, "offValue": 0}]}]}]})");
        ASSERT_TRUE(SceneManager::LoadNow("settings"));
        // The frame lets the component start and read the store before a test looks at the toggle.
        Step();
        label = SceneManager::Find("Canvas/Label")->GetComponent<ui::Text>();
        toggle = SceneManager::Find("Canvas/Music")->GetComponent<ui::Toggle>();
    }

    ContentSandbox content;
    ui::Text* label = nullptr;
    ui::Toggle* toggle = nullptr;
};

TEST_F(PersistentToggleTest, StartsOnExactlyWhenTheStoreHoldsTheOnValue) {
    struct Case {
        std::optional<float> stored;
        bool on;
    };
    // -79.999996f is the float next to -80, so the comparison must allow for rounding, while -79
    // is clearly off. A missing key counts as off, just like the off value 0.
    for (const Case& c : {Case{-80.f, true}, Case{std::nullopt, false}, Case{0.f, false},
                          Case{-79.999996f, true}, Case{-79.f, false}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "missing");
        Preferences::DeleteAll();
        if (c.stored) Preferences::SetFloat("MusicVolume", *c.stored);
        Make();
        EXPECT_EQ(toggle->IsOn(), c.on);
        EXPECT_EQ(label->DisplayedText(), c.on ? "MUSIC OFF" : "MUSIC ON");
        EXPECT_EQ(Preferences::HasKey("MusicVolume"), c.stored.has_value())
            << "reading writes nothing";
    }
}

TEST_F(PersistentToggleTest, FlippingStoresTheValueAndFlushesIt) {
    Make();
    toggle->SetIsOn(true);
    EXPECT_EQ(label->DisplayedText(), "MUSIC OFF");
    Preferences::Reload();  // what the next start of the game reads
    // The fallback 1 is neither the on value -80 nor the off value 0, so a key that was never
    // flushed cannot pass for a stored one.
    EXPECT_FLOAT_EQ(Preferences::GetFloat("MusicVolume", 1.f), -80.f);

    toggle->SetIsOn(false);
    EXPECT_EQ(label->DisplayedText(), "MUSIC ON");
    Preferences::Reload();
    EXPECT_FLOAT_EQ(Preferences::GetFloat("MusicVolume", 1.f), 0.f);
}

TEST_F(PersistentToggleTest, TheLabelFollowsTheLanguage) {
    Make();
    // The label must change without a flip, and the flip after it must pick its text from the new
    // language.
    ASSERT_TRUE(Localization::SelectCulture("fi"));
    EXPECT_EQ(label->DisplayedText(), "MUSIIKKI");
    toggle->SetIsOn(true);
    EXPECT_EQ(label->DisplayedText(), "MUSIIKKI POIS");
}

TEST_F(PersistentToggleTest, WithoutAToggleOrAKeyItWarnsAndStaysUnbound) {
    LogCapture log;
    // The key is set before the frame runs, so the absent Toggle is the only thing left to
    // complain about.
    GameObject::Create("Lonely").AddComponent<PersistentToggle>().key = "SoundVolume";
    Step();
    EXPECT_EQ(log.Count("PersistentToggle on \"Lonely\" needs a Toggle on its object"), 1);

    GameObject& box = GameObject::Create("Keyless");
    auto& keyless = box.AddComponent<ui::Toggle>();
    box.AddComponent<PersistentToggle>();
    Step();
    EXPECT_EQ(log.Count("PersistentToggle on \"Keyless\" needs a preference key"), 1);
    keyless.SetIsOn(true);
    EXPECT_FALSE(Preferences::HasKey("")) << "nothing stored under an empty key";
}

}  // namespace
}  // namespace rotavo::test
