#include "helicopter/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "hazards/environment/EmpCannon.h"
#include "hazards/scenery/ObjectWindZone.h"
#include "helicopter/PlayerLogic.h"
#include "helicopter/SimpleRotavoControls.h"
#include "helicopter/WinchHook.h"
#include "level/LevelConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "progress/Constants.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"
#include "rescue/Human.h"

namespace rotavo {

using namespace platform;

namespace {

constexpr const char* HORIZONTAL = "Horizontal";
constexpr const char* VERTICAL = "Vertical";

bool IsHeld(const GameObject& person) {
    const Human* human = person.GetComponent<Human>();
    return human && human->state == Human::HumanState::GRAB;
}

// A carried person reaches down to their feet, which is what must clear the modules.
Vector2 LowestPoint(const GameObject& person) {
    Vector2 point = person.transform().Position().XY();
    for (const Collider2D* collider : person.GetComponentsInChildren<Collider2D>())
        if (!collider->IsTrigger()) point.y = std::min(point.y, collider->Bounds().Min().y);
    return point;
}

// A chain cannot have more links than this; a walk that goes on longer has met a loop.
constexpr int MAX_LINKS = 64;

// How far the chain that ends in `end` reaches below `helicopter` when it hangs free: the sum of
// its links as they are built (a winch's as far as it is let out), which is the same while the
// chain swings, folds on a deck or is stretched by what hangs on it.
float HangingLength(const GameObject& end, const GameObject& helicopter) {
    float length = 0.f;
    // Where the link below hangs from, in the current link's own space: the end's middle first.
    Vector2 below;
    const GameObject* link = &end;
    for (int links = 0; link && link != &helicopter && links < MAX_LINKS; ++links) {
        const auto* hinge = link->GetComponent<HingeJoint2D>();
        if (!hinge) return length;
        const Transform& space = link->transform();
        length += Vector2::Distance(space.TransformPoint(hinge->Anchor()).XY(),
                                    space.TransformPoint(below).XY());
        below = hinge->ConnectedAnchor();
        const Rigidbody2D* next = hinge->ConnectedBody();
        link = next ? &next->gameObject() : nullptr;
    }
    // The first link hangs from a point under the helicopter's middle.
    if (link == &helicopter) length += below.Length();
    return length;
}

}  // namespace

void Autopilot::Update() {
    ReleaseTaps();
    float dt = Time::DeltaTime();
    stateTime += dt;
    targetTime += dt;
    keyTimer -= dt;
    peopleTimer -= dt;

    bool flying = TakeControl();
    LevelConfig* current = level.Get();
    if (current && current->levelState == LevelConfig::LevelState::CONTINUE)
        SetState(AutopilotState::ENDING_RUN);
    else if (!flying || current->levelState != LevelConfig::LevelState::RUNNING)
        SetState(AutopilotState::WAITING);
    else
        SetState(IsCarrying() ? AutopilotState::DELIVERING : AutopilotState::PICKING_UP);

    switch (state) {
        case AutopilotState::WAITING:
            Waiting();
            break;
        case AutopilotState::PICKING_UP:
            PickingUp();
            break;
        case AutopilotState::DELIVERING:
            Delivering();
            break;
        case AutopilotState::ENDING_RUN:
            EndingRun();
            break;
    }
}

void Autopilot::OnDisable() {
    ReleaseTaps();
    ReleaseStick();
}

void Autopilot::SetState(AutopilotState next) {
    if (state == next) return;
    state = next;
    stateTime = 0.f;
}

bool Autopilot::TakeControl() {
    LevelConfig* current = LevelConfig::instance.Get();
    if (current != level.Get()) {
        // A new stage: new modules, new people, a new raft.
        level = current;
        terrain.reset();
        people.clear();
        passedOver.clear();
        target = nullptr;
        raft = nullptr;
        peopleTimer = 0.f;
        hoverHomeX.reset();
        hoverX.reset();
    }
    if (!current) return false;

    PlayerLogic* flown = helicopter.Get();
    if (!flown || flown->IsDead()) {
        GameObject* player = SceneManager::FindWithTag(Constants::TAG_PLAYER);
        PlayerLogic* found = player ? player->GetComponent<PlayerLogic>() : nullptr;
        if (found != flown) {
            helicopter = found;
            controls = nullptr;
            terrain.reset();
            planner.Reset();
            hangShift = 0.f;
        }
        flown = found;
    }
    if (!flown || flown->IsDead()) return false;
    // The control scheme is picked on the helicopter's first frame.
    if (!controls) controls = dynamic_cast<SimpleRotavoControls*>(flown->controls.Get());
    if (!controls) return false;
    if (!terrain)
        terrain.emplace(flown->chopperMaxY + TERRAIN_HEADROOM, flown->chopperMinY - 1.f,
                        &flown->gameObject());
    return true;
}

bool Autopilot::IsCarrying() {
    // The helicopter's flag clears at the first save even when a second person still hangs on.
    if (helicopter->IsCarrying()) return true;
    RefreshPeople();
    return std::any_of(people.begin(), people.end(), [](const Ref<GameObject>& person) {
        return person.Get() && person->CompareTag(Constants::TAG_PEOPLE) && IsHeld(*person);
    });
}

void Autopilot::Waiting() {
    ReleaseStick();
}

void Autopilot::PickingUp() {
    GameObject* person = CurrentTarget();
    if (!person) {
        Hovering();
        return;
    }
    Vector2 velocity;
    if (const auto* body = person->GetComponent<Rigidbody2D>()) velocity = body->Velocity();
    meetingPoint =
        AutopilotPlanner::MeetingPoint(meetingPoint, person->transform().Position().XY(), velocity);
    AutopilotView view = Look();
    // Someone who fell into the sea may float under a deck, out of reach from above.
    const Human* human = person->GetComponent<Human>();
    Vector2 at = human && human->submerged
                     ? AutopilotPlanner::ReachPoint(view, *meetingPoint, *terrain)
                     : *meetingPoint;
    Fly(view, at);
    SetToolSwitch(std::fabs(at.x - helicopter->transform().Position().x) < WINCH_REACH);
}

void Autopilot::Delivering() {
    SetToolSwitch(false);
    if (std::optional<Vector2> goal = GoalPoint())
        Fly(Look(), *goal);
    else
        ReleaseStick();
}

void Autopilot::Hovering() {
    SetToolSwitch(false);
    if (!hoverHomeX) hoverHomeX = helicopter->transform().Position().x;
    Vector2 spot(hoverX.value_or(*hoverHomeX), helicopter->chopperMinY + HOVER_OVER_FLOOR);
    // It stays where a dodge took it: what fell is still below where it was.
    if (std::optional<Vector2> dodged = Fly(Look(), spot, {*hoverHomeX - ROAM, *hoverHomeX + ROAM}))
        hoverX = dodged->x;
}

void Autopilot::EndingRun() {
    ReleaseStick();
    // No continue for the pilot: the back key ends the run.
    if (keyTimer > 0.f) return;
    Tap(Input::BACK_KEY);
    keyTimer = BACK_KEY_REPEAT_SECONDS;
}

void Autopilot::RefreshPeople() {
    if (peopleTimer > 0.f && !people.empty()) return;
    peopleTimer = PEOPLE_REFRESH_SECONDS;
    people.clear();
    for (GameObject* person : SceneManager::FindAllWithTag(Constants::TAG_PEOPLE))
        people.emplace_back(person);
}

bool Autopilot::IsWaitingForPickUp(const GameObject& person) const {
    return person.CompareTag(Constants::TAG_PEOPLE) && person.ActiveInHierarchy() &&
           !IsHeld(person);
}

GameObject* Autopilot::CurrentTarget() {
    RefreshPeople();
    GameObject* current = target.Get();
    bool reachable = current && IsWaitingForPickUp(*current);
    if (reachable && targetTime <= GIVE_UP_SECONDS) return current;
    if (reachable) passedOver.emplace_back(current);

    auto candidates = [&](bool skipPassedOver) {
        std::vector<GameObject*> found;
        for (const Ref<GameObject>& ref : people) {
            GameObject* person = ref.Get();
            if (!person || !IsWaitingForPickUp(*person)) continue;
            bool passed = std::any_of(passedOver.begin(), passedOver.end(),
                                      [&](const Ref<GameObject>& p) { return p.Get() == person; });
            if (!(skipPassedOver && passed)) found.push_back(person);
        }
        return found;
    };
    std::vector<GameObject*> found = candidates(true);
    if (found.empty()) {
        // Everyone left was given up once: try them all again.
        passedOver.clear();
        found = candidates(false);
    }
    std::vector<Vector2> positions;
    for (GameObject* person : found) positions.push_back(person->transform().Position().XY());
    std::optional<size_t> nearest =
        AutopilotPlanner::ChooseTarget(helicopter->transform().Position().XY(), positions);
    target = nearest ? found[*nearest] : nullptr;
    targetTime = 0.f;
    meetingPoint.reset();
    return target.Get();
}

AutopilotView Autopilot::Look() {
    PlayerLogic& flown = *helicopter;
    AutopilotView view;
    view.position = flown.transform().Position().XY();
    if (Rigidbody2D* body = flown.RigidBody()) view.velocity = body->Velocity();
    view.floor = flown.chopperMinY;
    view.ceiling = flown.chopperMaxY;

    // The end of the chain: the lowest grab point, or a person hanging on it.
    const GameObject* grabPoint = nullptr;
    flown.gameObject().VisitHierarchy(Inactive::Exclude, [&](GameObject& part) {
        if (part.CompareTag(Constants::TAG_LADDER) &&
            (!grabPoint || part.transform().Position().y < grabPoint->transform().Position().y))
            grabPoint = &part;
        return true;
    });
    Vector2 end = grabPoint ? grabPoint->transform().Position().XY() : view.position;
    float chain = grabPoint ? HangingLength(*grabPoint, flown.gameObject()) : 0.f;
    float below = 0.f;  // how far a carried person reaches under the grab point
    float carried = 0.f;
    for (const Ref<GameObject>& ref : people) {
        GameObject* person = ref.Get();
        if (!person || !person->CompareTag(Constants::TAG_PEOPLE) || !IsHeld(*person)) continue;
        Vector2 feet = LowestPoint(*person);
        if (grabPoint)
            below =
                std::max(below, Vector2::Distance(grabPoint->transform().Position().XY(), feet));
        if (feet.y < end.y) end = feet;
        if (const auto* body = person->GetComponent<Rigidbody2D>()) carried += body->Mass();
    }
    view.end = end;
    // Built length, or more where the chain is stretched (a rope just taken in still lets its
    // load hang low).
    view.hangDepth = std::max(chain + below, Vector2::Distance(view.position, end)) +
                     (state == AutopilotState::PICKING_UP ? RopeToLetOut() : 0.f);
    // Averaged over a swing of the chain, so the swing itself cancels out.
    float period =
        2.f * std::numbers::pi_v<float> *
        std::sqrt(std::max(view.hangDepth, MIN_SWING_LENGTH) / Physics2D::Gravity().Length());
    float blend = std::min(1.f, Time::DeltaTime() / period);
    hangShift += (end.x - view.position.x - hangShift) * blend;
    view.hangShift = hangShift;
    if (controls->moveForceMagnitude > 0.f) {
        view.weightCommand = carried * Physics2D::Gravity().Length() / controls->moveForceMagnitude;
        view.windCommand = WindPush(view, {}) * (-1.f / controls->moveForceMagnitude);
    }
    return view;
}

float Autopilot::RopeToLetOut() {
    WinchHook* winch = helicopter->winchHook.Get();
    if (!winch || winch->pieces.empty()) return 0.f;
    const GameObject* last = winch->pieces.back().Get();
    if (!last) return 0.f;
    // The rope's pieces shrink as it is taken in; the hinge it hangs from does not.
    float rope = HangingLength(*last, helicopter->gameObject()) -
                 winch->transform().LocalPosition().XY().Length();
    float shown = std::max(winch->extendState, WinchHook::MIN_EXTEND);
    return std::max(0.f, rope / shown - rope);
}

std::optional<Vector2> Autopilot::Fly(const AutopilotView& view, Vector2 goal, AutopilotRoam roam) {
    float ground = terrain->HighestIn(view.end.x - AutopilotPlanner::BODY_HALF_WIDTH,
                                      view.end.x + AutopilotPlanner::BODY_HALF_WIDTH);
    std::optional<Vector2> dodge =
        AutopilotPlanner::Evade(view, Threats(view.position), ground, roam);
    Vector2 waypoint = planner.FreeSnag(
        view,
        ShelterFromWind(
            view, planner.Waypoint(view, dodge.value_or(WaitOutFields(view, goal)), *terrain)),
        Time::DeltaTime());
    Vector2 stick = planner.Steer(view, waypoint, Time::DeltaTime());
    ScriptedInput::SetAxis(HORIZONTAL, stick.x);
    ScriptedInput::SetAxis(VERTICAL, stick.y);
    return dodge;
}

std::vector<AutopilotThreat> Autopilot::Threats(Vector2 around) const {
    std::vector<AutopilotThreat> threats;
    for (Collider2D* collider : Physics2D::OverlapCircleAll(
             around, THREAT_RADIUS, Layers::GetMask({Constants::LAYER_HAZARD}))) {
        const Rigidbody2D* body = collider->AttachedRigidbody();
        if (!body || body->Velocity().Length() < THREAT_SPEED) continue;
        Vector2 gravity = body->BodyType() == RigidbodyType2D::Dynamic
                              ? Physics2D::Gravity() * body->GravityScale()
                              : Vector2();
        threats.push_back({body->Position(), body->Velocity(), gravity});
    }
    return threats;
}

Vector2 Autopilot::WaitOutFields(const AutopilotView& view, Vector2 goal) const {
    if (!GlobalPlayerState::Instance().SelectedRotavo().EMPVulnerable) return goal;
    float left = std::min(view.position.x, view.end.x),
          right = std::max(view.position.x, view.end.x);
    float bottom = std::min(view.position.y, view.end.y);
    float direction = goal.x >= view.end.x ? 1.f : -1.f;
    Vector2 low(std::min(left, goal.x) - FIELD_WAIT_MARGIN, std::min(bottom, goal.y));
    Vector2 high(std::max(right, goal.x) + FIELD_WAIT_MARGIN, view.ceiling);
    Vector2 wait = goal;
    for (const Collider2D* zone :
         Physics2D::OverlapBoxAll((low + high) * 0.5f, high - low, 0.f, Physics2D::ALL_LAYERS)) {
        const auto* cannon =
            zone->IsTrigger() ? zone->gameObject().GetComponent<EmpCannon>() : nullptr;
        if (!cannon || cannon->state == EmpCannon::EmpCannonState::DISABLED) continue;
        Bounds2D field = zone->Bounds();
        float fieldLeft = field.Min().x - AutopilotPlanner::BODY_HALF_WIDTH;
        float fieldRight = field.Max().x + AutopilotPlanner::BODY_HALF_WIDTH;
        // Once in, the only way is through; a field wholly below the chain is flown over.
        if (right > fieldLeft && left < fieldRight) continue;
        if (bottom > field.Max().y && goal.y > field.Max().y) continue;
        float nearEdge = direction > 0.f ? fieldLeft : fieldRight;
        float farEdge = direction > 0.f ? fieldRight : fieldLeft;
        float ahead = (nearEdge - view.end.x) * direction;
        if (ahead < 0.f || (goal.x - nearEdge) * direction < 0.f) continue;
        bool goalInside = (goal.x - farEdge) * direction < 0.f;
        float through = ((goalInside ? goal.x : farEdge) - view.end.x) * direction;
        float needed = through / FIELD_CROSSING_SPEED + (goalInside ? FIELD_PICK_UP_SECONDS : 0.f);
        // A crossing that needs most of a quiet spell goes as soon as one begins: waiting for a
        // longer one would not help.
        needed = std::min(needed, cannon->idleTime * FIELD_LONGEST_WAIT_SHARE);
        bool quietLongEnough = cannon->state == EmpCannon::EmpCannonState::IDLE &&
                               cannon->idleTime - cannon->stateTime > needed;
        if (quietLongEnough) continue;
        float waitX = nearEdge - direction * FIELD_WAIT_MARGIN;
        if ((waitX - wait.x) * direction < 0.f) wait = {waitX, view.end.y};
    }
    return wait;
}

Vector2 Autopilot::ShelterFromWind(const AutopilotView& view, Vector2 waypoint) const {
    float way = waypoint.x - view.position.x;
    if (view.windCommand.x * way <= 0.f) return waypoint;
    // Against the wind: higher or lower, wherever it blows weaker, within the altitude band.
    auto against = [&](float y) { return -WindPush(view, {0.f, y - view.position.y}).x * way; };
    float best = view.position.y, weakest = against(best);
    for (float dy : {WIND_PROBE, -WIND_PROBE}) {
        float y = std::clamp(view.position.y + dy, view.floor + AutopilotPlanner::FLOOR_MARGIN,
                             view.ceiling - AutopilotPlanner::CEILING_MARGIN);
        if (float push = against(y); push < weakest) {
            best = y;
            weakest = push;
        }
    }
    return {waypoint.x, best};
}

Vector2 Autopilot::WindPush(const AutopilotView& view, Vector2 shift) const {
    // One look for zones around all of it; almost always there are none.
    Vector2 lead = view.velocity * WIND_LEAD_SECONDS + shift;
    Vector2 low(std::min(view.position.x, view.end.x) + std::min(lead.x, 0.f),
                std::min(view.position.y, view.end.y) + std::min(lead.y, 0.f));
    Vector2 high(std::max(view.position.x, view.end.x) + std::max(lead.x, 0.f),
                 std::max(view.position.y, view.end.y) + std::max(lead.y, 0.f));
    constexpr float MARGIN = 2.f * AutopilotPlanner::BODY_HALF_WIDTH;
    std::vector<std::pair<const Collider2D*, const ObjectWindZone*>> zones;
    for (const Collider2D* zone : Physics2D::OverlapBoxAll(
             (low + high) * 0.5f, high - low + Vector2(MARGIN, MARGIN), 0.f, Physics2D::ALL_LAYERS))
        if (zone->IsTrigger())
            if (const auto* wind = zone->gameObject().GetComponent<ObjectWindZone>())
                zones.emplace_back(zone, wind);
    if (zones.empty()) return {};

    // The helicopter, its chain and whoever hangs on it: each body is pushed where it is.
    std::vector<const Rigidbody2D*> bodies;
    for (const Rigidbody2D* body : helicopter->gameObject().GetComponentsInChildren<Rigidbody2D>())
        bodies.push_back(body);
    for (const Ref<GameObject>& ref : people) {
        const GameObject* person = ref.Get();
        if (person && person->CompareTag(Constants::TAG_PEOPLE) && IsHeld(*person))
            if (const auto* body = person->GetComponent<Rigidbody2D>()) bodies.push_back(body);
    }
    Vector2 push;
    for (const auto& [zone, wind] : zones)
        for (const Rigidbody2D* body : bodies) {
            Vector2 soon = body->Position() + body->Velocity() * WIND_LEAD_SECONDS + shift;
            if (zone->OverlapPoint(soon)) push += wind->PushAt(soon);
        }
    return push;
}

void Autopilot::SetToolSwitch(bool on) {
    if (controls->isActionActive == on || keyTimer > 0.f) return;
    Tap(KeyCode::SPACE);
    keyTimer = KEY_REPEAT_SECONDS;
}

void Autopilot::Tap(KeyCode key) {
    ScriptedInput::PressKey(key);
    heldKeys.push_back(key);
}

void Autopilot::ReleaseTaps() {
    for (KeyCode key : heldKeys) ScriptedInput::ReleaseKey(key);
    heldKeys.clear();
}

void Autopilot::ReleaseStick() {
    ScriptedInput::ClearAxis(HORIZONTAL);
    ScriptedInput::ClearAxis(VERTICAL);
}

std::optional<Vector2> Autopilot::GoalPoint() {
    if (!raft) raft = SceneManager::FindWithTag(Constants::TAG_RAFT);
    GameObject* found = raft.Get();
    if (!found) return std::nullopt;
    for (Collider2D* zone : found->GetComponentsInChildren<Collider2D>())
        if (zone->IsTrigger()) return zone->Bounds().center;
    return found->transform().Position().XY() + Vector2(0.f, 1.f);
}

}  // namespace rotavo
