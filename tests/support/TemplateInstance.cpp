/*
 * Loads a template by its asset path and creates an object from it for a test, turning every
 * failure into an exception so that callers can use the returned reference without a check.
 */
#include "support/TemplateInstance.h"

#include <optional>

#include "platform/engine/Template.h"

namespace rotavo::test {

namespace {

platform::GameObject& Instance(std::string_view assetPath,
                               std::optional<platform::Vector3> position, float rotation,
                               platform::Transform* parent) {
    const platform::Template* source = platform::Templates::Load(assetPath);
    platform::GameObject* made = nullptr;
    // Without a position the overload that takes none is used, and the rotation is ignored.
    if (source)
        made = position ? platform::Templates::Instantiate(*source, *position, rotation, parent)
                        : platform::Templates::Instantiate(*source, parent);
    // Covers both a template that didn't load and one that gave no object.
    if (!made)
        throw std::runtime_error("template \"" + std::string(assetPath) +
                                 "\" cannot be loaded or instantiated");
    return *made;
}

}  // namespace

platform::GameObject& TemplateInstance(std::string_view assetPath) {
    return Instance(assetPath, std::nullopt, 0.f, nullptr);
}

// A null parent is passed on as it is.
platform::GameObject& TemplateInstance(std::string_view assetPath, platform::Vector3 position,
                                       float rotation, platform::Transform* parent) {
    return Instance(assetPath, position, rotation, parent);
}

}  // namespace rotavo::test
