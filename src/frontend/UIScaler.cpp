/*
 * Multiplies the scale of each listed element by a common factor at start.
 */
#include "frontend/UIScaler.h"

#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"

namespace rotavo {

using namespace platform;

void UIScaler::Reflect(Fields& fields) {
    fields.Field("uiElements", uiElements);
    fields.Field("scaleAmount", scaleAmount);
}

// The factor applies to the element's present scale, so 2 with 0.5 becomes 1. Empty references are
// skipped, and an element listed twice is scaled twice.
void UIScaler::Start() {
    for (const Ref<GameObject>& element : uiElements)
        if (GameObject* object = element.Get())
            object->transform().SetLocalScale(object->transform().LocalScale() * scaleAmount);
}

}  // namespace rotavo
