#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentCallbacks.h"

namespace rotavo::platform {

// The component kinds content can name. The engine registers its own; the program registers
// the game's at start.
class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();

    template <class T>
    requires std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>
    static void Register(std::string name) {
        ComponentCallbacks::Record<T>();
        Add(std::move(name), typeid(T), [] { return std::unique_ptr<Component>(new T()); });
    }

    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    // The registered name of a component's kind, or its C++ type name when unregistered.
    static std::string NameOf(const Component& component);
    static std::vector<std::string> Names();

private:
    static void Add(std::string name, std::type_index type, Factory factory);
};

}  // namespace rotavo::platform
