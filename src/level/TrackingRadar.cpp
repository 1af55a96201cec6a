/*
 * Keeps a pool of edge markers and matches it each frame to the objects carrying the tracked tag.
 * Update first makes sure the run is on, then sizes the pool, then places or hides each marker by
 * how far its object is to the side. Markers are reused by index and switched off rather than
 * destroyed, so the pool only grows.
 */
#include "level/TrackingRadar.h"

#include <cmath>

#include "helicopter/PlayerLogic.h"
#include "level/LevelConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/render/Camera.h"
#include "services/Utils.h"

namespace rotavo {

using namespace platform;

void TrackingRadar::Reflect(Fields& fields) {
    fields.Field("radarItem", radarItem);
    fields.Field("trackedTag", trackedTag);
    fields.Field("showWhenCarrying", showWhenCarrying);
}

void TrackingRadar::Start() {
    if (!radarItem.IsSet())
        Logger::Warning("TrackingRadar on \"" + gameObject().Name() +
                        "\" has no radarItem; it shows no markers");
    CreateRadarItems(SceneManager::FindAllWithTag(trackedTag).size());
    FindPlayer();
    levelConfig = LevelConfig::instance;
}

// Without a main camera the markers stay as the last frame left them.
void TrackingRadar::Update() {
    // A continue replaces the helicopter; the markers follow the new one.
    if (!player) FindPlayer();
    if (!RunOnAndHelicopterAlive()) {
        HideRadarItems(0);
        return;
    }
    const Camera* camera = Camera::Main();
    if (!camera) return;

    const std::vector<GameObject*> tracked = SceneManager::FindAllWithTag(trackedTag);
    // Markers beyond the current count are left over from objects now gone: with five markers and
    // three objects, the last two are hidden.
    HideRadarItems(tracked.size());
    CreateRadarItems(tracked.size());

    const PlayerLogic* helicopter = player.Get();
    // A missing helicopter counts as not carrying, so markers with showWhenCarrying false still
    // show.
    const bool shown = showWhenCarrying == (helicopter && helicopter->IsCarrying());
    const float radarX = transform().Position().x;
    for (size_t i = 0; i < tracked.size() && i < radarItems.size(); ++i) {
        GameObject* item = radarItems[i].Get();
        if (!item) continue;
        const Vector2 target = tracked[i]->transform().Position().XY();
        // Positive means the object lies to the left. With the radar at 0, an object at 40 gives
        // -40 and goes to the right edge; one exactly 15 away gets no marker.
        const float dx = radarX - target.x;
        if (shown && dx > MIN_TRACKING_DISTANCE)
            PlaceRadarItem(*item, *camera, LEFT_EDGE, target);
        else if (shown && dx < -MIN_TRACKING_DISTANCE)
            PlaceRadarItem(*item, *camera, RIGHT_EDGE, target);
        else
            item->SetActive(false);
    }
}

bool TrackingRadar::RunOnAndHelicopterAlive() const {
    // Only a helicopter known to be dead stops the radar; a missing one does not. Without a
    // LevelConfig the run counts as on.
    const PlayerLogic* helicopter = player.Get();
    if (helicopter && helicopter->IsDead()) return false;
    const LevelConfig* config = levelConfig.Get();
    return !config || config->levelState == LevelConfig::LevelState::RUNNING;
}

void TrackingRadar::PlaceRadarItem(GameObject& item, const Camera& camera, float viewportX,
                                   Vector2 target) const {
    const Vector2 radar = transform().Position().XY();
    const Vector2 edgeBottom = camera.ViewportToWorldPoint({viewportX, 0.f, 0.f}).XY();
    const Vector2 edgeTop = camera.ViewportToWorldPoint({viewportX, 1.f, 0.f}).XY();
    // With the edge at x 10, the radar at (0, 0) and the target at (40, 20), the marker lands at
    // (10, 5), turned about 27 degrees. The caller's minimum sideways distance keeps the line to
    // the target from being vertical.
    const Vector2 at = Utils::LineIntersectionPoint(edgeBottom, edgeTop, radar, target);
    item.SetActive(true);
    Transform& marker = item.transform();
    marker.SetPosition({at.x, at.y, 0.f});
    const Vector2 toTarget = target - radar;
    marker.SetRotation(std::atan2(toTarget.y, toTarget.x) * RAD2DEG);
    // The arrow turns; the picture of the target stays upright.
    if (Transform* picture = marker.Find(TARGET_SPRITE)) picture->SetRotation(0.f);
}

void TrackingRadar::CreateRadarItems(size_t count) {
    const Template* source = radarItem.Get();
    if (!source) return;
    while (radarItems.size() < count) {
        GameObject* item = Templates::Instantiate(*source, &transform());
        // Stops at the first failure instead of looping forever; Update tries again next frame.
        if (!item) return;
        radarItems.emplace_back(item);
    }
}

void TrackingRadar::HideRadarItems(size_t from) {
    for (size_t i = from; i < radarItems.size(); ++i)
        if (GameObject* item = radarItems[i].Get()) item->SetActive(false);
}

void TrackingRadar::FindPlayer() {
    // When no object is found, player keeps its value, and Update repeats the search while it is
    // unset.
    if (GameObject* helicopter = SceneManager::FindWithTag(Constants::TAG_PLAYER))
        player = helicopter->GetComponent<PlayerLogic>();
}

}  // namespace rotavo
