#pragma once

namespace rotavo {

namespace platform {
class Component;
}

// Fills the fields a component marks for injection in its Reflect declaration: `FindObject`
// fields get the first active scene object of their type, `LocalComponent` fields the component
// of their type on the same object. Missing ones are set to none.
class ExtendedComponent {
public:
    static void Inject(platform::Component& component);
};

}  // namespace rotavo
