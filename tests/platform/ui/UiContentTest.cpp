/*
 * Checks widgets that come from scene JSON instead of code: buttons bound by name to operations on
 * other objects, and the reports for content that is wrong. Most tests write a scene into a
 * content sandbox, then load or validate it by name. The last one switches to the project's own
 * content and plays through its sample screen. Objects are found by their path in the scene, such
 * as "Canvas/Play".
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "platform/files/ContentFolder.h"
#include "platform/ui/PageSwitcher.h"
#include "platform/ui/Toggle.h"
#include "support/ContentSandbox.h"

namespace rotavo::test {
namespace {

using namespace platform;

// The target of the bindings: it offers one operation under the name "Count", and the tests read
// how often that ran.
class Counter : public Component {
public:
    int count = 0;
    void Reflect(Fields& fields) override {
        fields.Operation("Count", [this] { ++count; });
    }
};

// A scene of an event system, a counter and a canvas with one button: "Play", 200 x 80 in the
// middle of the screen, its component list given by each test.
std::string SceneWithButton(const std::string& components) {
    // The order here fixes the paths that the error tests expect. The canvas is objects/2 and the
    // button object its children/0; RectTransform is components/0, so the given components start
    // at index 1.
    return R"({"objects": [
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        {"name": "Counter", "components": [{"type": "UiTestCounter"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Play", "components": [{"type": "RectTransform", "sizeDelta": [200, 80]}, )" +
           components + "]}]}]}";
}

class UiContentTest : public UiTest {
protected:
    // The scenes name this type, so it has to be registered before one of them is loaded.
    UiContentTest() { ComponentRegistry::Register<Counter>("UiTestCounter"); }

    ContentSandbox content;
};

TEST_F(UiContentTest, AClickRunsTheBoundOperationOnceAndNotWhileNotInteractable) {
    content.Write("scenes/menu.json", SceneWithButton(R"({"type": "Image"}, {"type": "Button",
                      "onClick": [{"target": "Counter", "operation": "Count"}]})"));
    // Stops the test if loading fails, since the lines below dereference what they find in the
    // scene.
    ASSERT_TRUE(SceneManager::LoadNow("menu"));
    Counter& counter = *SceneManager::Find("Counter")->GetComponent<Counter>();
    auto& button = *SceneManager::Find("Canvas/Play")->GetComponent<ui::Button>();
    Step();
    ClickAt({640, 360});
    EXPECT_EQ(counter.count, 1);
    // Neither the pointer nor the Return key may run the operation now, so the count stays at 1.
    button.interactable = false;
    ClickAt({640, 360});
    Tap(KeyCode::RETURN);
    EXPECT_EQ(counter.count, 1);
    button.interactable = true;
    Tap(KeyCode::RETURN);  // still selected from the first click
    EXPECT_EQ(counter.count, 2);
}

TEST_F(UiContentTest, BrokenWidgetContentIsReportedWithTheFileAndThePlace) {
    struct Case {
        const char* components;
        const char* path;
        const char* reason;
    };
    // Each case has one mistake and expects one error at the exact field. With an Image first the
    // Button is components/2, and a binding's index follows onClick; a lone Image or Text is
    // components/1.
    const Case cases[] = {
        {R"({"type": "Image"}, {"type": "Button", "onClick": [{"target": "Counter", "operation": "Cuont"}]})",
         "/objects/2/children/0/components/2/onClick/0/operation", "no operation \"Cuont\""},
        {R"({"type": "Image"}, {"type": "Button", "onClick": [{"target": "Conuter", "operation": "Count"}]})",
         "/objects/2/children/0/components/2/onClick/0/target", "no object at \"Conuter\""},
        {R"({"type": "Image", "sprite": "Menu/Buton"})",
         "/objects/2/children/0/components/1/sprite", "no sprite \"Menu/Buton\""},
        {R"({"type": "Text", "alignment": "Centre"})",
         "/objects/2/children/0/components/1/alignment", "unknown value \"Centre\""},
    };
    for (const Case& c : cases) {
        // Every case overwrites the same scene file and starts with a new report, so errors do not
        // add up.
        content.Write("scenes/broken.json", SceneWithButton(c.components));
        ContentReport report;
        SceneManager::Validate("broken", report);
        // Has to stop the test on a mismatch, as the lines below read the first error.
        ASSERT_EQ(report.Errors().size(), 1u) << c.components;
        EXPECT_EQ(report.Errors()[0].file, "content/scenes/broken.json");
        EXPECT_EQ(report.Errors()[0].jsonPath, c.path);
        EXPECT_EQ(report.Errors()[0].reason, c.reason);
    }
}

TEST_F(UiContentTest, ABindingToAnObjectWithoutTheOperationIsReportedWhenLoaded) {
    // "NextPage" exists, but not on the counter.
    content.Write("scenes/menu.json", SceneWithButton(R"({"type": "Image"}, {"type": "Button",
                      "onClick": [{"target": "Counter", "operation": "Count"}, {"target": "Counter", "operation": "NextPage"}]})"));
    // Capturing starts before the load, because that is when the binding is reported. The scene
    // still loads.
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadNow("menu"));
    EXPECT_EQ(
        log.Count(
            "Button on \"Canvas/Play\" (scene \"menu\"), onClick/1: nothing on \"Counter\" has an "
            "operation \"NextPage\""),
        1)
        << log.Text();
    // The first binding is good, so the message names only index 1.
    EXPECT_EQ(log.Count("onClick/0"), 0);
}

// The sample screen as a player uses it.
TEST_F(UiContentTest, TheSampleScreenAnswersClicksAndKeys) {
    // Leaves the sandbox for the content folder in the source tree, where the sample scene is.
    ContentFolder::SetPath(ROTAVO_SOURCE_CONTENT_DIR);
    ASSERT_TRUE(SceneManager::LoadNow("ui-sample"));
    auto& title = *SceneManager::Find("Canvas/Title")->GetComponent<ui::PageSwitcher>();
    auto& toggle = *SceneManager::Find("Canvas/Toggle")->GetComponent<ui::Toggle>();
    Step();
    // The scene itself selects Next; no input has been sent yet.
    EXPECT_EQ(ui::EventSystem::Current()->CurrentSelectedGameObject(),
              SceneManager::Find("Canvas/Next"));
    // Clicks at the centre read from the layout, so the test holds no pixel positions of the
    // sample screen.
    ClickAt(CentreOf(*SceneManager::Find("Canvas/Next")->GetComponent<ui::Button>()));
    EXPECT_EQ(title.Page(), 1);
    EXPECT_TRUE(SceneManager::Find("Canvas/Title/Hello")->ActiveSelf());
    EXPECT_FALSE(SceneManager::Find("Canvas/Title/Welcome")->ActiveSelf());
    ClickAt(CentreOf(toggle));
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(SceneManager::Find("Canvas/Status/On")->ActiveSelf());
    // The click selected the toggle, and from there up and then left leads to Back.
    Tap(KeyCode::UP_ARROW);
    Tap(KeyCode::LEFT_ARROW);
    EXPECT_EQ(ui::EventSystem::Current()->CurrentSelectedGameObject(),
              SceneManager::Find("Canvas/Back"));
    // The first press goes from page 1 to page 0, the second wraps to page 2.
    Tap(KeyCode::RETURN);
    Tap(KeyCode::RETURN);
    EXPECT_EQ(title.Page(), 2);  // back from the first page wraps to the last
}

}  // namespace
}  // namespace rotavo::test
