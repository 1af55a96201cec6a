/*
 * Maps content names to factories and C++ types back to names. Register reaches Add, which fills
 * both tables; Create and Has search by name, NameOf by the component's dynamic type.
 */
#include "platform/engine/ComponentRegistry.h"

#include <map>

#include "platform/engine/Logger.h"

namespace rotavo::platform {

namespace {

struct Registry {
    std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    std::map<std::type_index, std::string> names;
};

Registry& registry() {
    // Built on first use, so registration works even during static initialization.
    static Registry r;
    return r;
}

}  // namespace

void ComponentRegistry::Add(std::string name, std::type_index type, Factory factory) {
    Registry& r = registry();
    // Repeating the same name for the same type is silent. Another type under a taken name logs a
    // warning and then replaces the factory.
    if (auto it = r.factories.find(name); it != r.factories.end() && r.names[type] != name)
        Logger::Warning("Component kind registered twice: " + name);
    // Must come before the next line, which moves the name away.
    r.names[type] = name;
    r.factories[std::move(name)] = factory;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto& factories = registry().factories;
    auto it = factories.find(name);
    // An unknown name gives null, which the caller has to handle.
    return it == factories.end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) {
    return registry().factories.find(name) != registry().factories.end();
}

std::string ComponentRegistry::NameOf(const Component& component) {
    auto& names = registry().names;
    auto it = names.find(typeid(component));
    return it == names.end() ? typeid(component).name() : it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> result;
    // The map is ordered, so names come out sorted.
    for (const auto& [name, factory] : registry().factories) result.push_back(name);
    return result;
}

}  // namespace rotavo::platform
