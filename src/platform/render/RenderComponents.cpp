#include "platform/render/RenderComponents.h"

#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace rotavo::platform {

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    Assets::RegisterKind("sprite",
                         [](std::string_view name) { return SpriteLibrary::Exists(name); });
    Assets::RegisterKind("sortingLayer",
                         [](std::string_view name) { return SortingLayers::Exists(name); });
}

}  // namespace rotavo::platform
