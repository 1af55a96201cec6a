/*
 * Picks one of three looks at the start and paints it onto named children of this object. Start
 * draws the colour and passes it to Apply, which records it, fetches the matching look and hands
 * each part to a helper that swaps sprites or sets material colours. A missing child gives a
 * warning and is skipped, so the other parts are still painted.
 */
#include "hazards/scenery/WeatherSystem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Random.h"
#include "platform/render/Material.h"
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
    // Purple is also the fallback for a value outside the enum.
    return purple;
}

void WeatherSystem::Start() {
    // Nothing is applied in this case: the scene keeps the sprites and colours it was saved with,
    // whatever weatherColor says.
    if (dontRandomizeWeather) return;
    // Drawn from a source of its own, seeded from a copy of the shared one: a seed still fixes
    // the look, and the look leaves the seeded run's own draws (layout, people, hazards) as
    // they were.
    Random shared = Random::Shared();
    // The number is taken from the copy, so the shared generator does not advance.
    Random looks(shared.NextUInt() ^ LOOK_SALT);
    // The draw is cast straight to the enum: 0 is PURPLE, 1 BLUE, 2 ORANGE. A new scheme needs a
    // wider range here and its own case in Look.
    Apply(static_cast<WeatherColor>(looks.RangeInclusive(0, 2)));
}

Transform* WeatherSystem::Part(const char* name) const {
    Transform* part = transform().Find(name);
    if (!part)
        Logger::Warning(gameObject().Name() + ": WeatherSystem is missing child \"" + name + "\"");
    return part;
}

// Every renderer in the part's subtree gets the tint as its own material's colour.
static void Tint(Transform* part, Color color) {
    if (!part) return;
    for (Renderer* renderer : part->gameObject().GetComponentsInChildren<Renderer>())
        renderer->GetMaterial().color = color;
}

static void Paint(Transform* part, const SpriteRef& sprite) {
    // A look with no sprite set for a part leaves the picture that is already there.
    if (!part || !sprite.IsSet()) return;
    if (SpriteRenderer* renderer = part->gameObject().GetComponent<SpriteRenderer>())
        renderer->sprite = sprite;
}

static void PaintEach(Transform* container, const SpriteRef& sprite) {
    if (!container) return;
    // Only direct children are painted, all with the same sprite.
    for (Transform* child : container->Children()) Paint(child, sprite);
}

void WeatherSystem::Apply(WeatherColor color) {
    weatherColor = color;
    const WeatherLook& look = Look(color);
    Paint(Part(STATIC_BACKGROUND), look.backgroundGradient);
    PaintEach(Part(CLOUD_CONTAINER), look.backgroundCloud);
    PaintEach(Part(PROP_CONTAINER), look.backgroundProps);
    // Unlike an unset sprite, a colour left at its default is still applied, as white.
    Tint(Part(FOREGROUND_CLOUDS), look.foregroundCloud);
    Tint(Part(SEA), look.seaGradient);
}

}  // namespace rotavo
