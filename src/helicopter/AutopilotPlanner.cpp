#include "helicopter/AutopilotPlanner.h"

#include <algorithm>
#include <cmath>

#include "helicopter/AutopilotTerrain.h"

namespace rotavo {

using namespace platform;

std::optional<size_t> AutopilotPlanner::ChooseTarget(Vector2 from,
                                                     const std::vector<Vector2>& people) {
    std::optional<size_t> nearest;
    float best = 0.f;
    for (size_t i = 0; i < people.size(); ++i) {
        float distance = Vector2::Distance(from, people[i]);
        if (nearest && distance >= best) continue;
        nearest = i;
        best = distance;
    }
    return nearest;
}

Vector2 AutopilotPlanner::MeetingPoint(std::optional<Vector2> kept, Vector2 person,
                                       Vector2 personVelocity) {
    if (std::fabs(personVelocity.x) < RUNNING_SPEED) return person;
    if (kept && std::fabs(kept->y - person.y) < SAME_LEVEL) return *kept;
    return person;
}

Vector2 AutopilotPlanner::ReachPoint(const AutopilotView& view, Vector2 person,
                                     AutopilotTerrain& terrain) {
    auto open = [&](float x) { return terrain.HighestIn(x, x) <= person.y; };
    if (open(person.x)) return person;
    constexpr float COLUMN = AutopilotTerrain::COLUMN_WIDTH;
    for (float distance = COLUMN; distance <= OPEN_SEARCH; distance += COLUMN) {
        for (float side : {-1.f, 1.f}) {
            float x = person.x + side * distance;
            if (!open(x)) continue;
            // The side of the open column that faces the person: the edge of the cover.
            float column = std::floor(x / COLUMN) * COLUMN;
            float edge = side < 0.f ? column + COLUMN : column;
            bool down = view.end.y < person.y + SAME_HEIGHT;
            return {down ? person.x : edge + side * EDGE_MARGIN, person.y};
        }
    }
    return person;
}

float AutopilotPlanner::ClampAltitude(const AutopilotView& view, float y) const {
    float lowest = view.floor + FLOOR_MARGIN;
    float highest = std::max(lowest, view.ceiling - CEILING_MARGIN);
    return std::clamp(y, lowest, highest);
}

Vector2 AutopilotPlanner::HoverSpot(const AutopilotView& view, Vector2 goal,
                                    AutopilotTerrain& terrain) const {
    // Only what is under the body where it will hover holds it up: a deck beside the person
    // is no reason to keep the chain short of them.
    float x = goal.x - std::clamp(view.hangShift, -MAX_HANG_SHIFT, MAX_HANG_SHIFT);
    float below = terrain.HighestIn(x - BODY_HALF_WIDTH, x + BODY_HALF_WIDTH);
    // A long chain keeps swinging a while: it is over the goal when its swing is centred on
    // it, and comes down through the goal as it swings.
    bool overGoal = std::fabs(view.position.x + view.hangShift - goal.x) < ALIGNED_DISTANCE &&
                    std::fabs(view.velocity.x) < STEADY_SPEED;
    float endHeight = goal.y + (overGoal ? 0.f : HOLD_ABOVE);
    float y = std::max(endHeight + view.hangDepth, below + BODY_DEPTH + CLEARANCE);
    return {x, ClampAltitude(view, y)};
}

Vector2 AutopilotPlanner::Waypoint(const AutopilotView& view, Vector2 goal,
                                   AutopilotTerrain& terrain) const {
    Vector2 here = view.position;
    Vector2 hover = HoverSpot(view, goal, terrain);
    float dx = hover.x - here.x;
    float distance = std::fabs(dx);
    if (distance <= APPROACH_DISTANCE * 0.5f) return hover;

    // Over everything between here and there, the hanging end too where the ceiling allows.
    float top = terrain.HighestIn(std::min(here.x, hover.x) - BODY_HALF_WIDTH,
                                  std::max(here.x, hover.x) + BODY_HALF_WIDTH);
    float cruise = ClampAltitude(
        view, std::max({top + BODY_DEPTH + CLEARANCE, top + view.hangDepth + CLEARANCE, hover.y}));
    // Blend down to the hover height over the last stretch.
    float blend = std::clamp((APPROACH_DISTANCE - distance) / (APPROACH_DISTANCE * 0.5f), 0.f, 1.f);
    float y = cruise + (hover.y - cruise) * blend;

    // Something ahead the body would not clear: climb on the spot first.
    float direction = dx > 0.f ? 1.f : -1.f;
    float ahead = terrain.HighestIn(here.x - BODY_HALF_WIDTH * direction,
                                    here.x + (BODY_HALF_WIDTH + LOOKAHEAD) * direction);
    if (here.y < ahead + BODY_DEPTH + CLEARANCE * 0.5f) return {here.x, std::max(y, cruise)};
    return {hover.x, y};
}

Vector2 AutopilotPlanner::FreeSnag(const AutopilotView& view, Vector2 waypoint, float dt) {
    if (backingOffTime_ > 0.f) {
        backingOffTime_ -= dt;
        return backOffPoint_;
    }
    float ahead = waypoint.x - view.position.x;
    // The way made, not the speed: a body held by a stretched chain still reads fast.
    bool madeWay = std::fabs(view.position.x - snagFromX_) > SNAG_PROGRESS;
    // Held back by a headwind it is not caught: backing off would only lose the way it made.
    bool headwind = view.windCommand.x * ahead > 0.f;
    if (std::fabs(ahead) <= SNAG_DISTANCE || madeWay || headwind) {
        snagFromX_ = view.position.x;
        snaggedTime_ = 0.f;
        return waypoint;
    }
    snaggedTime_ += dt;
    if (snaggedTime_ <= SNAG_SECONDS) return waypoint;
    // Back over the catch, as high as it may, and come again from there.
    snaggedTime_ = 0.f;
    backingOffTime_ = BACK_OFF_SECONDS;
    float back = ahead > 0.f ? -1.f : 1.f;
    backOffPoint_ = {view.end.x + back * BACK_OFF_DISTANCE, ClampAltitude(view, view.ceiling)};
    return backOffPoint_;
}

Vector2 AutopilotPlanner::Steer(const AutopilotView& view, Vector2 waypoint, float dt) {
    Vector2 error = waypoint - view.position;
    // Only near the altitude, so a long climb does not wind it up; away from it, what it held
    // leaks away, or it could hold the helicopter off a new height as firmly as the error pulls.
    if (std::fabs(error.y) < INTEGRAL_BAND)
        heightIntegral_ = std::clamp(heightIntegral_ + error.y * HEIGHT_INTEGRAL_GAIN * dt,
                                     -HEIGHT_INTEGRAL_LIMIT, HEIGHT_INTEGRAL_LIMIT);
    else
        heightIntegral_ -= heightIntegral_ * std::min(1.f, dt / INTEGRAL_LEAK_SECONDS);
    // What holds it where it is: the load it carries and the wind's push, fed forward.
    float hold = view.weightCommand + view.windCommand.y;
    float vertical = std::clamp(
        POSITION_GAIN * error.y - SPEED_GAIN * view.velocity.y + heightIntegral_ + hold, -1.f, 1.f);
    // Heading for the stall ceiling: push down whatever else wants up.
    float soon = view.position.y + view.velocity.y * CEILING_LOOKAHEAD_SECONDS;
    if (soon > view.ceiling - CEILING_GUARD) vertical = std::min(vertical, hold - CEILING_PUSH);
    // In the wind some stick is kept for going on: a downdraft it cannot outclimb would
    // otherwise hold it where it blows hardest.
    float most = view.windCommand == Vector2() ? 1.f : WIND_MOST_VERTICAL;
    vertical = std::clamp(vertical, -most, most);
    float room = std::sqrt(1.f - vertical * vertical);
    float horizontal = std::clamp(
        POSITION_GAIN * error.x - SPEED_GAIN * view.velocity.x + view.windCommand.x, -room, room);
    return {horizontal, vertical};
}

namespace {

// Where `threat` comes closest to the helicopter within `horizon` seconds, as the offset from it
// to the helicopter then, and when; none when it is moving away or still closing at the horizon.
struct ClosestApproach {
    Vector2 miss;
    float when = 0.f;
};
std::optional<ClosestApproach> Approach(const AutopilotView& view, const AutopilotThreat& threat,
                                        float horizon, float step) {
    Vector2 offset = view.position - threat.position;
    Vector2 closing = threat.velocity - view.velocity;
    auto missAt = [&](float t) {
        return offset - closing * t - threat.acceleration * (0.5f * t * t);
    };
    // The nearest of the steps, then the straight line through it to its closest point: exact for
    // a threat that flies straight, close enough over one step for one that falls.
    float best = 0.f;
    for (float t = step; t <= horizon; t += step)
        if (missAt(t).SqrLength() < missAt(best).SqrLength()) best = t;
    Vector2 along = closing + threat.acceleration * best;
    float speed2 = along.SqrLength();
    if (speed2 < 1e-4f) return std::nullopt;
    float when = best + std::clamp(Vector2::Dot(missAt(best), along) / speed2, -step, step);
    if (when <= 0.f || when >= horizon) return std::nullopt;
    return ClosestApproach{missAt(when), when};
}

}  // namespace

std::optional<Vector2> AutopilotPlanner::Evade(const AutopilotView& view,
                                               const std::vector<AutopilotThreat>& threats,
                                               float groundBelow, AutopilotRoam roam) {
    std::optional<Vector2> away;
    float soonest = EVADE_HORIZON;
    for (const AutopilotThreat& threat : threats) {
        std::optional<ClosestApproach> approach =
            Approach(view, threat, EVADE_HORIZON, EVADE_TIME_STEP);
        if (!approach || approach->when > soonest || approach->miss.Length() > EVADE_MISS) continue;
        // Out to the side of the path it is already on; up when it is dead ahead or when down
        // would take the end into what is below.
        Vector2 closing = threat.velocity + threat.acceleration * approach->when - view.velocity;
        Vector2 across = Vector2(-closing.y, closing.x).Normalized();
        if (across.y < 0.f) across = across * -1.f;
        Vector2 side = approach->miss.Length() > 0.1f ? approach->miss.Normalized() : across;
        if (side.y < 0.f && view.end.y + side.y * EVADE_DISTANCE < groundBelow + CLEARANCE)
            side = across;
        Vector2 to = view.end + side * EVADE_DISTANCE;
        // Kept in where it may go: across the threat's path to its other side.
        if (to.x < roam.left || to.x > roam.right) to = view.end - side * EVADE_DISTANCE;
        soonest = approach->when;
        away = to;
    }
    return away;
}

}  // namespace rotavo
