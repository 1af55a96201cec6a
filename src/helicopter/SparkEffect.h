#pragma once

#include "platform/engine/Math.h"

namespace rotavo {

namespace platform {
struct Collision2D;
class TemplateRef;
}  // namespace platform

// Sparks where metal meets something: a copy of the spark effect, unrotated, at each point.
class SparkEffect {
public:
    static void At(const platform::TemplateRef& effect, platform::Vector2 point);
    static void AtContacts(const platform::TemplateRef& effect,
                           const platform::Collision2D& collision);
};

}  // namespace rotavo
