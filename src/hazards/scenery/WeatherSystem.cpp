#include "hazards/scenery/WeatherSystem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace rotavo {

using namespace platform;

void WeatherLook::Reflect(Fields& fields) {
    fields.Field("backgroundGradient", backgroundGradient);
    fields.Field("seaGradient", seaGradient);
    fields.Field("foregroundCloud", foregroundCloud);
    fields.Field("backgroundCloud", backgroundCloud);
    fields.Field("backgroundProps", backgroundProps);
}

void WeatherSystem::Reflect(Fields& fields) {
    fields.Field("weatherColor", weatherColor);
    fields.Field("dontRandomizeWeather", dontRandomizeWeather);
    fields.Field("purple", purple);
    fields.Field("blue", blue);
    fields.Field("orange", orange);
}

const WeatherLook& WeatherSystem::Look(WeatherColor color) const {
    switch (color) {
        case WeatherColor::BLUE:
            return blue;
        case WeatherColor::ORANGE:
            return orange;
        case WeatherColor::PURPLE:
            break;
    }
    return purple;
}

void WeatherSystem::Start() {
    if (dontRandomizeWeather) return;
    Apply(static_cast<WeatherColor>(Random::Shared().RangeInclusive(0, 2)));
}

// Every renderer in the named child's subtree gets the tint as its own material's colour.
static void Tint(const Transform& root, const char* child, Color color) {
    Transform* found = root.Find(child);
    if (!found) return;
    for (Renderer* renderer : found->gameObject().GetComponentsInChildren<Renderer>())
        renderer->GetMaterial().color = color;
}

static void Swap(const Transform& root, const char* container, const SpriteRef& sprite) {
    Transform* found = root.Find(container);
    if (!found || !sprite.IsSet()) return;
    for (Transform* child : found->Children())
        if (SpriteRenderer* renderer = child->gameObject().GetComponent<SpriteRenderer>())
            renderer->sprite = sprite;
}

void WeatherSystem::Apply(WeatherColor color) {
    weatherColor = color;
    const WeatherLook& look = Look(color);
    Tint(transform(), STATIC_BACKGROUND, look.backgroundGradient);
    Swap(transform(), CLOUD_CONTAINER, look.backgroundCloud);
    Swap(transform(), PROP_CONTAINER, look.backgroundProps);
    Tint(transform(), FOREGROUND_CLOUDS, look.foregroundCloud);
    Tint(transform(), SEA, look.seaGradient);
}

}  // namespace rotavo
