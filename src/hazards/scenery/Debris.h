#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rotavo {

// Marks a piece of desert debris with the box, relative to its foot point, that it needs free;
// the desert decorator reads it when it places debris.
class Debris : public platform::Component {
public:
    platform::Vector3 pointA{-1.f, 0.f, 0.f};
    platform::Vector3 pointB{1.f, 2.f, 0.f};

    void Reflect(platform::Fields& fields) override;
};

}  // namespace rotavo
