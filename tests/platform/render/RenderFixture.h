#pragma once

#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SpriteRenderer.h"
#include "support/ContentSandbox.h"
#include "support/EngineTest.h"

namespace rotavo::test {

// Plain colours that pixel checks can tell apart after drawing.
inline constexpr platform::Color RED{1.f, 0.f, 0.f, 1.f};
inline constexpr platform::Color GREEN{0.f, 1.f, 0.f, 1.f};
inline constexpr platform::Color BLUE{0.f, 0.f, 1.f, 1.f};
inline constexpr platform::Color WHITE{1.f, 1.f, 1.f, 1.f};
inline constexpr platform::Color YELLOW{1.f, 1.f, 0.f, 1.f};

// A headless engine with the render module and a content folder of its own; sprites are plain
// coloured SVG rectangles written on demand.
class RenderFixture : public EngineTest {
protected:
    RenderFixture() {
        platform::RenderOptions options;
        options.headless = true;
        engine.AddModule(std::make_unique<platform::RenderModule>(options));
        module = engine.GetModule<platform::RenderModule>();
    }

    // content/sprites/<name>.svg: a width x height rectangle of one colour ("#ff0000").
    void WriteSprite(const std::string& name, const std::string& fill, int width = 100,
                     int height = 100) const {
        content.Write("sprites/" + name + ".svg",
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
                          "\" height=\"" + std::to_string(height) + "\"><rect width=\"" +
                          std::to_string(width) + "\" height=\"" + std::to_string(height) +
                          "\" fill=\"" + fill + "\"/></svg>");
    }

    platform::Camera& MakeCamera(platform::Color background, float size = 5.f) {
        platform::GameObject& object = platform::GameObject::Create("Main Camera");
        object.SetTag(platform::Camera::MAIN_CAMERA_TAG);
        object.transform().SetPosition({0.f, 0.f, -10.f});
        auto& camera = object.AddComponent<platform::Camera>();
        camera.backgroundColor = background;
        camera.orthographicSize = size;
        return camera;
    }

    platform::SpriteRenderer& MakeSprite(const std::string& sprite,
                                         platform::Vector3 position = {}) {
        platform::GameObject& object = platform::GameObject::Create(sprite);
        object.transform().SetPosition(position);
        auto& renderer = object.AddComponent<platform::SpriteRenderer>();
        renderer.SetSprite(sprite);
        return renderer;
    }

    // Draws a frame and reads it back.
    platform::Image Frame() {
        Step();
        return module->CaptureFrame(3).value_or(platform::Image());
    }

    ContentSandbox content;
    platform::RenderModule* module = nullptr;
};

// Channels compared with a little slack for filtering at edges.
inline bool Near(platform::Color a, platform::Color b, float slack = 0.02f) {
    return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack &&
           std::abs(a.b - b.b) <= slack;
}

}  // namespace rotavo::test
