/*
 * Builds each template at most once into a private scratch scene and answers later queries from a
 * map keyed by the template's address.
 */
#include "level/TemplatePreview.h"

#include "platform/engine/SceneBuilder.h"
#include "platform/engine/Template.h"

namespace rotavo {

using namespace platform;

TemplatePreview::TemplatePreview() : scratch(std::make_unique<Scene>("template preview")) {}

TemplatePreview::~TemplatePreview() = default;

const GameObject* TemplatePreview::Root(const Template& source) {
    // A failed build is cached as null too, so it is not tried again.
    if (auto it = roots.find(&source); it != roots.end()) return it->second;
    // Content errors are reported when the template is instantiated for real.
    ContentReport ignored;
    SceneBuilder builder(*scratch, ignored);
    GameObject* root = builder.BuildTemplate(source, nullptr);
    builder.Finish(false);
    roots.emplace(&source, root);
    return root;
}

Vector3 TemplatePreview::Position(const Template& source) {
    const GameObject* root = Root(source);
    // A template that cannot be built reads as the zero position.
    return root ? root->transform().LocalPosition() : Vector3{};
}

}  // namespace rotavo
