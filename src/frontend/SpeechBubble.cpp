/*
 * Copies the talker's current line into the bubble each frame and moves the bubble to the talker's
 * place on screen. The Talker owns the line and its timing; an empty line is the signal to hide.
 */
#include "frontend/SpeechBubble.h"

#include "frontend/Talker.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rotavo {

using namespace platform;

void SpeechBubble::Reflect(Fields& fields) {
    fields.Field("worldOffset", worldOffset);
    fields.Field("bubble", bubble);
    fields.Field("text", text);
}

void SpeechBubble::LateUpdate() {
    GameObject* shown = bubble.Get();
    if (!shown) return;
    // The helicopter is replaced on a continue, so the talker is looked up again once gone.
    if (!talker.Get()) talker = SceneManager::FindObjectOfType<Talker>();
    const Talker* speaking = talker.Get();
    const Camera* camera = Camera::Main();
    // A missing talker or camera hides the bubble just as silence does, so the code below can use
    // both without checking again.
    const bool talking = speaking && camera && !speaking->Saying().empty();
    shown->SetActive(talking);
    if (!talking) return;
    if (ui::Text* line = text.Get()) line->text = speaking->Saying();
    // The offset is added in world space, before the projection, so its size on screen follows the
    // camera's view.
    const Vector3 at =
        speaking->transform().Position() + Vector3(worldOffset.x, worldOffset.y, 0.f);
    const Vector2 viewport = camera->WorldToViewportPoint(at).XY();
    if (auto* rect = shown->GetComponent<ui::RectTransform>()) {
        // Viewport coordinates and anchors are both fractions, so no pixel conversion is needed:
        // (0.5, 0.75) goes in as it is. Equal anchors pin the bubble to a point instead of
        // stretching it.
        rect->anchorMin = viewport;
        rect->anchorMax = viewport;
    }
}

}  // namespace rotavo
