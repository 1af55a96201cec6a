/*
 * Runs a component's own Reflect with an Injector as the visitor, which fills the marked reference
 * fields and passes over the rest.
 */
#include "services/injection/ExtendedComponent.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace rotavo {

using namespace platform;

namespace {

// The first active object, in scene order, whose component fits the field.
bool AssignFirstInScenes(FieldAccess field) {
    bool found = false;
    SceneManager::ForEachScene([&](Scene& scene) {
        for (GameObject* root : scene.Roots()) {
            // This return leaves only the current scene's callback, so `found` is tested again for
            // later scenes; otherwise a later match would overwrite the first.
            if (found) return;
            root->VisitHierarchy(Inactive::Exclude, [&](GameObject& object) {
                found = field.type->assignReference(field.address, &object);
                // Returning false ends the walk at the first fit.
                return !found;
            });
        }
    });
    return found;
}

class Injector final : public Fields {
public:
    explicit Injector(Component& owner) : owner_(owner) {}

protected:
    void Visit(std::string_view /*name*/, FieldAccess field, FieldFlag flag) override {
        if (flag == FieldFlag::None || field.type->kind != FieldKind::Reference) return;
        bool found = flag == FieldFlag::FindObject
                         ? AssignFirstInScenes(field)
                         : field.type->assignReference(field.address, &owner_.gameObject());
        // Clears the field, so a reference from an earlier injection does not linger.
        if (!found) field.type->assignReference(field.address, nullptr);
    }

private:
    Component& owner_;
};

}  // namespace

void ExtendedComponent::Inject(Component& component) {
    Injector injector(component);
    component.Reflect(injector);
}

}  // namespace rotavo
