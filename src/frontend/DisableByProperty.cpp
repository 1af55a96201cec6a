#include "frontend/DisableByProperty.h"

#include "platform/engine/GameObject.h"

namespace rotavo {

using namespace platform;

void DisableByProperty::Reflect(Fields& fields) {
    PropertySolver::Reflect(fields);
    fields.Field("disabledObject", disabledObject);
    fields.Field("not", negate);
}

void DisableByProperty::Refresh() {
    GameObject* shown = disabledObject.Get();
    if (!shown) return;
    // A value that cannot be read leaves the object as it is; the solver has said why.
    std::optional<bool> value = ReadBool(propertyPath);
    if (!value) return;
    bool active = *value != negate;
    if (shown->ActiveSelf() != active) shown->SetActive(active);
}

}  // namespace rotavo
