#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace rotavo {

namespace platform {
class BoxCollider2D;
}

// The water: a trigger box that splashes where things fall in and holds up whatever has a body.
// The lift grows with depth and turns into a pull above a line just over the surface, so
// floating things settle at the water line.
class Sea : public platform::Component {
public:
    // A collider without a body of its own splashes as if it came in this fast.
    static constexpr float DEFAULT_IMPACT_SPEED = 2.5f;
    static constexpr float SPLASH_HEIGHT = 0.2f;
    static constexpr float FLOAT_LINE = 0.5f;
    static constexpr float LIFT_PER_UNIT = 20.f;
    static constexpr float WATER_DRAG = 0.75f;
    static constexpr float WATER_ANGULAR_DRAG = 0.75f;

    platform::TemplateRef seaSplash;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerStay2D(platform::Collider2D& other) override;

    // The height of the surface.
    float WaterTop() const;

private:
    void Splash(platform::Collider2D& other);

    platform::Ref<platform::BoxCollider2D> box;
};

}  // namespace rotavo
