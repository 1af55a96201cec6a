#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace rotavo::test {

// Widgets built in code, laid out on canvases of the active scene.
struct UiBuilder {
    static platform::ui::Canvas& MakeCanvas(const std::string& name = "Canvas",
                                            int sortingOrder = 0) {
        auto& canvas = platform::GameObject::Create(name).AddComponent<platform::ui::Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    // An element of this size with its centre at `position` from its parent's centre.
    static platform::GameObject& MakeElement(const std::string& name, platform::Component& parent,
                                             platform::Vector2 position, platform::Vector2 size) {
        auto& object = platform::GameObject::Create(name, &parent.transform());
        auto& rect = object.AddComponent<platform::ui::RectTransform>();
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(position);
        return object;
    }

    static platform::ui::Image& MakeImage(const std::string& name, platform::Component& parent,
                                          platform::Vector2 position, platform::Vector2 size) {
        return MakeElement(name, parent, position, size).AddComponent<platform::ui::Image>();
    }

    // A button on an image, its target graphic.
    static platform::ui::Button& MakeButton(const std::string& name, platform::Component& parent,
                                            platform::Vector2 position,
                                            platform::Vector2 size = {200.f, 80.f}) {
        return MakeImage(name, parent, position, size)
            .gameObject()
            .AddComponent<platform::ui::Button>();
    }

    static platform::ui::EventSystem& MakeEventSystem() {
        return platform::GameObject::Create("EventSystem")
            .AddComponent<platform::ui::EventSystem>();
    }

    static platform::Vector2 CentreOf(const platform::Component& widget) {
        return widget.GetComponent<platform::ui::RectTransform>()->ScreenBounds().Center();
    }
};

// A headless engine whose screen is 1280 x 720 unless a test says otherwise, driving the widgets
// with scripted input, a frame at a time.
class UiTest : public EngineTest, protected UiBuilder {
protected:
    UiTest() { SetScreen(platform::Screen::DEFAULT_WIDTH, platform::Screen::DEFAULT_HEIGHT); }
    ~UiTest() override {
        platform::ScriptedInput::ReleaseAll();
        SetScreen(platform::Screen::DEFAULT_WIDTH, platform::Screen::DEFAULT_HEIGHT);
    }

    static void SetScreen(int width, int height) {
        platform::Screen::SetLayout(0, 0, width, height, 1.f);
    }

    // The pointer goes there, the button goes down in one frame and up in the next.
    void ClickAt(platform::Vector2 position) {
        platform::ScriptedInput::SetPointerPosition(position);
        platform::ScriptedInput::PressMouseButton(0);
        Step();
        platform::ScriptedInput::ReleaseMouseButton(0);
        Step();
    }

    void Tap(platform::KeyCode key) {
        platform::ScriptedInput::PressKey(key);
        Step();
        platform::ScriptedInput::ReleaseKey(key);
        Step();
    }
};

}  // namespace rotavo::test
