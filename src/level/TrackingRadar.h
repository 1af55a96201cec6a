#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "progress/Constants.h"

namespace rotavo {

namespace platform {
class Camera;
}

class LevelConfig;
class PlayerLogic;

// Points at tracked objects (by default the people still to be rescued) that are far to the side:
// one marker per object at the left or right edge of the view, on the line from the radar to the
// object, turned towards it. The radar's position is the origin of every line.
class TrackingRadar : public platform::Component {
public:
    // Objects closer than this sideways never get a marker.
    static constexpr float MIN_TRACKING_DISTANCE = 15.f;
    static constexpr float LEFT_EDGE = 0.15f;  // viewport x of the markers
    static constexpr float RIGHT_EDGE = 0.85f;
    static constexpr const char* TARGET_SPRITE = "TargetSprite";

    platform::TemplateRef radarItem;  // one marker, with a child "TargetSprite"
    std::string trackedTag = Constants::TAG_PEOPLE;
    // The markers show only while the helicopter's carrying state equals this.
    bool showWhenCarrying = false;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;

    // Marker i belongs to the i-th tracked object found this frame.
    const std::vector<platform::Ref<platform::GameObject>>& RadarItems() const {
        return radarItems;
    }

private:
    // Creates markers until there are `count`.
    void CreateRadarItems(size_t count);
    void HideRadarItems(size_t from);
    void FindPlayer();
    bool RunOnAndHelicopterAlive() const;
    // Shows marker `item` at the edge on the line from the radar to `target`.
    void PlaceRadarItem(platform::GameObject& item, const platform::Camera& camera, float viewportX,
                        platform::Vector2 target) const;

    platform::Ref<PlayerLogic> player;
    platform::Ref<LevelConfig> levelConfig;
    std::vector<platform::Ref<platform::GameObject>> radarItems;
};

}  // namespace rotavo
