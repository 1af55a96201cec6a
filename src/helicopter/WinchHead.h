#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

namespace rotavo {

namespace platform {
class FixedJoint2D;
}

// The hook at the end of a winch rope: fixes itself to the first body it touches (people grab it
// themselves) and holds on until told to let go.
class WinchHead : public platform::Component {
public:
    // Seconds after creation or a release before the hook holds anything.
    static constexpr float GRAB_DELAY = 0.5f;
    // Wider or taller than this, a body is held where it was touched; smaller ones by the centre.
    static constexpr float LARGE_OBJECT_SIZE = 2.f;
    // Where the hook holds, in its own space.
    static constexpr platform::Vector2 HOLD_ANCHOR{0.f, -0.4f};

    // Names of the layers the hook never holds.
    std::vector<std::string> ignoredLayers;
    // Holds the caught body; empty while the hook is free.
    platform::Ref<platform::FixedJoint2D> joint;
    float stateTime = 0.f;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;

    bool IsGrabbed() const { return static_cast<bool>(joint); }
    void LetGo();

private:
    std::uint32_t ignoredMask = 0;
};

}  // namespace rotavo
