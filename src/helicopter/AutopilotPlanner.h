#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Math.h"

namespace rotavo {

class AutopilotTerrain;

// What the built-in pilot knows of its helicopter in one frame.
struct AutopilotView {
    platform::Vector2 position;
    platform::Vector2 velocity;
    // From the helicopter down to the end of what hangs under it: the lowest rung or the hook,
    // or the person carried on it.
    float hangDepth = 0.f;
    // The level's altitude band: below the floor the helicopter drowns, above the ceiling it stalls.
    float floor = 0.f;
    float ceiling = 0.f;
    // Vertical steering that holds up a carried person's weight.
    float weightCommand = 0.f;
};

// The decisions of the built-in pilot, free of the scene: whom to fetch, where the helicopter
// must be for its hanging end to reach a point, and the stick that takes it there. It flies
// like a careful player: up over everything between here and there, straight across, and down
// only once it is over the spot.
class AutopilotPlanner {
public:
    // The helicopter's body seen from above, with some room, and from its centre down to its skids.
    static constexpr float BODY_HALF_WIDTH = 0.8f;
    static constexpr float BODY_DEPTH = 0.45f;
    // Air kept between the body and whatever it flies over.
    static constexpr float CLEARANCE = 0.5f;
    // Room under the stall ceiling and over the drowning floor.
    static constexpr float CEILING_MARGIN = 0.4f;
    static constexpr float FLOOR_MARGIN = 0.6f;
    // Within this horizontal distance of the spot the helicopter starts to let down, and over
    // half of it it is right over the spot.
    static constexpr float APPROACH_DISTANCE = 1.2f;
    // How far ahead it looks for something it has to climb over before going on.
    static constexpr float LOOKAHEAD = 2.5f;
    // Stick per metre of error and per metre per second of speed; the integral holds the
    // altitude against what the feed-forward does not know of.
    static constexpr float POSITION_GAIN = 0.5f;
    static constexpr float SPEED_GAIN = 0.25f;
    static constexpr float HEIGHT_INTEGRAL_GAIN = 0.3f;
    static constexpr float HEIGHT_INTEGRAL_LIMIT = 0.4f;

    // The nearest of `people` to `from`, the earlier of two equally near; none for an empty list.
    static std::optional<size_t> ChooseTarget(platform::Vector2 from,
                                              const std::vector<platform::Vector2>& people);

    // Where the helicopter should fly now for its hanging end to reach `goal`.
    platform::Vector2 Waypoint(const AutopilotView& view, platform::Vector2 goal,
                               AutopilotTerrain& terrain) const;
    // Axis values, each -1 to 1, that take the helicopter to `waypoint`; `dt` advances the
    // altitude integral. Holding the altitude comes first, the rest of the stick goes sideways.
    platform::Vector2 Steer(const AutopilotView& view, platform::Vector2 waypoint, float dt);
    // Forgets the altitude integral (a new helicopter).
    void Reset() { heightIntegral_ = 0.f; }

private:
    // The spot over `goal` where the hanging end reaches it, lifted clear of what is below.
    platform::Vector2 HoverSpot(const AutopilotView& view, platform::Vector2 goal,
                                AutopilotTerrain& terrain) const;
    float ClampAltitude(const AutopilotView& view, float y) const;

    float heightIntegral_ = 0.f;
};

}  // namespace rotavo
