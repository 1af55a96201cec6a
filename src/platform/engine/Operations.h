#pragma once

#include <string_view>

namespace rotavo::platform {

class GameObject;

// Runs the named operation on every component of the object that declares it in its Reflect
// (`fields.Operation("Pause", ...)`); false when none does.
bool InvokeOperation(GameObject& object, std::string_view operation);

}  // namespace rotavo::platform
