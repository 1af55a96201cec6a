#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace rotavo {

// A hint zone of the tutorial: the helicopter flying in switches hints on and off, and may be
// stopped at the zone's centre so the next step starts from a known place. Fires on every entry.
class TutorialTrigger : public platform::Component {
public:
    static constexpr float SNAP_SECONDS = 0.25f;

    std::vector<platform::Ref<platform::GameObject>> enabledObjects;
    std::vector<platform::Ref<platform::GameObject>> disabledObjects;
    bool snapToPosition = false;

    void Reflect(platform::Fields& fields) override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    void SnapHelicopter();
};

}  // namespace rotavo
