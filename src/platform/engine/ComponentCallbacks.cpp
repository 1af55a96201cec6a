/*
 * Keeps one callback mask per exact component type, which Record writes and Of reads back.
 */
#include "platform/engine/ComponentCallbacks.h"

#include <unordered_map>

#include "platform/engine/Component.h"

namespace rotavo::platform {

namespace {
std::unordered_map<std::type_index, ComponentCallbacks::Mask>& Kinds() {
    static std::unordered_map<std::type_index, ComponentCallbacks::Mask> kinds;
    return kinds;
}
}  // namespace

void ComponentCallbacks::Record(std::type_index kind, Mask overridden) {
    Kinds()[kind] = overridden;
}

ComponentCallbacks::Mask ComponentCallbacks::Of(const Component& component) {
    // Component is polymorphic, so typeid yields the most derived type; a recorded base does not
    // answer for its subclass.
    auto it = Kinds().find(typeid(component));
    return it == Kinds().end() ? ALL : it->second;
}

}  // namespace rotavo::platform
