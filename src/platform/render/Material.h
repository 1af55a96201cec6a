#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace rotavo::platform {

class Texture;

// How a renderer draws: a main colour, an optional main texture (meshes, lines, trails) and named
// float and colour parameters. Parameters the renderers read:
//   "_FlashAmount" (float 0..1): the picture blends towards white.
//   "_TintColor" (colour): multiplies the renderer's colour.
// Others are kept for game code that drives its own effects. "_Color" is the main colour.
class Material {
public:
    static constexpr std::string_view COLOR = "_Color";
    static constexpr std::string_view FLASH_AMOUNT = "_FlashAmount";
    static constexpr std::string_view TINT_COLOR = "_TintColor";

    Color color = Color::White();
    std::shared_ptr<const Texture> mainTexture;

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0.f) const;
    bool HasFloat(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name, Color fallback = Color::White()) const;
    bool HasColor(std::string_view name) const;

private:
    template <class T>
    struct Parameter {
        std::string name;
        T value;
    };
    std::vector<Parameter<float>> floats_;
    std::vector<Parameter<Color>> colors_;
};

}  // namespace rotavo::platform
