#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace rotavo {

namespace platform {
class LineRenderer;
}

// A jittering bolt drawn by the object's line renderer between two points; it flickers, shown
// every other frame, while its owner keeps it on.
class Lightning : public platform::Component {
public:
    enum class LightningState { ON, OFF };

    LightningState state = LightningState::ON;
    // Points of the bolt.
    int angles = 8;
    // Seconds between re-jitters.
    float frequence = 0.05f;
    // The bolt's ends, relative to the object's position.
    platform::Vector3 start;
    platform::Vector3 end{0.f, 2.f, 0.f};
    // Range of the random jitter per axis.
    float minRange = -1.f;
    float maxRange = 1.f;
    std::vector<platform::Vector3> neutralPositions;
    float timer = 0.f;
    std::string sortingLayerName;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;

private:
    void PlaceNeutralPositions();
    void Jitter();

    platform::Ref<platform::LineRenderer> line;
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::Lightning::LightningState, "ON", "OFF");
