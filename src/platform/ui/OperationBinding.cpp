/*
 * Calls operations by name on target objects and checks that such names are declared. The checks
 * reuse Reflect: an OperationLister passed in as the Fields notes each operation name and declines
 * to run it. CheckAll looks this way at the components on a binding's target, while
 * IsKnownOperation looks at a new instance of each registered kind and keeps the result between
 * calls.
 */
#include "platform/ui/OperationBinding.h"

#include <set>
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Operations.h"
#include "platform/engine/Scene.h"

namespace rotavo::platform::ui {

namespace {

// Collects the operations a component declares, without running any.
class OperationLister final : public Fields {
public:
    // The transparent comparator lets contains() take a string_view without building a string.
    std::set<std::string, std::less<>> names;

protected:
    void Visit(std::string_view, FieldAccess, FieldFlag) override {}
    bool WantsOperation(std::string_view name) override {
        names.emplace(name);
        return false;
    }
};

bool Declares(const GameObject& object, std::string_view operation) {
    for (const auto& component : object.Components()) {
        OperationLister lister;
        component->Reflect(lister);
        if (lister.names.contains(operation)) return true;
    }
    return false;
}

// Climbs the parents and prepends each name, so "Title" under "Canvas" gives "Canvas/Title".
std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const Transform* t = object.transform().Parent(); t; t = t->Parent())
        path = t->gameObject().Name() + "/" + path;
    return path;
}

}  // namespace

void OperationBinding::Reflect(Fields& fields) {
    fields.Field("target", target);
    fields.Field("operation", operation);
}

bool OperationBinding::Invoke() const {
    GameObject* object = target.Get();
    return object && InvokeOperation(*object, operation.Name());
}

void OperationBinding::InvokeAll(const std::vector<OperationBinding>& bindings) {
    // A copy: an operation may change the widget's bindings.
    std::vector<OperationBinding> calls = bindings;
    // Results are dropped, so a binding that returns false does not keep the later ones from
    // running.
    for (const OperationBinding& binding : calls) binding.Invoke();
}

void OperationBinding::CheckAll(const std::vector<OperationBinding>& bindings,
                                const Component& owner, std::string_view event) {
    // Places count from 0: the second binding of an event "click" is reported as "click/1".
    for (size_t i = 0; i < bindings.size(); ++i) {
        const OperationBinding& binding = bindings[i];
        std::string where = ComponentRegistry::NameOf(owner) + " on \"" +
                            PathOf(owner.gameObject()) + "\" (scene \"" +
                            owner.gameObject().scene().Name() + "\"), " + std::string(event) + "/" +
                            std::to_string(i);
        if (!binding.target)
            Logger::Warning(where + ": the binding has no target object");
        else if (!Declares(*binding.target, binding.operation.Name()))
            Logger::Warning(where + ": nothing on \"" + PathOf(*binding.target) +
                            "\" has an operation \"" + binding.operation.Name() + "\"");
    }
}

bool OperationBinding::IsKnownOperation(std::string_view name) {
    static std::set<std::string, std::less<>> known;
    // Starting at 0 makes the first call with any kind registered fill the set.
    static size_t kinds = 0;
    std::vector<std::string> names = ComponentRegistry::Names();
    if (names.size() != kinds) {
        // Kinds are registered at start; list their operations again only when more came.
        known.clear();
        for (const std::string& kind : names) {
            OperationLister lister;
            // Reflect needs an instance, so a temporary one is created; a kind that yields null
            // adds no names.
            if (auto component = ComponentRegistry::Create(kind)) component->Reflect(lister);
            known.merge(lister.names);
        }
        kinds = names.size();
    }
    return known.contains(name);
}

}  // namespace rotavo::platform::ui
