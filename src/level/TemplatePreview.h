#pragma once

#include <map>
#include <memory>

#include "platform/engine/Scene.h"

namespace rotavo {

namespace platform {
class Template;
}

// Inert copies of templates, built aside and never woken, so the level can read a template's own
// position and its components' fields (a module's width, a helicopter's model id) exactly as an
// instance would get them, without creating anything in the scene.
class TemplatePreview {
public:
    TemplatePreview();
    ~TemplatePreview();
    TemplatePreview(const TemplatePreview&) = delete;
    TemplatePreview& operator=(const TemplatePreview&) = delete;

    // The template's root object; null when the template cannot be built.
    const platform::GameObject* Root(const platform::Template& source);

    template <class T>
    const T* GetComponent(const platform::Template& source) {
        const platform::GameObject* root = Root(source);
        return root ? root->GetComponent<T>() : nullptr;
    }
    // The template's own local position.
    platform::Vector3 Position(const platform::Template& source);

private:
    std::unique_ptr<platform::Scene> scratch;
    std::map<const platform::Template*, platform::GameObject*> roots;
};

}  // namespace rotavo
