#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/OperationName.h"

namespace rotavo::platform::ui {

// A call bound in content to a widget's event: the named operation of every component on the
// target object that declares it ({ "target": "Canvas/Title", "operation": "NextPage" }).
struct OperationBinding {
    Ref<GameObject> target;
    OperationName operation;

    void Reflect(Fields& fields);
    // False when the target is gone or nothing on it declares the operation.
    bool Invoke() const;

    static void InvokeAll(const std::vector<OperationBinding>& bindings);
    // Warns about every binding without a target or whose target lacks the operation, naming
    // the widget's object, the event and the binding's place in the list.
    static void CheckAll(const std::vector<OperationBinding>& bindings, const Component& owner,
                         std::string_view event);
    // Some registered component kind declares an operation of this name.
    static bool IsKnownOperation(std::string_view name);
};

}  // namespace rotavo::platform::ui
