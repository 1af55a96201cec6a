/*
 * Ties the names used in content to the render code: component classes are registered under their
 * names, and asset kinds each get a check that tells whether a named asset exists.
 */
#include "platform/render/RenderComponents.h"

#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ScreenWipe.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace rotavo::platform {

void RegisterRenderComponents() {
    // Content finds a component by this string, not by the C++ class name, so renaming a class
    // must leave the string alone.
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<MeshFilter>("MeshFilter");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<LineRenderer>("LineRenderer");
    ComponentRegistry::Register<TrailRenderer>("TrailRenderer");
    ComponentRegistry::Register<ParticleEmitter>("ParticleEmitter");
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<ScreenWipe>("ScreenWipe");
    // Each check asks its library when it is called, not now, so registering a kind looks up no
    // asset and keeps no list of names here.
    Assets::RegisterKind("sprite",
                         [](std::string_view name) { return SpriteLibrary::Exists(name); });
    Assets::RegisterKind("sortingLayer",
                         [](std::string_view name) { return SortingLayers::Exists(name); });
    Assets::RegisterKind("animation",
                         [](std::string_view name) { return AnimatorController::Exists(name); });
}

}  // namespace rotavo::platform
