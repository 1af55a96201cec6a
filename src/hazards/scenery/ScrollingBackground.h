#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rotavo {

// Parallax: follows the camera sideways at 1/scrollingAmount of its speed, so a far layer seems
// to lag behind.
class ScrollingBackground : public platform::Component {
public:
    float scrollingAmount = 20.f;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;

private:
    platform::Vector3 startPosition_;
};

}  // namespace rotavo
