#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace rotavo {

class TurnTowardsPlayer;

// A module piece with a rope strung between two of its points (a hanging load, a rope bridge).
// The rope is made once the piece has turned to face the helicopter, so it hangs the right way.
class CutTheRopeBlocker : public platform::Component {
public:
    static constexpr const char* CHAINS_HOLDER_NAME = "Chains Holder";
    static constexpr const char* TOO_SHORT_MESSAGE = "Rope would be too short to be added.";
    // Segments are laid a little closer than their width so the rope shows no gaps.
    static constexpr float SEGMENT_SPACING = 1.9f;

    platform::Ref<platform::GameObject> pointA;
    platform::Ref<platform::GameObject> pointB;
    platform::TemplateRef chainObject;
    bool connectToA = false;
    bool connectToB = false;
    bool lockFirstChain = false;
    bool lockLastChain = false;
    bool hideEndChains = false;
    bool useLineRenderer = false;
    platform::Color ropeMat = platform::Color::White();  // the line's colour
    float ropeWidth = 0.f;                               // 0 or less: the segment's drawn width
    platform::Ref<platform::GameObject> chainsHolder;
    platform::Ref<TurnTowardsPlayer> turnTowardsPlayer;
    bool ropeCreated = false;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void FixedUpdate() override;

private:
    void CreateRope();
};

}  // namespace rotavo
