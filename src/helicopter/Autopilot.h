#pragma once

#include <optional>
#include <vector>

#include "helicopter/AutopilotPlanner.h"
#include "helicopter/AutopilotTerrain.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/input/KeyCode.h"

namespace rotavo {

class LevelConfig;
class PlayerLogic;
class SimpleRotavoControls;

// The built-in pilot: plays a level like a careful player, through the same input a player
// gives (the "Horizontal" and "Vertical" axes, the tool switch key and the back key). It fetches
// the nearest person, lets the ladder or winch reach them, carries them to the raft and goes
// again until the stage is cleared; it declines a continue after a crash. It sits on an object
// that outlives scenes and takes up each stage, and each new helicopter, as it comes. It is the
// attract mode and the load of the benchmarks; for one seed it flies the same way every time.
class Autopilot : public platform::Component {
public:
    enum class AutopilotState { WAITING, PICKING_UP, DELIVERING, ENDING_RUN };

    // A person it could not reach in this time is left for the others, then tried again.
    static constexpr float GIVE_UP_SECONDS = 30.f;
    // Lets the winch out this close to the person, sideways.
    static constexpr float WINCH_REACH = 3.f;
    // Between two presses of a key, so the game has seen the first.
    static constexpr float KEY_REPEAT_SECONDS = 0.15f;
    static constexpr float BACK_KEY_REPEAT_SECONDS = 1.f;
    // The sideways swing of the chain is averaged over the time of one swing of a pendulum as
    // long, 2 pi sqrt(length / g), and over no less than the swing of a chain this long.
    static constexpr float MIN_SWING_LENGTH = 0.5f;
    // How often the list of people is gathered anew.
    static constexpr float PEOPLE_REFRESH_SECONDS = 1.f;
    // Casts reach this far over the stall ceiling.
    static constexpr float TERRAIN_HEADROOM = 2.f;
    // Hazards moving faster than this within this distance are watched as they come.
    static constexpr float THREAT_RADIUS = 10.f;
    static constexpr float THREAT_SPEED = 0.5f;
    // With nobody to fetch (the survival arena) it hovers this high over the drowning floor,
    // and stays within this roam of where it began when it dodges what falls.
    static constexpr float HOVER_OVER_FLOOR = 2.5f;
    static constexpr float ROAM = 12.f;
    // The wind is reckoned where the helicopter and what hangs under it will be this soon, about
    // the time the helicopter takes to answer the stick, so the steering meets a gust as it comes.
    static constexpr float WIND_LEAD_SECONDS = 0.25f;
    // Against the wind it compares the push this far above and below.
    static constexpr float WIND_PROBE = 1.5f;
    // EMP fields: how fast the pilot reckons to cross one, how far from its edge it waits, and
    // how long a pick-up inside one takes.
    static constexpr float FIELD_CROSSING_SPEED = 5.f;
    static constexpr float FIELD_WAIT_MARGIN = 1.5f;
    static constexpr float FIELD_PICK_UP_SECONDS = 1.5f;
    static constexpr float FIELD_LONGEST_WAIT_SHARE = 0.75f;

    AutopilotState state = AutopilotState::WAITING;
    float stateTime = 0.f;

    void Update() override;
    void OnDisable() override;

private:
    void Waiting();
    void PickingUp();
    void Delivering();
    void Hovering();
    void EndingRun();
    void SetState(AutopilotState next);

    // Takes up a new stage or a new helicopter; false while there is nothing to fly.
    bool TakeControl();
    void RefreshPeople();
    // Someone hangs on the ladder or hook.
    bool IsCarrying();
    // The person being fetched: kept until held or saved, or given up after a while.
    platform::GameObject* CurrentTarget();
    bool IsWaitingForPickUp(const platform::GameObject& person) const;
    // Once a frame: it also follows the swing of the chain.
    AutopilotView Look();
    // How much longer the winch's rope gets once let out all the way: it is let out only near
    // the person, but the pick-up is planned with the rope it will have then.
    float RopeToLetOut();
    // What flies about on the hazard layer near the helicopter.
    std::vector<AutopilotThreat> Threats(platform::Vector2 around) const;
    // The push of the wind zones on the helicopter and what hangs under it, where they will be
    // in a moment, moved by `shift`.
    platform::Vector2 WindPush(const AutopilotView& view, platform::Vector2 shift) const;
    // Short of an EMP field across the way to `goal` that would fire before the helicopter and
    // what hangs under it are through: where to wait for its next quiet spell instead.
    platform::Vector2 WaitOutFields(const AutopilotView& view, platform::Vector2 goal) const;
    // Against a headwind, the waypoint moved up or down to where the wind is weaker.
    platform::Vector2 ShelterFromWind(const AutopilotView& view, platform::Vector2 waypoint) const;
    // Steers the end of what hangs under the helicopter, seen in `view` (this frame's look), to
    // `goal`, out of the way of what flies at it without leaving `roam`; returns where it dodges
    // to instead, if it does.
    std::optional<platform::Vector2> Fly(const AutopilotView& view, platform::Vector2 goal,
                                         AutopilotRoam roam = {});
    void SetToolSwitch(bool on);
    void Tap(platform::KeyCode key);
    void ReleaseTaps();
    void ReleaseStick();
    // The middle of the raft's goal zone.
    std::optional<platform::Vector2> GoalPoint();

    platform::Ref<LevelConfig> level;
    platform::Ref<PlayerLogic> helicopter;
    platform::Ref<SimpleRotavoControls> controls;
    platform::Ref<platform::GameObject> raft;
    std::optional<AutopilotTerrain> terrain;
    AutopilotPlanner planner;
    std::vector<platform::Ref<platform::GameObject>> people;
    platform::Ref<platform::GameObject> target;
    // Where the end of the chain waits for the current target.
    std::optional<platform::Vector2> meetingPoint;
    // Seconds spent on the current target.
    float targetTime = 0.f;
    std::vector<platform::Ref<platform::GameObject>> passedOver;
    std::vector<platform::KeyCode> heldKeys;
    float keyTimer = 0.f;
    float peopleTimer = 0.f;
    float hangShift = 0.f;
    // Where hovering began, and where it holds now: where it last dodged to.
    std::optional<float> hoverHomeX;
    std::optional<float> hoverX;
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::Autopilot::AutopilotState, "WAITING", "PICKING_UP", "DELIVERING",
                  "ENDING_RUN");
