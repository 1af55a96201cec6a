#pragma once

#include <cstdint>
#include <type_traits>
#include <typeindex>

namespace rotavo::platform {

class Collider2D;
class Collision2D;
class Component;

// Which of the per-step and per-frame callbacks a component kind overrides, learnt from its type
// where it is made (GameObject::AddComponent<T>, ComponentRegistry::Register<T>), so the engine
// leaves out work for callbacks nobody listens to. A kind never seen counts as overriding all.
class ComponentCallbacks {
public:
    using Mask = std::uint8_t;
    static constexpr Mask COLLISION_STAY = 1;
    static constexpr Mask TRIGGER_STAY = 2;
    static constexpr Mask FIXED_UPDATE = 4;
    static constexpr Mask UPDATE = 8;
    static constexpr Mask LATE_UPDATE = 16;
    static constexpr Mask ALL = COLLISION_STAY | TRIGGER_STAY | FIXED_UPDATE | UPDATE | LATE_UPDATE;

    template <class T>
    static constexpr Mask Overridden() {
        // Naming a callback through T gives Component's own member unless T or a base between
        // them declares it.
        Mask mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay2D),
                                      void (Component::*)(const Collision2D&)>)
            mask |= COLLISION_STAY;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay2D),
                                      void (Component::*)(Collider2D&)>)
            mask |= TRIGGER_STAY;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
            mask |= FIXED_UPDATE;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= UPDATE;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            mask |= LATE_UPDATE;
        return mask;
    }

    template <class T>
    static void Record() {
        static const bool recorded = (Record(typeid(T), Overridden<T>()), true);
        (void)recorded;
    }
    static void Record(std::type_index kind, Mask overridden);

    static Mask Of(const Component& component);
};

}  // namespace rotavo::platform
