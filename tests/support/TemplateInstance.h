#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace rotavo::test {

// An instance of a content template, awake at once and started on the next frame: where the
// template places it, or at a world position and rotation (degrees). A template that cannot be
// loaded or instantiated fails the test with its asset path, rather than crashing it.
platform::GameObject& TemplateInstance(std::string_view assetPath);
platform::GameObject& TemplateInstance(std::string_view assetPath, platform::Vector3 position,
                                       float rotation = 0.f, platform::Transform* parent = nullptr);

// The placed instance's component of that kind, on its root; an instance without one fails the
// test.
template <class T>
T& TemplateInstance(std::string_view assetPath, platform::Vector3 position, float rotation = 0.f) {
    T* component = TemplateInstance(assetPath, position, rotation).GetComponent<T>();
    if (!component)
        throw std::runtime_error("template \"" + std::string(assetPath) +
                                 "\" lacks the component asked for on its root");
    return *component;
}

}  // namespace rotavo::test
