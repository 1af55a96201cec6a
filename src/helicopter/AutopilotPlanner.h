#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "platform/engine/Math.h"

namespace rotavo {

class AutopilotTerrain;

// What the built-in pilot knows of its helicopter in one frame.
struct AutopilotView {
    platform::Vector2 position;
    platform::Vector2 velocity;
    // The end of what hangs under the helicopter: the lowest rung or the hook, or the feet of the
    // person carried on it; the helicopter's own position when nothing hangs.
    platform::Vector2 end;
    // How far below the helicopter the end reaches when the chain hangs free.
    float hangDepth = 0.f;
    // How far the end hangs to the side of the helicopter (left is negative), averaged over the
    // swing.
    float hangShift = 0.f;
    // The level's altitude band: below the floor the helicopter drowns, above the ceiling it
    // stalls.
    float floor = 0.f;
    float ceiling = 0.f;
    // Vertical steering that holds up a carried person's weight.
    float weightCommand = 0.f;
    // Steering that cancels the push of the wind on the helicopter and what hangs under it.
    platform::Vector2 windCommand;
};

// Something flying at the helicopter: a missile, a grenade, a thrown rock, a leaping bird, a
// hazard dropped from above.
struct AutopilotThreat {
    AutopilotThreat(platform::Vector2 position_, platform::Vector2 velocity_,
                    platform::Vector2 acceleration_ = {})
        : position(position_), velocity(velocity_), acceleration(acceleration_) {}

    platform::Vector2 position;
    platform::Vector2 velocity;
    // What gravity does to it; zero for what flies straight.
    platform::Vector2 acceleration;
};

// How far sideways the pilot may go to get out of the way.
struct AutopilotRoam {
    float left = -std::numeric_limits<float>::infinity();
    float right = std::numeric_limits<float>::infinity();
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
    static constexpr float CEILING_MARGIN = 0.3f;
    static constexpr float FLOOR_MARGIN = 0.6f;
    // Within this horizontal distance of the spot the helicopter starts to let down, and over
    // half of it it is right over the spot.
    static constexpr float APPROACH_DISTANCE = 1.2f;
    // How far ahead it looks for something it has to climb over before going on.
    static constexpr float LOOKAHEAD = 2.5f;
    // Stick per metre of error and per metre per second of speed; the integral holds the
    // altitude against what the feed-forward does not know of.
    static constexpr float POSITION_GAIN = 0.5f;
    static constexpr float SPEED_GAIN = 0.35f;
    static constexpr float HEIGHT_INTEGRAL_GAIN = 0.3f;
    static constexpr float HEIGHT_INTEGRAL_LIMIT = 0.4f;
    static constexpr float INTEGRAL_BAND = 0.5f;
    // Outside the band it leaks away over about this long.
    static constexpr float INTEGRAL_LEAK_SECONDS = 1.f;
    // Where the helicopter will be this soon at its climb rate, if that is within this of the
    // stall ceiling, the stick goes this far down.
    static constexpr float CEILING_LOOKAHEAD_SECONDS = 0.6f;
    static constexpr float CEILING_GUARD = 0.1f;
    static constexpr float CEILING_PUSH = 0.4f;
    // The most of the stick that goes up or down while the wind pushes.
    static constexpr float WIND_MOST_VERTICAL = 0.9f;
    // Held back this long, making less than this way while still this far from its waypoint,
    // it counts as caught.
    static constexpr float SNAG_SECONDS = 1.5f;
    static constexpr float SNAG_PROGRESS = 0.45f;
    static constexpr float SNAG_DISTANCE = 2.f;
    // Backing off: how far beyond the catch, and for how long, before it comes again.
    static constexpr float BACK_OFF_DISTANCE = 3.f;
    static constexpr float BACK_OFF_SECONDS = 2.5f;
    // The most it corrects for an end that hangs aside.
    static constexpr float MAX_HANG_SHIFT = 1.f;
    // The end is held this far over the goal until it is right over it and steady, then let
    // down onto it.
    static constexpr float HOLD_ABOVE = 0.9f;
    static constexpr float ALIGNED_DISTANCE = 0.2f;
    static constexpr float STEADY_SPEED = 0.6f;

    // How far to either side it looks for a way down to a person under something.
    static constexpr float OPEN_SEARCH = 4.f;
    // Down beside the edge, the end is kept this far out from it; within this of the person's
    // height it goes in under the edge.
    static constexpr float EDGE_MARGIN = 0.2f;
    static constexpr float SAME_HEIGHT = 0.35f;

    // A person running faster than this is met on their way rather than chased.
    static constexpr float RUNNING_SPEED = 0.3f;
    // A spot of a runner's way is kept while they run on within this height of it.
    static constexpr float SAME_LEVEL = 0.5f;

    // A threat counts when it passes within EVADE_MISS of the helicopter in the next
    // EVADE_HORIZON seconds; the pilot then makes EVADE_DISTANCE of room across its path.
    static constexpr float EVADE_MISS = 3.5f;
    static constexpr float EVADE_HORIZON = 1.5f;
    static constexpr float EVADE_DISTANCE = 4.f;
    // A falling threat's way is followed in steps this long, then to its closest point.
    static constexpr float EVADE_TIME_STEP = 0.1f;

    // The nearest of `people` to `from`, the earlier of two equally near; none for an empty list.
    static std::optional<size_t> ChooseTarget(platform::Vector2 from,
                                              const std::vector<platform::Vector2>& people);
    // Where to hold the end of the chain for a person at `person`: a standing person where they
    // are; a runner, who runs to and fro on their deck, at a spot they have passed (`kept`, or
    // where they are now), so the end waits steady in their way and they run into it.
    static platform::Vector2 MeetingPoint(std::optional<platform::Vector2> kept,
                                          platform::Vector2 person,
                                          platform::Vector2 personVelocity);

    // Where to take the end of the chain to reach a person at `person`: onto them from above,
    // unless something over them (a deck they floated under) is in the way; then down beside
    // the nearer edge of it to their height first, and in under the edge from there.
    static platform::Vector2 ReachPoint(const AutopilotView& view, platform::Vector2 person,
                                        AutopilotTerrain& terrain);

    // Where the helicopter should fly now for its hanging end to reach `goal`.
    platform::Vector2 Waypoint(const AutopilotView& view, platform::Vector2 goal,
                               AutopilotTerrain& terrain) const;
    // Axis values, each -1 to 1, that take the helicopter to `waypoint`; `dt` advances the
    // altitude integral. Holding the altitude comes first, the rest of the stick goes sideways.
    platform::Vector2 Steer(const AutopilotView& view, platform::Vector2 waypoint, float dt);
    // A chain or a carried person caught on something holds the helicopter short of its
    // waypoint: after a while it backs off over the catch and comes again, which lets what
    // hangs under it swing free. Returns the waypoint to fly to now; `dt` advances its clocks.
    platform::Vector2 FreeSnag(const AutopilotView& view, platform::Vector2 waypoint, float dt);
    // Where to take the hanging end instead of its goal to get out of the way of the most
    // pressing threat: across the threat's path, to the side the helicopter is already on (up
    // when it is dead ahead, or when down would reach `groundBelow`, the top of what is under
    // the end), or the other way when that side leaves `roam`. None when nothing is coming.
    static std::optional<platform::Vector2> Evade(const AutopilotView& view,
                                                  const std::vector<AutopilotThreat>& threats,
                                                  float groundBelow, AutopilotRoam roam = {});
    // Forgets the altitude integral and any snag (a new helicopter).
    void Reset() { *this = AutopilotPlanner(); }

private:
    // The spot over `goal` where the hanging end reaches it, lifted clear of what is below.
    platform::Vector2 HoverSpot(const AutopilotView& view, platform::Vector2 goal,
                                AutopilotTerrain& terrain) const;
    float ClampAltitude(const AutopilotView& view, float y) const;

    float heightIntegral_ = 0.f;
    float snaggedTime_ = 0.f;
    // Where the helicopter was when it last made way.
    float snagFromX_ = 0.f;
    float backingOffTime_ = 0.f;
    platform::Vector2 backOffPoint_;
};

}  // namespace rotavo
