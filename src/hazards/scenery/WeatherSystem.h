#pragma once

#include <cstdint>

#include "hazards/scenery/WeatherColor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/SpriteRef.h"

namespace rotavo {

// One colour scheme of the scenery. The sky, the far clouds and the props are pictures of their
// own (a tint cannot turn a noon sky into a sunset); the sea and the near clouds, drawn in light
// neutral colours, are tinted.
struct WeatherLook {
    platform::SpriteRef backgroundGradient;
    platform::Color seaGradient = platform::Color::White();
    platform::Color foregroundCloud = platform::Color::White();
    platform::SpriteRef backgroundCloud;
    platform::SpriteRef backgroundProps;

    void Reflect(platform::Fields& fields);
};

// Gives each level one of three looks, drawn at random on its first frame, unless the scene
// keeps its own.
class WeatherSystem : public platform::Component {
public:
    static constexpr const char* STATIC_BACKGROUND = "StaticBackground";
    static constexpr const char* CLOUD_CONTAINER = "CloudContainer";
    static constexpr const char* PROP_CONTAINER = "PropContainer";
    static constexpr const char* FOREGROUND_CLOUDS = "ForegroundCloudParticleSystem";
    static constexpr const char* SEA = "Sea";
    static constexpr std::uint32_t LOOK_SALT = 0x7ea7e4u;

    WeatherColor weatherColor = WeatherColor::PURPLE;
    bool dontRandomizeWeather = false;
    WeatherLook purple;
    WeatherLook blue;
    WeatherLook orange;

    void Reflect(platform::Fields& fields) override;
    void Start() override;

    void Apply(WeatherColor color);
    const WeatherLook& Look(WeatherColor color) const;

private:
    // The named part, or null with a warning naming what the scenery lacks.
    platform::Transform* Part(const char* name) const;
};

}  // namespace rotavo
