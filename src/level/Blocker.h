#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

// Width of a module along the strip, and the difficulty list the instance was drawn from.
class Blocker : public platform::Component {
public:
    enum class Difficulty { UNKNOWN = -1, EASY = 0, MEDIUM = 1, HARD = 2 };

    Difficulty difficulty = Difficulty::UNKNOWN;
    float size = 6.f;

    void SetDifficulty(Difficulty value) { difficulty = value; }

    void Reflect(platform::Fields& fields) override;
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES_FROM(rotavo::Blocker::Difficulty, -1, "UNKNOWN", "EASY", "MEDIUM", "HARD");
